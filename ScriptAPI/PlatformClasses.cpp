#include "ScriptAPI/PlatformClasses.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace OrvexEngine
{
void DefinePlatformClasses()
{
    DefineInputClasses();
    DefineTimeAndPreferencesClasses();
    DefineApplicationClasses();
}
} // namespace OrvexEngine
