#include "Game/Gameplay/PlayerHandleCollisions.h"
#include "Game/Gameplay/PlayerController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void PlayerHandleCollisions::Awake() { myPC = GetComponentInChildren<PlayerController>(); }

void PlayerHandleCollisions::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collision)
{
    if (!myPC)
        return;
    Ref<OrvexEngine::GameObject> other = collision->get_gameObject();
    if (other->CompareTag("Stone"))
    {
        Ref<OrvexEngine::Rigidbody2D> stoneBody = collision->get_rigidbody();
        const Vector2 velocity = stoneBody ? stoneBody->get_velocity() : Vector2::get_zero();
        const Vector3 position = other->get_transform()->get_position();
        myPC->Die(Vector3(velocity.x, velocity.y, 0.0f), Vector2(position.x, position.y));
        return;
    }
    Ref<OrvexEngine::Transform> transform = collision->get_transform();
    if (transform->CompareTag("DestroyablePlatform") || transform->CompareTag("MovingPlatform") ||
        transform->CompareTag("Platform"))
        myPC->set_isOnPlatform(true);
}
} // namespace Game

using Game::PlayerHandleCollisions;
ORVEX_SCRIPT_CLASS(PlayerHandleCollisions, kGameImageName, "", "PlayerHandleCollisions", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_FIELD(myPC);
}
