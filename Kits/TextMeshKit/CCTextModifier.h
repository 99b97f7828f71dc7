#pragma once
// A colour modifier of scene data that text boxes carry for the game; the kit keeps it and
// hands it back, and reads nothing in it.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Color.h"

class CCTextModifier : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(CCTextModifier)
public:
    OrvexEngine::Color color = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
};
