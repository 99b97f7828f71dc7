#include "Game/Gameplay/CollisionDetectionWithPlayer.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
void CollisionDetectionWithPlayer::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& _col)
{
    if (!_col || !_col->CompareTag(ScriptString("Player")))
        return;
    isCollided = true;
    col = _col->get_gameObject();
}

void CollisionDetectionWithPlayer::OnTriggerExit2D(const Ref<OrvexEngine::Collider2D>& _col)
{
    if (_col && _col->CompareTag(ScriptString("Player")))
        isCollided = false;
}
} // namespace Game

using Game::CollisionDetectionWithPlayer;
ORVEX_SCRIPT_CLASS(CollisionDetectionWithPlayer, kGameImageName, "", "CollisionDetectionWithPlayer",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(OnTriggerExit2D);
    ORVEX_FIELD(isCollided);
    ORVEX_FIELD(col);
}
