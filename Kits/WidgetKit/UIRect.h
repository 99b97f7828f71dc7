#pragma once
// The base of the kit's widgets: an alpha and the anchors of its left and right edges. The
// anchors are scene data the game adjusts (their absolute pixel offsets); this kit lays no
// widget out by them.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Transform;
}

class UIRect : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(UIRect)
public:
    // One edge's anchor: a target, a fraction of the target's extent and a pixel offset.
    class AnchorPoint : public ScriptingObject
    {
        ORVEX_SCRIPT_CLASS_BODY(AnchorPoint)
    public:
        Ref<OrvexEngine::Transform> target;
        float relative = 0.0f;
        int32_t absolute = 0;
    };

    UIRect();

    // 1 unless a widget keeps its own.
    virtual float get_alpha() const { return 1.0f; }
    virtual void set_alpha(float) {}

    Ref<AnchorPoint> leftAnchor;
    Ref<AnchorPoint> rightAnchor;
};
