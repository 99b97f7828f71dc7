#include "ScriptAPI/PlatformClasses.h"
#include "ScriptAPI/Input.h"

namespace OrvexEngine
{
void DefinePlatformClasses()
{
    DefineInputClasses();
}
} // namespace OrvexEngine
