#pragma once
// A font asset of the kit: an engine dynamic font and the pixel size text boxes lay it out at.
// Stored on a resource game object and loaded with Resources.Load.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Font;
}

class CCFont : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CCFont)
public:
    Ref<OrvexEngine::Font> font;
    int32_t size = 0;
};
