#include "Game/Effects/SpeedBasedAudio.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void SpeedBasedAudio::Awake()
{
    audioSource = get_gameObject()->AddComponent<OrvexEngine::AudioSource>();
    audioSource->set_clip(audioClip);
    audioSource->set_loop(true);
    audioSource->Stop();
}

bool SpeedBasedAudio::Grounded() const
{
    Ref<OrvexEngine::Renderer> renderer = GetComponent<OrvexEngine::Renderer>();
    if (!renderer)
        throw NullReferenceException("SpeedBasedAudio needs a renderer for its ground test.");
    const OrvexEngine::Vector3 position = get_transform()->get_position();
    const float y = position.y + 0.1f - renderer->get_bounds().get_extents().y;
    // From 0.1 above the bottom to 0.1 below it.
    ScriptArray<OrvexEngine::RaycastHit2D> hits = ScriptArray<OrvexEngine::RaycastHit2D>::New(8);
    const int32_t count = OrvexEngine::Physics2D::LinecastNonAlloc(OrvexEngine::Vector2(position.x, y),
                                                                   OrvexEngine::Vector2(position.x, y - 0.2f), hits, -1);
    const OrvexEngine::GameObject* own = get_gameObject().Get();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvexEngine::Collider2D> collider = hits.Get(i).get_collider();
        if (collider && collider->get_gameObject().Get() != own)
            return true;
    }
    return false;
}

void SpeedBasedAudio::FixedUpdate()
{
    const GameController* game = GameController::instance.Get();
    if (game != nullptr && !game->soundEnabled)
    {
        audioSource->set_volume(0.0f);
        return;
    }
    Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>();
    if (!body)
        throw NullReferenceException("SpeedBasedAudio needs a 2D rigid body.");
    const float speed = body->get_velocity().get_magnitude();
    if (!(speed > minimumSpeed))
    {
        replayAudioClip = true;
        audioSource->Stop();
    }
    else if (replayAudioClip)
    {
        audioSource->Play();
        replayAudioClip = false;
    }
    float target = SoccerUtilities::MapValueRange(speed, 0.0f, 1.0f, minimumSpeed, maximumSpeed, true);
    if (onlyWhenGrounded && !Grounded())
        target = 0.0f;
    const float current = audioSource->get_volume();
    const float factor = current < target ? fadeOutLerpFactor : fadeInLerpFactor;
    audioSource->set_volume(OrvexEngine::Mathf::Lerp(current, target, factor * SoccerUtilities::DT()));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::SpeedBasedAudio;
ORVEX_SCRIPT_CLASS(SpeedBasedAudio, kGameImageName, "", "SpeedBasedAudio", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(FixedUpdate);
    ORVEX_FIELD(audioClip);
    ORVEX_FIELD(minimumSpeed);
    ORVEX_FIELD(maximumSpeed);
    ORVEX_FIELD(fadeInLerpFactor);
    ORVEX_FIELD(fadeOutLerpFactor);
    ORVEX_FIELD(onlyWhenGrounded);
}
