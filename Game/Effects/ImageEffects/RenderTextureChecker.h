#pragma once
// A diagnostic: the device's render-texture support, shown in its object's GUI text.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class RenderTextureChecker : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RenderTextureChecker)
public:
    void Start();
};
} // namespace Game
