#pragma once
// The screen's size in pixels, its dots per inch and whether the device may sleep.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class Screen final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Screen)
public:
    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    // -1 keeps the device awake; any other value lets the system's idle timer run.
    static void set_sleepTimeout(int32_t value);
};

void DefineScreenClasses();
} // namespace OrvexEngine
