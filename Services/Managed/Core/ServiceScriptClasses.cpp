#include "Services/Managed/Core/ServiceScriptClasses.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/CoreFrameworkObject.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace kvinternal
{
void DefineServiceScriptClasses()
{
    kvutil::CoreFrameworkObject::StaticClass();
    kvutil::AdManager::StaticClass();
    kvutil::AnalyticsManager::StaticClass();
    kvutil::DialogManager::StaticClass();
    kvutil::ExpansionFileManager::StaticClass();
    kvutil::InterstitialManager::StaticClass();
    kvutil::MoreGamesManager::StaticClass();
    kvutil::SocialGamingManager::StaticClass();
    kvutil::VirtualCurrencyManager::StaticClass();
}
} // namespace kvinternal
