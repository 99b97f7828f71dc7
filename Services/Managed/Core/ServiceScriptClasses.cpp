#include "Services/Managed/Core/ServiceScriptClasses.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/CoreFrameworkObject.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"

namespace kvinternal
{
void DefineServiceScriptClasses()
{
    kvutil::CoreFrameworkObject::StaticClass();
    kvutil::AnalyticsManager::StaticClass();
    kvutil::DialogManager::StaticClass();
    kvutil::ExpansionFileManager::StaticClass();
}
} // namespace kvinternal
