#pragma once
// Markers of a level: the pass arrow above a figure, the marker that follows the ball while
// it flies above the level's top border, and an object that drifts back to the origin
// whenever it was moved away.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Animator;
class SpriteRenderer;
class Transform;
}

namespace Game
{
class ArrowIndicator : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ArrowIndicator)
public:
    void Awake();
    // Shows or hides the arrow's sprite; its animator's "Show" stays true either way.
    void set_show(bool value);

    Ref<OrvexEngine::GameObject> passArrowPrefab;
    Ref<OrvexEngine::Animator> arrowAnimator;

private:
    Ref<OrvexEngine::GameObject> m_Arrow;
};

class BallIndicator : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BallIndicator)
public:
    // Opacity units per real second.
    static constexpr float kFadeSpeed = 6.0f;
    void Start();
    void Update();
    // Fades towards targetAlpha; a stopped game clock holds the fade.
    void UpdateAlpha();

    Ref<OrvexEngine::Transform> target;
    OrvexEngine::Vector3 tempPosition;
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
    OrvexEngine::Color tempColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float targetAlpha = 0.0f;
};

class MoveToOrigin : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MoveToOrigin)
public:
    void Init();
    void OnDisable() { init = false; }
    void Update();

    float speed = 0.0f;
    OrvexEngine::Vector2 startPosition;
    float timer = 0.0f;
    bool init = false;
};
} // namespace Game
