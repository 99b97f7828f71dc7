#pragma once
// Shrinks the two widget pads on low-density screens and moves them in from the edges.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class HUDPad_scale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HUDPad_scale)
public:
    static constexpr int32_t kScrollPadRightOffset = 40;
    static constexpr int32_t kAnalogPadLeftOffset = 300;

    void Start();

    Ref<OrvexEngine::GameObject> scrollPad;
    Ref<OrvexEngine::GameObject> analogPad;
};
} // namespace Game
