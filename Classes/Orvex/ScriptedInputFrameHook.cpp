#include "Classes/Orvex/ScriptedInputFrameHook.h"

namespace
{
ScriptedInputFrameHook gHook = nullptr;
}

void SetScriptedInputFrameHook(ScriptedInputFrameHook hook)
{
    gHook = hook;
}

void RunScriptedInputFrameHook(uint32_t frame, double timestamp)
{
    if (gHook != nullptr)
        gHook(frame, timestamp);
}
