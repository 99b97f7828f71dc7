#pragma once
// The layout-change family: small components that each change one thing of a scene when
// their ChangeLayout runs, describing an alternative layout. Nothing runs them on its own:
// the base's start-up applies nothing.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

class TweenPosition;

namespace OrvexEngine
{
class Transform;
class Animator;
class RuntimeAnimatorController;
}

namespace Game
{
class Positioning;
class TweenPositioningScript;

class LayoutChangeTvVersion : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChangeTvVersion)
public:
    void Awake() {}
    virtual void ChangeLayout() = 0;
};

// Deactivates its own object.
// Gives anim the controller newController; anim is required.
class LayoutChange_Animator : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_Animator)
public:
    void ChangeLayout() override;
    Ref<OrvexEngine::Animator> anim;
    Ref<OrvexEngine::RuntimeAnimatorController> newController;
};

class LayoutChange_Disable : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_Disable)
public:
    void ChangeLayout() override;
};

// Disables each listed component, in order.
class LayoutChange_DisableScript : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_DisableScript)
public:
    void ChangeLayout() override;
    ScriptArray<Ref<OrvexEngine::MonoBehaviour>> disableList;
};

// New factors for the Positioning of its object, without placing it again.
class LayoutChange_Positioning : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_Positioning)
public:
    void ChangeLayout() override;
    OrvexEngine::Vector2 newPositioning;
    Ref<Positioning> positioningScript;
};

// A new local scale (of its own transform) and a new local position (of trans, else its own).
class LayoutChange_Transform : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_Transform)
public:
    void ChangeLayout() override;
    Ref<OrvexEngine::Transform> trans;
    bool changePosition = false;
    OrvexEngine::Vector3 newPosition;
    bool changeScale = false;
    OrvexEngine::Vector3 newScale = OrvexEngine::Vector3(1.0f, 1.0f, 1.0f);
};

// New end points for the position tween of its object.
class LayoutChange_TweenPosition : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_TweenPosition)
public:
    void ChangeLayout() override;
    OrvexEngine::Vector3 newFrom;
    OrvexEngine::Vector3 newTo;
    Ref<TweenPosition> tween;
};

// New end points (viewport fractions) for the positioning tween of its object.
class LayoutChange_TweenPositioning : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_TweenPositioning)
public:
    void ChangeLayout() override;
    OrvexEngine::Vector3 newFrom;
    OrvexEngine::Vector3 newTo;
    Ref<TweenPositioningScript> tween;
};

// Takes the listed entries out of the gamepad-dependent list on its object, in order.
class LayoutChange_EnableChildrenGamepadUse : public LayoutChangeTvVersion
{
    ORVEX_SCRIPT_CLASS_BODY(LayoutChange_EnableChildrenGamepadUse)
public:
    void ChangeLayout() override;
    ScriptArray<int32_t> removeFromList;
};
} // namespace Game
