#include "Game/Effects/ImpactFX.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include <algorithm>
#include "Game/Effects/Audio.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

Ref<OrvexEngine::GameObject> ImpactFX::grassParticles;
Ref<OrvexEngine::GameObject> ImpactFX::stoneParticles;
Ref<OrvexEngine::GameObject> ImpactFX::shockwave;

namespace
{
constexpr int32_t kBurstParticles = 7;
}

Ref<OrvexEngine::GameObject>& ImpactFX::Shared(ImpactType kind)
{
    switch (kind)
    {
    case ImpactType::SHOCKWAVE: return shockwave;
    case ImpactType::STONE: return stoneParticles;
    case ImpactType::GRASS: break;
    }
    return grassParticles;
}

void ImpactFX::Start()
{
    Ref<OrvexEngine::GameObject>& shared = Shared(type);
    // A reference into the previous scene counts as missing.
    if (shared || !prefab)
        return;
    Ref<OrvexEngine::Object> made = OrvexEngine::Object::Instantiate(prefab, get_transform()->get_position(),
                                                                      OrvexEngine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    shared = OrvexEngine::CastObject<OrvexEngine::GameObject>(made);
    if (shared)
        shared->SetActive(false);
}

bool ImpactFX::CheckNormal(Vector2 normal, Direction direction)
{
    switch (direction)
    {
    case Direction::TOP: return normal.y > 0.0f;
    case Direction::BOTTOM: return normal.y < 0.0f;
    case Direction::LEFT: return normal.x > 0.0f;
    case Direction::RIGHT: return normal.x < 0.0f;
    }
    return false;
}

void ImpactFX::Burst(const Ref<OrvexEngine::GameObject>& particles, Vector2 point, float speed, bool emit)
{
    if (!particles)
        return;
    particles->get_transform()->set_position(Vector3(point.x, point.y, 0.0f));
    particles->SetActive(true);
    if (!emit)
        return;
    if (Ref<OrvexEngine::ParticleSystem> system = particles->GetComponent<OrvexEngine::ParticleSystem>())
    {
        system->set_startSpeed(speed);
        system->Emit(kBurstParticles);
    }
}

void ImpactFX::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    if (!col)
        return;
    const Vector2 relative = col->get_relativeVelocity();
    const float v = relative.get_magnitude();
    if (v < MIN_SOUND_MAGNITUDE)
        return;
    if (!impactSounds.IsNull() && impactSounds.Length() > 0)
        Audio::PlaySound(SoccerUtilities::GetRandomClipFromArray(impactSounds), std::clamp(v / 10.0f, 0.0f, 1.0f), true, 0, false);
    if (v < impactThreshold)
        return;
    const ScriptArray<OrvexEngine::ContactPoint2D> contacts = col->get_contacts();
    // A report without contact points has no place to show anything.
    if (contacts.IsNull() || contacts.Length() == 0)
        return;
    const OrvexEngine::ContactPoint2D contact = contacts.Get(0);
    const Vector2 c = contact.get_point();
    const Vector2 n = contact.get_normal();
    Ref<OrvexEngine::GameObject> other = col->get_gameObject();
    const bool border = other && other->CompareTag(ScriptString("Border"));
    const bool tile = other && other->CompareTag(ScriptString("Tile"));
    const float speed = SoccerUtilities::MapValueRange(v, 0.0f, 7.0f, 0.0f, 30.0f, true);
    switch (type)
    {
    case ImpactType::GRASS:
        if ((border || tile) && CheckNormal(n, Direction::TOP))
            Burst(grassParticles, c, speed, true);
        break;
    case ImpactType::SHOCKWAVE:
        // The contact's relative velocity is the ball's own against what it hit, so a landing
        // reads downwards: the wave takes a fall of at least 5 onto the border.
        if (border && CheckNormal(n, Direction::TOP) && -relative.y >= 5.0f)
            Burst(shockwave, c, speed, false);
        break;
    case ImpactType::STONE:
        if (tile && n.y <= 0.0f)
            Burst(stoneParticles, c, speed, true);
        break;
    }
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::ImpactType, kGameImageName, "", "ImpactType")

using Game::ImpactFX;
ORVEX_SCRIPT_CLASS(ImpactFX, kGameImageName, "", "ImpactFX", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_FIELD(impactSounds);
    ORVEX_FIELD(impactThreshold);
    ORVEX_FIELD(prefab);
    ORVEX_FIELD(type);
}
