#include "tests/ScriptAPI/IMGUI/GUITestScreen.h"
#include <cstdint>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"

namespace guitest
{
namespace
{
int32_t gWidth = 0;
int32_t gHeight = 0;
int32_t Width()
{
    return gWidth;
}
int32_t Height()
{
    return gHeight;
}
} // namespace

void UseTestScreen(int width, int height)
{
    gWidth = width;
    gHeight = height;
    if (ResolveInternalCall("OrvexEngine.Screen::get_width") == nullptr)
        RegisterInternalCall("OrvexEngine.Screen::get_width", &Width);
    if (ResolveInternalCall("OrvexEngine.Screen::get_height") == nullptr)
        RegisterInternalCall("OrvexEngine.Screen::get_height", &Height);
}
} // namespace guitest
