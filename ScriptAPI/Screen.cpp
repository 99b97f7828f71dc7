#include "ScriptAPI/Screen.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Display.h"
#include "ScriptAPI/Resolution.h"
#include "ScriptAPI/SystemInfo.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<int32_t()> gWidth("OrvexEngine.Screen::get_width()");
InternalCallBinding<int32_t()> gHeight("OrvexEngine.Screen::get_height()");
InternalCallBinding<float()> gDpi("OrvexEngine.Screen::get_dpi()");
InternalCallBinding<void(int32_t)> gSetSleepTimeout("OrvexEngine.Screen::set_sleepTimeout(System.Int32)");
} // namespace

int32_t Screen::get_width()
{
    return gWidth();
}

int32_t Screen::get_height()
{
    return gHeight();
}

float Screen::get_dpi()
{
    return gDpi();
}

void Screen::set_sleepTimeout(int32_t value)
{
    gSetSleepTimeout(value);
}

void DefineScreenClasses()
{
    Screen::StaticClass();
    SystemInfo::StaticClass();
    Display::StaticClass();
    DefineResolutionClasses();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Screen, "OrvexEngine.dll", "OrvexEngine", "Screen", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
