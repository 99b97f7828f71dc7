#pragma once
// Decorations that move without animation clips: bobbing and swaying, a swinging flag, a
// waving mesh, confetti following the camera, a random start size; and the speed of an
// animator kept to real time or pulsed by the ball.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
class TransformAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TransformAnimation)
public:
    void Start();
    void Update();
    void LateUpdate();
    void OnBecameVisible() { visible = true; }
    void OnBecameInvisible() { visible = false; }

    float rotationAmplitude = 0.0f;
    float rotationSpeed = 0.0f;
    float amplitude = 0.0f;
    float speed = 0.0f;
    bool alwaysAnimate = false;
    bool useLateUpdate = false;
    bool timeScaleIndependent = false;
    bool visible = false;
    float startRotation = 0.0f;
    OrvexEngine::Vector3 startPosition;
    float timer = 0.0f;
    Ref<OrvexEngine::Transform> tempTransform;

private:
    void Animate();
};

class FlagAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FlagAnimation)
public:
    void Start();
    void Update();

    float swingAmplitude = 0.0f;
    float swingSpeed = 0.0f;
    float amplitude = 0.0f;
    float speed = 0.0f;
    bool randomize = true;
    float startScale = 1.0f;
    OrvexEngine::Vector2 startPosition;
    float timer = 0.0f;
};

class VertexFlag : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(VertexFlag)
public:
    void Start();
    void Update();

    float scale = 10.0f;
    float speed = 1.0f;
    ScriptArray<OrvexEngine::Vector3> vertices;
    ScriptArray<OrvexEngine::Vector3> baseHeight;
    Ref<OrvexEngine::Mesh> mesh;
};

class Confetti : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Confetti)
public:
    void Start();
    void Update();

    float speed = 0.0f;
    float timer = 0.0f;
    OrvexEngine::Vector3 startPosition;
};

class TransformAnimationInChildren : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TransformAnimationInChildren)
public:
    void Start() {}
    void Update() {}
};

class RandomScale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RandomScale)
public:
    void Start();

    float minScale = 0.0f;
    float maxScale = 0.0f;
};

class BallPulse : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BallPulse)
public:
    void Start();
    void Update();
    void SetPulseSpeed(float newSpeed) { speed = newSpeed; }

    Ref<OrvexEngine::Animator> animator;
    float speed = 0.0f;
};

// Keeps an animation at real-time pace in slow motion.
class AnimationTimescale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationTimescale)
public:
    void Start();
    void LateUpdate();

    Ref<OrvexEngine::Animator> animator;
};
} // namespace Game
