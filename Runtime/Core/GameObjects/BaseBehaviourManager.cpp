#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/GameObjects/Behaviour.h"

namespace Orvex
{
BaseBehaviourManager::~BaseBehaviourManager()
{
    for (auto& entry : m_Lists)
    {
        for (BehaviourListNode* head : {entry.second.active, entry.second.pending})
        {
            while (!head->IsEmptyHead())
                head->next->Unlink();
            head->previous = nullptr;
            head->next = nullptr;
            ORVEX_DELETE(head, kMemDefault);
        }
    }
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int executionOrder)
{
    auto found = m_Lists.find(executionOrder);
    if (found == m_Lists.end())
    {
        Lists lists;
        lists.active = ORVEX_NEW(BehaviourListNode, kMemDefault)();
        lists.pending = ORVEX_NEW(BehaviourListNode, kMemDefault)();
        lists.active->MakeEmptyHead();
        lists.pending->MakeEmptyHead();
        found = m_Lists.emplace(executionOrder, lists).first;
    }
    found->second.pending->PushBack(node);
}

void BaseBehaviourManager::IntegrateLists()
{
    for (auto& entry : m_Lists)
        entry.second.active->SpliceBack(*entry.second.pending);
}

void BaseBehaviourManager::CommonUpdate()
{
    IntegrateLists();
    // Each node goes back to the active list before its call, so a behaviour removed by an
    // earlier call simply disappears from the waiting list, and one removed by its own call
    // leaves the active list.
    BehaviourListNode waiting;
    waiting.MakeEmptyHead();
    for (auto& entry : m_Lists)
    {
        BehaviourListNode& active = *entry.second.active;
        waiting.SpliceBack(active);
        while (!waiting.IsEmptyHead())
        {
            BehaviourListNode& node = *waiting.next;
            active.PushBack(node);
            UpdateBehaviour(*node.owner);
        }
    }
    waiting.previous = nullptr;
    waiting.next = nullptr;
}

void BehaviourManager::UpdateBehaviour(Behaviour& behaviour)
{
    behaviour.Update();
}

void FixedBehaviourManager::UpdateBehaviour(Behaviour& behaviour)
{
    behaviour.FixedUpdate();
}

void LateBehaviourManager::UpdateBehaviour(Behaviour& behaviour)
{
    behaviour.LateUpdate();
}

void UpdateManager::UpdateBehaviour(Behaviour& behaviour)
{
    behaviour.Update();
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
