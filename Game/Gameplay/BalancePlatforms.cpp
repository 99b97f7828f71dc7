#include "Game/Gameplay/BalancePlatforms.h"
#include <algorithm>
#include "Game/Gameplay/BalancingScript.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
void BalancePlatforms::Start()
{
    Ref<OrvexEngine::Transform> pair = get_transform();
    Ref<BalancingScript> first = pair->get_childCount() > 0 ? pair->GetChild(0)->GetComponent<BalancingScript>() : nullptr;
    Ref<BalancingScript> second = pair->get_childCount() > 1 ? pair->GetChild(1)->GetComponent<BalancingScript>() : nullptr;
    if (!first || !second)
        throw NullReferenceException("A balancing pair needs its two platforms as its first children");
    const bool firstIsLeft = first->myPosition == PlatformPosition::Left;
    LeftBalancePlatformScript = firstIsLeft ? first : second;
    RightBalancePlatformScript = firstIsLeft ? second : first;
    LeftBalancePlatform = LeftBalancePlatformScript->get_gameObject();
    RightBalancePlatform = RightBalancePlatformScript->get_gameObject();
    LeftBalancePlatformScript->SetMoveSpeed(moveSpeed);
    RightBalancePlatformScript->SetMoveSpeed(moveSpeed);
    setWeightTemp();
}

void BalancePlatforms::setWeightTemp()
{
    weightLeftBefore = LeftBalancePlatformScript->GetWeight();
    weightRightBefore = RightBalancePlatformScript->GetWeight();
}

void BalancePlatforms::Update()
{
    BalancingScript* left = LeftBalancePlatformScript.Get();
    BalancingScript* right = RightBalancePlatformScript.Get();
    if (left == nullptr || right == nullptr)
        return;
    const int32_t wl = left->GetWeight();
    const int32_t wr = right->GetWeight();
    if ((wl == weightLeftBefore && wr == weightRightBefore) || left->isMoving || right->isMoving)
        return;

    const auto both = [&](int32_t l, int32_t r) {
        left->SetPlatformPosition(l);
        right->SetPlatformPosition(r);
    };
    if (wl > wr && checkWeightBalance != 1)
    {
        if (!left->downIsBlocked && !right->upIsBlocked)
        {
            both(0, 2);
            checkWeightBalance = 1;
            setWeightTemp();
        }
    }
    else if (wl < wr && checkWeightBalance != -1)
    {
        if (!left->upIsBlocked && !right->downIsBlocked)
        {
            both(2, 0);
            checkWeightBalance = -1;
            setWeightTemp();
        }
    }
    else if (wl == wr && checkWeightBalance != 0)
    {
        const bool leftRises = wl < weightLeftBefore || wr > weightRightBefore;
        const bool leftSinks = wl > weightLeftBefore || wr < weightRightBefore;
        if ((leftRises && !left->downIsBlocked && !right->upIsBlocked) ||
            (leftSinks && !left->upIsBlocked && !right->downIsBlocked))
        {
            both(1, 1);
            setWeightTemp();
            checkWeightBalance = 0;
        }
    }

    // A move an obstacle prevents waits as the held destination.
    const bool anyBlock = left->upIsBlocked || left->downIsBlocked || right->upIsBlocked || right->downIsBlocked;
    if (wl > wr && checkWeightBalance != 1 && (left->downIsBlocked || right->upIsBlocked))
    {
        left->SetDestinatingPosition(0);
        right->SetDestinatingPosition(2);
    }
    else if (wl < wr && checkWeightBalance != -1 && (left->upIsBlocked || right->downIsBlocked))
    {
        left->SetDestinatingPosition(2);
        right->SetDestinatingPosition(0);
    }
    else if (wl == wr && checkWeightBalance != 0 && anyBlock)
    {
        left->SetDestinatingPosition(1);
        right->SetDestinatingPosition(1);
    }
}

void BalancePlatforms::LateUpdate()
{
    if (!doOnce || !LeftBalancePlatformScript || !RightBalancePlatformScript)
        return;
    const int32_t wl = LeftBalancePlatformScript->GetWeight();
    const int32_t wr = RightBalancePlatformScript->GetWeight();
    if (wl == wr)
        return;
    doOnce = false;
    LeftBalancePlatformScript->SetDestinatingPosition(wl > wr ? 0 : 2);
    RightBalancePlatformScript->SetDestinatingPosition(wl > wr ? 2 : 0);
}

void BalancePlatforms::AddBlockingObject(const Ref<OrvexEngine::Collider2D>& col)
{
    Ref<OrvexEngine::GameObject> object = col ? col->get_gameObject() : nullptr;
    if (object && std::find(blockingObjects.begin(), blockingObjects.end(), object) == blockingObjects.end())
        blockingObjects.push_back(object);
}

void BalancePlatforms::RemoveBlockingObject(const Ref<OrvexEngine::Collider2D>& col)
{
    Ref<OrvexEngine::GameObject> object = col ? col->get_gameObject() : nullptr;
    auto listed = std::find(blockingObjects.begin(), blockingObjects.end(), object);
    if (object && listed != blockingObjects.end())
        blockingObjects.erase(listed);
}

bool BalancePlatforms::ContainsblockingObject(const Ref<OrvexEngine::Collider2D>& col) const
{
    Ref<OrvexEngine::GameObject> object = col ? col->get_gameObject() : nullptr;
    return object && std::find(blockingObjects.begin(), blockingObjects.end(), object) != blockingObjects.end();
}
} // namespace Game

using Game::BalancePlatforms;
ORVEX_SCRIPT_CLASS(BalancePlatforms, kGameImageName, "", "BalancePlatforms", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(AddBlockingObject);
    ORVEX_METHOD(RemoveBlockingObject);
    ORVEX_METHOD(GetCountOfBlockingObjects);
    ORVEX_METHOD(ContainsblockingObject);
    ORVEX_METHOD(setWeightTemp);
    ORVEX_FIELD(moveSpeed);
    ORVEX_FIELD(tileLayer);
    ORVEX_FIELD(checkWeightBalance);
    ORVEX_FIELD(weightLeftBefore);
    ORVEX_FIELD(weightRightBefore);
    ORVEX_FIELD(doOnce);
    ORVEX_FIELD(weightStatus);
}
