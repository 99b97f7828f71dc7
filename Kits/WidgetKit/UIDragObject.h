#pragma once
// A drag widget: while pressed, each frame's drag moves `target` (its own transform when
// none is set) by the touch's movement seen through the event camera, scaled per axis by
// `dragMovement`. Subclasses take over the pointer messages.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Transform;
}

class UIDragObject : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(UIDragObject)
public:
    virtual void OnPress(bool pressed);
    virtual void OnDrag(OrvexEngine::Vector2 delta);

    Ref<OrvexEngine::Transform> target;
    OrvexEngine::Vector3 dragMovement = OrvexEngine::Vector3(1.0f, 1.0f, 1.0f);

protected:
    bool mPressed = false;
};
