#pragma once
// The see-saw pair: compares the two platforms' weights and sends the heavier side down and
// the other up, both to the middle when equal, and holds the move while obstacles are in the way.
#include <vector>
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Collider2D;
class GameObject;
}

namespace Game
{
class BalancingScript;

class BalancePlatforms : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BalancePlatforms)
public:
    void Start();
    void Update();
    void LateUpdate();

    void AddBlockingObject(const Ref<OrvexEngine::Collider2D>& col);
    void RemoveBlockingObject(const Ref<OrvexEngine::Collider2D>& col);
    int32_t GetCountOfBlockingObjects() const { return int32_t(blockingObjects.size()); }
    bool ContainsblockingObject(const Ref<OrvexEngine::Collider2D>& col) const;
    // The current weights become the ones the next decision compares with.
    void setWeightTemp();

    Ref<BalancingScript> LeftBalancePlatformScript;
    Ref<BalancingScript> RightBalancePlatformScript;
    Ref<OrvexEngine::GameObject> LeftBalancePlatform;
    Ref<OrvexEngine::GameObject> RightBalancePlatform;
    int32_t weightLeftBefore = 0;
    int32_t weightRightBefore = 0;
    float moveSpeed = 5.0f;
    int32_t tileLayer = 0;
    std::vector<Ref<OrvexEngine::GameObject>> blockingObjects;
    int32_t checkWeightBalance = 0;
    bool doOnce = true;
    int32_t weightStatus = 0;
};
} // namespace Game
