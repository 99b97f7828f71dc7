#pragma once
// The arrow at the screen edge that points to an opponent outside the view.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class SpriteRenderer;
class Transform;
}

namespace Game
{
class EnemyOutIndicator : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyOutIndicator)
public:
    static constexpr float kEdgeIn = 0.1f;
    static constexpr float kReferenceFieldOfView = 65.0f;

    void Start();
    void LateUpdate();
    void Enable(OrvexEngine::Vector3 _enemyPosition);
    void Disable();
    static float GetAngleOfLineBetweenTwoVectors(OrvexEngine::Vector3 p1, OrvexEngine::Vector3 p2);

    Ref<OrvexEngine::SpriteRenderer> myRenderer;
    OrvexEngine::Vector3 enemyPosition;
    bool isEnabled = false;
    Ref<OrvexEngine::Transform> arrowTransform;
    Ref<OrvexEngine::SpriteRenderer> arrowSprite;

private:
    void ShowRenderers(bool shown);
};
} // namespace Game
