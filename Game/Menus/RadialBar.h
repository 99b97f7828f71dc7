#pragma once
// A round fill bar that follows a target at a fixed offset: its fill lags the set
// percentage smoothly and it pops in and out by scaling on real time.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Transform;
}

namespace Game
{
class RadialBar : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RadialBar)
public:
    void Awake() { targetScale = 1.0f; }
    void LateUpdate();
    // Clamped to [0, 100]; the complement when `inversed`.
    void SetPercentage(float value);
    float GetPercentage() const { return targetPercentage; }
    void Show() { targetScale = 1.0f; }
    void Hide() { targetScale = 0.0f; }
    void HideImmediate();

    Ref<OrvexEngine::Transform> target;
    OrvexEngine::Vector2 offset;
    float percentage = 0.0f;
    float targetPercentage = 0.0f;
    float targetScale = 1.0f;
    // Scale units per real second.
    float speed = 6.5f;
    float currentScale = 1.0f;
    bool inversed = false;
};
} // namespace Game
