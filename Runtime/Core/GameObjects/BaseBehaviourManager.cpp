#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/GameObjects/Behaviour.h"

namespace Orvex
{
namespace
{
BaseBehaviourManager::BoundCallWalk gBoundCallWalk = nullptr;
}

void BaseBehaviourManager::SetBoundCallWalk(BoundCallWalk walk)
{
    gBoundCallWalk = walk;
}

BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
    {
        ORVEX_DELETE(entry.second.active, kMemDefault);
        ORVEX_DELETE(entry.second.pending, kMemDefault);
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    auto found = m_Lists.find(executionOrder);
    if (found == m_Lists.end())
    {
        Lists lists;
        lists.active = ORVEX_NEW(BehaviourList, kMemDefault)();
        lists.pending = ORVEX_NEW(BehaviourList, kMemDefault)();
        found = m_Lists.emplace(executionOrder, lists).first;
    }
    Lists& lists = found->second;
    lists.pending->PushBack(node);
    // The active list takes the pending nodes at the next update: its room is made here, so
    // that an update never allocates.
    lists.active->Reserve(lists.active->Size() + lists.pending->Size());
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
        entry.second.active->SpliceBack(*entry.second.pending);
}

namespace
{
// The calls, bound at compile time: one indirect call per behaviour, its own virtual. The
// walk takes them as function objects, so the call is inlined into it; a bound-call walk
// from another layer takes the plain function.
struct CallUpdate
{
    static void Call(Behaviour& behaviour) { behaviour.Update(); }
    void operator()(Behaviour& behaviour) const { Call(behaviour); }
};
struct CallFixedUpdate
{
    static void Call(Behaviour& behaviour) { behaviour.FixedUpdate(); }
    void operator()(Behaviour& behaviour) const { Call(behaviour); }
};
struct CallLateUpdate
{
    static void Call(Behaviour& behaviour) { behaviour.LateUpdate(); }
    void operator()(Behaviour& behaviour) const { Call(behaviour); }
};
} // namespace

template <class Caller> void BaseBehaviourManager::CommonUpdate()
{
    IntegrateLists();
    const BoundCallWalk walk = gBoundCallWalk;
    // Behaviours added meanwhile go to the pending lists, so each walk calls only what was
    // listed when it began.
    for (auto& entry : m_Lists)
    {
        if (walk != nullptr)
            walk(*entry.second.active, &Caller::Call);
        else
            entry.second.active->Walk(Caller());
    }
}

void BehaviourManager::Update()
{
    CommonUpdate<CallUpdate>();
}

void FixedBehaviourManager::Update()
{
    CommonUpdate<CallFixedUpdate>();
}

void LateBehaviourManager::Update()
{
    CommonUpdate<CallLateUpdate>();
}

void UpdateManager::Update()
{
    CommonUpdate<CallUpdate>();
}

namespace
{
BehaviourManager* gBehaviourManager = nullptr;
FixedBehaviourManager* gFixedBehaviourManager = nullptr;
LateBehaviourManager* gLateBehaviourManager = nullptr;
UpdateManager* gUpdateManager = nullptr;
} // namespace

BehaviourManager& GetBehaviourManager()
{
    return *gBehaviourManager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    return *gFixedBehaviourManager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    return *gLateBehaviourManager;
}

UpdateManager& GetUpdateManager()
{
    return *gUpdateManager;
}

void CreateBehaviourManagers()
{
    // Class initialisation may run more than once; the lists made first stay.
    if (gBehaviourManager != nullptr)
        return;
    gBehaviourManager = ORVEX_NEW(BehaviourManager, kMemManager)();
    gFixedBehaviourManager = ORVEX_NEW(FixedBehaviourManager, kMemManager)();
    gLateBehaviourManager = ORVEX_NEW(LateBehaviourManager, kMemManager)();
    gUpdateManager = ORVEX_NEW(UpdateManager, kMemManager)();
}

void DestroyBehaviourManagers()
{
    ORVEX_DELETE(gBehaviourManager, kMemManager);
    ORVEX_DELETE(gFixedBehaviourManager, kMemManager);
    ORVEX_DELETE(gLateBehaviourManager, kMemManager);
    ORVEX_DELETE(gUpdateManager, kMemManager);
    gBehaviourManager = nullptr;
    gFixedBehaviourManager = nullptr;
    gLateBehaviourManager = nullptr;
    gUpdateManager = nullptr;
}
} // namespace Orvex
