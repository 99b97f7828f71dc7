#include "Game/Effects/TransformAnimations.h"
#include <cmath>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
constexpr float kPi = 3.1415927f;
}

void TransformAnimation::Start()
{
    tempTransform = get_transform();
    startRotation = tempTransform->get_localRotation().z;
    startPosition = tempTransform->get_localPosition();
    timer = OrvexEngine::Random::Range(0.0f, 1.0f);
}

void TransformAnimation::Update()
{
    if (!useLateUpdate)
        Animate();
}

void TransformAnimation::LateUpdate()
{
    if (useLateUpdate)
        Animate();
}

void TransformAnimation::Animate()
{
    if (!alwaysAnimate && !visible)
        return;
    timer += timeScaleIndependent ? OrvexEngine::Time::get_unscaledDeltaTime() : OrvexEngine::Time::get_deltaTime();
    const float lift = std::sin(timer * speed) * amplitude;
    tempTransform->set_localPosition(OrvexEngine::Vector3(startPosition.x, startPosition.y + lift, startPosition.z));
    tempTransform->set_localRotation(OrvexEngine::Quaternion::Euler(
        0.0f, 0.0f, startRotation + rotationAmplitude * kPi * std::sin(timer * rotationSpeed)));
}

void FlagAnimation::Start()
{
    const Ref<OrvexEngine::Transform> own = get_transform();
    startScale = own->get_localScale().x;
    const OrvexEngine::Vector3 position = own->get_localPosition();
    startPosition = OrvexEngine::Vector2(position.x, position.y);
    if (randomize)
        timer += OrvexEngine::Random::Range(0.0f, 1.0f);
}

void FlagAnimation::Update()
{
    timer += OrvexEngine::Time::get_deltaTime();
    const Ref<OrvexEngine::Transform> own = get_transform();
    own->set_localPosition(OrvexEngine::Vector3(startPosition.x, startPosition.y + std::sin(timer * speed) * amplitude, 0.0f));
    own->set_rotation(OrvexEngine::Quaternion::Euler(0.0f, 0.0f, swingAmplitude * std::sin(timer * swingSpeed)));
    own->set_localScale(OrvexEngine::Vector3(std::cos(timer * swingSpeed) * startScale, startScale, startScale));
}

void VertexFlag::Start()
{
    Ref<OrvexEngine::MeshFilter> filter = GetComponent<OrvexEngine::MeshFilter>();
    if (!filter)
        throw NullReferenceException("VertexFlag needs a mesh filter.");
    mesh = filter->get_mesh();
    if (baseHeight.IsNull())
        baseHeight = mesh->get_vertices();
    vertices = ScriptArray<OrvexEngine::Vector3>::New(baseHeight.Length());
}

void VertexFlag::Update()
{
    const float time = OrvexEngine::Time::get_time();
    for (int32_t i = 0; i < baseHeight.Length(); ++i)
    {
        OrvexEngine::Vector3 v = baseHeight.Get(i);
        v.y += std::sin(time * speed + v.x + v.y + v.z) * scale;
        vertices.Set(i, v);
    }
    mesh->set_vertices(vertices);
    mesh->RecalculateNormals();
}

void Confetti::Start()
{
    Ref<OrvexEngine::GameObject> goal = OrvexEngine::GameObject::Find("Goal");
    if (goal)
        startPosition = goal->get_transform()->get_position();
}

void Confetti::Update()
{
    timer += OrvexEngine::Time::get_deltaTime();
    if (Ref<OrvexEngine::Camera> main = OrvexEngine::Camera::get_main())
        startPosition.x = main->get_transform()->get_position().x;
}

void RandomScale::Start()
{
    const float s = OrvexEngine::Random::Range(minScale, maxScale);
    get_transform()->set_localScale(OrvexEngine::Vector3(s, s, s));
}

void BallPulse::Start()
{
    speed = 61.0f;
    animator = GetComponent<OrvexEngine::Animator>();
    if (!animator)
        throw NullReferenceException("BallPulse needs an animator.");
    animator->set_speed(0.0f);
    get_gameObject()->SetActive(false);
}

void BallPulse::Update()
{
    if (animator)
        animator->set_speed(speed * 0.01f);
}

void AnimationTimescale::Start()
{
    animator = GetComponent<OrvexEngine::Animator>();
    if (!animator)
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(this));
}

void AnimationTimescale::LateUpdate()
{
    const float scale = OrvexEngine::Time::get_timeScale();
    if (animator && scale != 0.0f)
        animator->set_speed(1.0f / scale);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::AnimationTimescale;
using Game::BallPulse;
using Game::Confetti;
using Game::FlagAnimation;
using Game::RandomScale;
using Game::TransformAnimation;
using Game::TransformAnimationInChildren;
using Game::VertexFlag;
ORVEX_SCRIPT_CLASS(TransformAnimation, kGameImageName, "", "TransformAnimation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnBecameVisible);
    ORVEX_METHOD(OnBecameInvisible);
    ORVEX_FIELD(rotationAmplitude);
    ORVEX_FIELD(rotationSpeed);
    ORVEX_FIELD(amplitude);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(alwaysAnimate);
    ORVEX_FIELD(useLateUpdate);
    ORVEX_FIELD(timeScaleIndependent);
}
ORVEX_SCRIPT_CLASS(FlagAnimation, kGameImageName, "", "FlagAnimation", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(swingAmplitude);
    ORVEX_FIELD(swingSpeed);
    ORVEX_FIELD(amplitude);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(randomize);
}
ORVEX_SCRIPT_CLASS(VertexFlag, kGameImageName, "", "VertexFlag", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(scale);
    ORVEX_FIELD(speed);
}
ORVEX_SCRIPT_CLASS(Confetti, kGameImageName, "", "Confetti", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(speed);
}
ORVEX_SCRIPT_CLASS(TransformAnimationInChildren, kGameImageName, "", "TransformAnimationInChildren",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}
ORVEX_SCRIPT_CLASS(RandomScale, kGameImageName, "", "RandomScale", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(minScale);
    ORVEX_FIELD(maxScale);
}
ORVEX_SCRIPT_CLASS(BallPulse, kGameImageName, "", "BallPulse", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetPulseSpeed);
}
ORVEX_SCRIPT_CLASS(AnimationTimescale, kGameImageName, "", "AnimationTimescale", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
}
