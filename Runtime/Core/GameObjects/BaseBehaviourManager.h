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

    // The host's walk of one list for an update: it decides, once for the whole list, whether
    // the calling thread may make the calls behaviours bound to their slots, and makes them
    // inside what it sets up once per walk; the other slots get call (behaviour). Without
    // a walk (null) the managers make no bound call.
    using Call = void (*)(Behaviour& behaviour);
    using BoundCallWalk = void (*)(BehaviourList& list, Call call);
    static void SetBoundCallWalk(BoundCallWalk walk);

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
