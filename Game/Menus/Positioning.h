#pragma once
// Places its object at fractions of a camera's view (0 at the left or bottom edge, 1 at the
// right or top), at its own depth: once at start, again on every screen resize the game
// controller announces, or every frame when positioningInUpdate is set. The write is
// skipped when the place did not change. The resize subscription is made once, however
// often Start runs, and ends with the object.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Camera;
}

namespace Game
{
class Positioning : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Positioning)
public:
    void Start();
    void SetPosition();
    void SetPositionFactors(float x, float y);
    void OnlySetFactor(OrvexEngine::Vector2 newFactor) { PositionFactor = newFactor; }
    OrvexEngine::Vector2 GetPositionFactors() const { return PositionFactor; }
    void SetPostitionInstantly() { SetPosition(); }
    void OnlyPosition();
    void RepositionOnResChange();
    void LateUpdate();
    void OnDestroy();

    OrvexEngine::Vector2 PositionFactor = OrvexEngine::Vector2(0.0f, 1.0f);
    bool excludeFromRepositioning = false;
    bool positioningInUpdate = false;
    bool useNormalGUICamera = false;
    bool useNGUICamera = false;
    Ref<OrvexEngine::Camera> cam;
    OrvexEngine::Vector3 newPosition;
    bool inited = false;

private:
    bool m_Subscribed = false;
};
} // namespace Game
