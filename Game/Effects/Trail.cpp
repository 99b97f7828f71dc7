#include "Game/Effects/Trail.h"
#include <algorithm>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
constexpr float kEmissionRate = 50.0f;
constexpr float kClearedAlpha = 0.01f;
constexpr float kResetDelay = 0.01f;

// The speed of the body the trail hangs under; 0 without one.
float ParentSpeed(OrvexEngine::MonoBehaviour& owner)
{
    Ref<OrvexEngine::Transform> parent = owner.get_transform()->get_parent();
    Ref<OrvexEngine::Rigidbody2D> body = parent ? parent->GetComponent<OrvexEngine::Rigidbody2D>() : nullptr;
    return body ? body->get_velocity().get_magnitude() : 0.0f;
}
} // namespace

void Trail::Awake()
{
    if (Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>())
        material = renderer->get_material();
    if (material)
        tempColor = material->get_color();
}

void Trail::FixedUpdate()
{
    tempColor.a = 0.1f * ParentSpeed(*this);
    if (material)
        material->SetColor(ScriptString("_TintColor"), tempColor);
}

void TrailEffect::Awake()
{
    smoothness = 1.0f;
    trailRenderer = GetComponent<OrvexEngine::TrailRenderer>();
    if (trailRenderer)
    {
        trailRenderer->set_enabled(true);
        tempTime = trailRenderer->get_time();
    }
    Ref<OrvexEngine::Transform> self = get_transform();
    if (self->get_childCount() > 0)
        particles = self->GetChild(0)->GetComponent<OrvexEngine::ParticleSystem>();
}

void TrailEffect::FixedUpdate()
{
    const float v = ParentSpeed(*this);
    if (particles)
        particles->set_emissionRate(v > speedThreshold ? kEmissionRate : 0.0f);
    targetAlpha = 2.0f * SoccerUtilities::MapValueRange(v, 0.0f, 1.0f, speedThreshold, speedThreshold + 10.0f, true);
    // Slow to rise, quick to fall.
    smoothness = targetAlpha > trailColor.a ? 1.0f : 8.0f;
    if (trailColor.a < kClearedAlpha && trailRenderer)
    {
        trailRenderer->set_time(-1.0f);
        Invoke(ScriptString("ResetTrail"), kResetDelay);
    }
    trailColor.a = OrvexEngine::Mathf::Lerp(trailColor.a, targetAlpha,
                                            std::clamp(OrvexEngine::Time::get_deltaTime(), 0.0f, 0.02f) * smoothness);
    if (trailRenderer)
        if (Ref<OrvexEngine::Material> material = trailRenderer->get_material())
            material->SetColor(ScriptString("_TintColor"), trailColor);
}

void TrailEffect::ResetTrail()
{
    if (trailRenderer)
        trailRenderer->set_time(tempTime);
}
} // namespace Game

using Game::Trail;
using Game::TrailEffect;
ORVEX_SCRIPT_CLASS(Trail, kGameImageName, "", "Trail", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(FixedUpdate);
}
ORVEX_SCRIPT_CLASS(TrailEffect, kGameImageName, "", "TrailEffect", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(FixedUpdate);
    ORVEX_METHOD(ResetTrail);
    ORVEX_FIELD(speedThreshold);
}
