#include "ScriptAPI/PlatformClasses.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/Screen.h"

namespace OrvexEngine
{
void DefinePlatformClasses()
{
    DefineInputClasses();
    DefineTimeAndPreferencesClasses();
    DefineApplicationClasses();
    DefineScreenClasses();
}
} // namespace OrvexEngine
