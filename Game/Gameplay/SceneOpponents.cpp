#include "Game/Gameplay/SceneOpponents.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/Keeper.h"
#include "Game/Gameplay/Mascot.h"
#include "Game/Gameplay/Referee.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
namespace
{
template <class T> Ref<T> As(const Ref<OrvexEngine::MonoBehaviour>& behaviour)
{
    return Ref<T>(dynamic_cast<T*>(behaviour.Get()));
}

template <class T> std::vector<Ref<OrvexEngine::MonoBehaviour>> FindAll()
{
    const ScriptArray<Ref<T>> found = OrvexEngine::Object::FindObjectsOfType<T>();
    std::vector<Ref<OrvexEngine::MonoBehaviour>> all;
    for (int32_t i = 0; i < found.Length(); ++i)
        all.push_back(found.Get(i));
    return all;
}
} // namespace

EnemyType SceneOpponents::TypeOf(const Ref<OrvexEngine::MonoBehaviour>& enemy) const
{
    Ref<Enemy> opponent = As<Enemy>(enemy);
    return opponent ? opponent->enemyType : EnemyType::NORMAL;
}

float SceneOpponents::TimeBonus(EnemyType type) const
{
    const int32_t index = int32_t(type);
    return index >= 0 && index < 5 ? float(Enemy::timeBonus[index]) : 0.0f;
}

void SceneOpponents::ResetKilledOneShot() { Enemy::enemysKilledOneShot = 0; }

void SceneOpponents::UpdateArrowStatus(const Ref<OrvexEngine::MonoBehaviour>& enemy, bool hide)
{
    if (Ref<Enemy> opponent = As<Enemy>(enemy))
        opponent->UpdateArrowStatus(hide);
}

void SceneOpponents::KeeperDie(const Ref<OrvexEngine::MonoBehaviour>& keeper, OrvexEngine::Vector3 burstVelocity,
                               OrvexEngine::Vector2 burstPoint)
{
    if (Ref<Enemy> opponent = As<Enemy>(keeper))
        opponent->Die(burstVelocity, OrvexEngine::Vector3(burstPoint.x, burstPoint.y, 0.0f));
}

void SceneOpponents::KeeperUnlockGoal(const Ref<OrvexEngine::MonoBehaviour>& keeper)
{
    if (Ref<Keeper> goalie = As<Keeper>(keeper))
        goalie->UnlockGoal();
}

void SceneOpponents::MascotCelebrate(const Ref<OrvexEngine::MonoBehaviour>& mascot)
{
    if (Ref<MascotAnimationController> controller = As<MascotAnimationController>(mascot))
        controller->Celebrate();
}

std::vector<Ref<OrvexEngine::MonoBehaviour>> SceneOpponents::FindEnemies() const { return FindAll<Enemy>(); }

Ref<OrvexEngine::MonoBehaviour> SceneOpponents::FindKeeper() const
{
    return OrvexEngine::Object::FindObjectOfType<Keeper>();
}

std::vector<Ref<OrvexEngine::MonoBehaviour>> SceneOpponents::FindMascots() const
{
    return FindAll<MascotAnimationController>();
}

std::vector<Ref<OrvexEngine::MonoBehaviour>> SceneOpponents::FindReferees() const { return FindAll<Referee>(); }

SceneOpponents& SceneOpponents::Shared()
{
    static SceneOpponents shared;
    return shared;
}
} // namespace Game
