#include "Game/Effects/Wobbles.h"
#include <cmath>
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void Wobble::Start()
{
    if (basicScale == OrvexEngine::Vector3(0.0f, 0.0f, 0.0f))
        basicScale = get_transform()->get_localScale();
}

void Wobble::Update()
{
    timer += timeScaleIndependent ? OrvexEngine::Time::get_unscaledDeltaTime() : OrvexEngine::Time::get_deltaTime();
    const float wave = amplitude * std::sin(speed * timer);
    // The base's size without its mirror, or a mirrored base would flip every frame.
    const float base = std::fabs(basicScale.x);
    const float s = onlyGrowing ? base + amplitude + wave : base + wave;
    // A mirrored sprite stays mirrored: every axis takes the sign of x.
    const float sign = get_transform()->get_localScale().x < 0.0f ? -1.0f : 1.0f;
    get_transform()->set_localScale(OrvexEngine::Vector3(s * sign, s * sign, s * sign));
}

void WobbleAndDeactivate::Update()
{
    timer += OrvexEngine::Time::get_deltaTime();
    const float s = 1.0f + std::sin(timer * speed);
    Ref<OrvexEngine::Transform> own = get_transform();
    own->set_localScale(OrvexEngine::Vector3(s, s, s));
    if (own->get_localScale().x >= 0.1f)
        return;
    timer = 0.0f;
    Ref<OrvexEngine::Transform> parent = own->get_parent();
    if (destroyParent && parent)
        OrvexEngine::Object::Destroy(parent->get_gameObject());
    else if (destroy)
        OrvexEngine::Object::Destroy(get_gameObject());
    else if (parent)
        parent->get_gameObject()->SetActive(false);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::Wobble;
using Game::WobbleAndDeactivate;
ORVEX_SCRIPT_CLASS(Wobble, kGameImageName, "", "Wobble", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetBasicScale);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(amplitude);
    ORVEX_FIELD(onlyGrowing);
    ORVEX_FIELD(timeScaleIndependent);
}
ORVEX_SCRIPT_CLASS(WobbleAndDeactivate, kGameImageName, "", "WobbleAndDeactivate", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SetDestroy);
    ORVEX_FIELD(destroy);
    ORVEX_FIELD(destroyParent);
    ORVEX_FIELD(speed);
}
