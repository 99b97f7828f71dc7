#pragma once
// The update lists: per execution order an active list that an update walks and a pending
// list that takes additions until the next update.
#include <map>
#include "Runtime/Core/GameObjects/BehaviourListNode.h"

namespace Orvex
{
class Behaviour;

class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    // Frees the list heads; behaviours still listed are unlinked.
    virtual ~BaseBehaviourManager();
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    virtual void Update() = 0;

    // Appends the node to the pending list of its execution order.
    void AddBehaviour(BehaviourListNode& node, int executionOrder);
    static void RemoveBehaviour(BehaviourListNode& node) { node.Unlink(); }

    // Whether the calling thread may make the calls behaviours bound to their slots; asked
    // once per update, so what holds for the whole walk is not asked per behaviour. Without
    // a gate (null) no bound call is made.
    using BoundCallGate = bool (*)();
    static void SetBoundCallGate(BoundCallGate gate);

protected:
    // Calls Caller::Call (behaviour) for each listed behaviour; instantiated by the managers.
    template <class Caller> void CommonUpdate();

private:
    struct Lists
    {
        BehaviourList* active;
        BehaviourList* pending;
    };
    void IntegrateLists();

    std::map<int, Lists> m_Lists;
};

class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Made by Behaviour's class initialisation, deleted by its cleanup; null outside.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
} // namespace Orvex
