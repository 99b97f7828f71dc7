#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "GameObjectTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/Behaviour.h"

namespace BehaviourTestsFile
{
using namespace gameobjecttest;
using Orvex::Behaviour;
using Orvex::GameObject;

namespace
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Class 281 (no row): sits in the Update, FixedUpdate and LateUpdate lists and records
// each call as "<kind> <name>", plus "add <name>" and "remove <name>".
class TestBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = 281;
    explicit TestBehaviour(MemoryLabel label)
        : Behaviour(label), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
    {
    }
    int GetClassIDVirtual() const override { return kClassID; }

    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void AddToManager() override
    {
        Calls().push_back("add " + label);
        Orvex::GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
        Orvex::GetFixedBehaviourManager().AddBehaviour(m_FixedNode, executionOrder);
        Orvex::GetLateBehaviourManager().AddBehaviour(m_LateNode, executionOrder);
    }
    void RemoveFromManager() override
    {
        Calls().push_back("remove " + label);
        m_UpdateNode.Unlink();
        m_FixedNode.Unlink();
        m_LateNode.Unlink();
    }

    bool InUpdateList() const { return m_UpdateNode.IsLinked(); }
    void BindUpdateCall(Orvex::BoundCall::Function function)
    {
        Orvex::BoundCall call;
        call.function = function;
        m_UpdateNode.BindCall(call);
    }

    std::string label;
    int executionOrder = 0;
    // Runs in every call of Update after it is recorded.
    std::function<void(TestBehaviour&)> onUpdate;

private:
    void Record(const char* kind)
    {
        Calls().push_back(std::string(kind) + " " + label);
        if (onUpdate && std::string(kind) == "Update")
            onUpdate(*this);
    }

    Orvex::BehaviourListNode m_UpdateNode;
    Orvex::BehaviourListNode m_FixedNode;
    Orvex::BehaviourListNode m_LateNode;
};

class BehaviourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpGameObjectClasses();
        Object::RegisterClass(TestBehaviour::kClassID, ClassID(Behaviour), "TestBehaviour", sizeof(TestBehaviour),
                              &ConstructObject<TestBehaviour>, false);
        Object::InitializeAllClasses();
        Calls().clear();
    }
    void TearDown() override
    {
        for (GameObject* go : m_GameObjects)
            DestroyGameObjectAndComponents(*go);
        Calls().clear();
    }

    GameObject& NewObject(const char* name)
    {
        GameObject& go = NewGameObject(name);
        m_GameObjects.push_back(&go);
        return go;
    }

    TestBehaviour& AddBehaviour(GameObject& go, const std::string& label, int executionOrder = 0)
    {
        // Several of one class on a game object: attached directly, past the rules of
        // adding components by name.
        Object* produced = Object::Produce(TestBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
        EXPECT_NE(nullptr, produced);
        TestBehaviour& behaviour = *static_cast<TestBehaviour*>(produced);
        behaviour.label = label;
        behaviour.executionOrder = executionOrder;
        go.AttachComponent(behaviour);
        return behaviour;
    }

    static std::vector<std::string> RunUpdate()
    {
        Calls().clear();
        Orvex::GetBehaviourManager().Update();
        std::vector<std::string> calls = Calls();
        Calls().clear();
        return calls;
    }

    std::vector<GameObject*> m_GameObjects;
};
} // namespace

TEST_F(BehaviourTest, ConstructedEnabledAndNotAdded)
{
    GameObject& go = NewObject("Go");
    go.SetActive(false);
    std::string error;
    TestBehaviour& behaviour = *static_cast<TestBehaviour*>(AddComponentByName(go, "TestBehaviour", &error));
    EXPECT_TRUE(behaviour.GetEnabled());
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_TRUE(Object::IDToPointer(behaviour.GetInstanceID())->IsDerivedFrom(ClassID(Behaviour)));
    EXPECT_EQ(nullptr, Object::Produce(ClassID(Behaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
}

TEST_F(BehaviourTest, AddingToAnActiveGameObjectJoinsTheLists)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& behaviour = AddBehaviour(go, "a");
    EXPECT_TRUE(behaviour.IsAddedToManager());
    EXPECT_EQ((std::vector<std::string>{"Update a"}), RunUpdate());

    Calls().clear();
    Orvex::GetFixedBehaviourManager().Update();
    Orvex::GetLateBehaviourManager().Update();
    Orvex::GetUpdateManager().Update();
    EXPECT_EQ((std::vector<std::string>{"FixedUpdate a", "LateUpdate a"}), Calls());
}

TEST_F(BehaviourTest, SettingTheSameFlagCallsNeitherAddNorRemove)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& behaviour = AddBehaviour(go, "a");
    Calls().clear();
    behaviour.SetEnabled(true);
    EXPECT_TRUE(Calls().empty());
    behaviour.SetEnabled(false);
    EXPECT_EQ((std::vector<std::string>{"remove a"}), Calls());
    Calls().clear();
    behaviour.SetEnabled(false);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_TRUE(RunUpdate().empty());
}

TEST_F(BehaviourTest, EnablingOnAnInactiveGameObjectWaitsForActivation)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& behaviour = AddBehaviour(go, "a");
    behaviour.SetEnabled(false);
    go.SetActive(false);
    Calls().clear();
    behaviour.SetEnabled(true);
    EXPECT_TRUE(behaviour.GetEnabled());
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(RunUpdate().empty());

    go.SetActive(true);
    EXPECT_TRUE(behaviour.IsAddedToManager());
    EXPECT_EQ((std::vector<std::string>{"Update a"}), RunUpdate());
}

TEST_F(BehaviourTest, DeactivatingTheGameObjectRemovesAndReactivatingAddsAgain)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& behaviour = AddBehaviour(go, "a");
    Calls().clear();
    go.SetActive(false);
    EXPECT_EQ((std::vector<std::string>{"remove a"}), Calls());
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_FALSE(behaviour.InUpdateList());
    EXPECT_TRUE(RunUpdate().empty());

    // A disabled behaviour stays out when its game object comes back.
    behaviour.SetEnabled(false);
    go.SetActive(true);
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_TRUE(RunUpdate().empty());
    behaviour.SetEnabled(true);
    EXPECT_EQ((std::vector<std::string>{"Update a"}), RunUpdate());
}

TEST_F(BehaviourTest, ExecutionOrderThenOrderOfAddition)
{
    struct Case
    {
        std::vector<std::pair<std::string, int>> behaviours;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{{"ten", 10}, {"minusFive", -5}}, {"Update minusFive", "Update ten"}},
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"Update a", "Update b", "Update c"}},
        {{{"x", 3}, {"y", -1}, {"z", 3}, {"w", 0}}, {"Update y", "Update w", "Update x", "Update z"}},
    };
    for (const Case& c : cases)
    {
        GameObject& go = NewObject("Go");
        std::vector<TestBehaviour*> made;
        for (const auto& entry : c.behaviours)
            made.push_back(&AddBehaviour(go, entry.first, entry.second));
        EXPECT_EQ(c.expected, RunUpdate());
        // The second update keeps the order.
        EXPECT_EQ(c.expected, RunUpdate());
        go.SetActive(false);
        Calls().clear();
    }
}

TEST_F(BehaviourTest, DisablingItselfDuringUpdate)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& a = AddBehaviour(go, "a");
    AddBehaviour(go, "b");
    a.onUpdate = [](TestBehaviour& self) { self.SetEnabled(false); };
    EXPECT_EQ((std::vector<std::string>{"Update a", "remove a", "Update b"}), RunUpdate());
    EXPECT_EQ((std::vector<std::string>{"Update b"}), RunUpdate());
}

TEST_F(BehaviourTest, ABehaviourEnabledDuringUpdateRunsFromTheNextUpdate)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& a = AddBehaviour(go, "a", 5);
    // Same order and a lower one: neither may run in the update that enabled it.
    TestBehaviour& later = AddBehaviour(go, "later", 5);
    TestBehaviour& earlier = AddBehaviour(go, "earlier", -5);
    TestBehaviour& higher = AddBehaviour(go, "higher", 9);
    later.SetEnabled(false);
    earlier.SetEnabled(false);
    higher.SetEnabled(false);
    a.onUpdate = [&](TestBehaviour& self) {
        later.SetEnabled(true);
        earlier.SetEnabled(true);
        higher.SetEnabled(true);
        self.onUpdate = nullptr;
    };
    EXPECT_EQ((std::vector<std::string>{"Update a", "add later", "add earlier", "add higher"}), RunUpdate());
    EXPECT_EQ((std::vector<std::string>{"Update earlier", "Update a", "Update later", "Update higher"}),
              RunUpdate());
}

TEST_F(BehaviourTest, ABehaviourDisabledBeforeItsTurnIsNotCalled)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& a = AddBehaviour(go, "a");
    TestBehaviour& b = AddBehaviour(go, "b");
    AddBehaviour(go, "c");
    a.onUpdate = [&](TestBehaviour&) { b.SetEnabled(false); };
    EXPECT_EQ((std::vector<std::string>{"Update a", "remove b", "Update c"}), RunUpdate());
    // Re-enabled behaviours join at the end of their order.
    a.onUpdate = nullptr;
    b.SetEnabled(true);
    EXPECT_EQ((std::vector<std::string>{"Update a", "Update c", "Update b"}), RunUpdate());
}

TEST_F(BehaviourTest, ABehaviourDestroyedBeforeItsTurnIsNotCalled)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& a = AddBehaviour(go, "a");
    TestBehaviour& b = AddBehaviour(go, "b", 1);
    AddBehaviour(go, "c", 1);
    a.onUpdate = [&](TestBehaviour& self) {
        go.RemoveComponentAtIndex(go.GetComponentIndex(&b));
        DestroySingleObject(&b);
        self.onUpdate = nullptr;
    };
    EXPECT_EQ((std::vector<std::string>{"Update a", "Update c"}), RunUpdate());
    EXPECT_EQ((std::vector<std::string>{"Update a", "Update c"}), RunUpdate());
}

TEST_F(BehaviourTest, DisableAndEnableAgainDuringUpdateMovesToTheNextUpdate)
{
    GameObject& go = NewObject("Go");
    TestBehaviour& a = AddBehaviour(go, "a");
    TestBehaviour& b = AddBehaviour(go, "b");
    a.onUpdate = [&](TestBehaviour& self) {
        b.SetEnabled(false);
        b.SetEnabled(true);
        self.onUpdate = nullptr;
    };
    EXPECT_EQ((std::vector<std::string>{"Update a", "remove b", "add b"}), RunUpdate());
    EXPECT_EQ((std::vector<std::string>{"Update a", "Update b"}), RunUpdate());
}

TEST_F(BehaviourTest, UpdateWithoutBehavioursDoesNothing)
{
    EXPECT_TRUE(RunUpdate().empty());
    Orvex::GetUpdateManager().Update();
    Orvex::GetFixedBehaviourManager().Update();
    Orvex::GetLateBehaviourManager().Update();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(BehaviourTest, BehavioursAddedInBulkDuringUpdateKeepTheWalkIntact)
{
    // The lists are made for two; activating 200 more during the walk outgrows their room.
    GameObject& go = NewObject("Go");
    TestBehaviour& first = AddBehaviour(go, "first");
    TestBehaviour& last = AddBehaviour(go, "last");
    GameObject& crowd = NewObject("Crowd");
    crowd.SetActive(false);
    for (int i = 0; i < 200; ++i)
        AddBehaviour(crowd, "added" + std::to_string(i));
    EXPECT_EQ((std::vector<std::string>{"Update first", "Update last"}), RunUpdate());

    first.onUpdate = [&](TestBehaviour& self) {
        crowd.SetActive(true);
        self.onUpdate = nullptr;
    };
    std::vector<std::string> calls = RunUpdate();
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& call) { return call.rfind("add ", 0) == 0; }),
                calls.end());
    EXPECT_EQ((std::vector<std::string>{"Update first", "Update last"}), calls);
    std::vector<std::string> expected = {"Update first", "Update last"};
    for (int i = 0; i < 200; ++i)
        expected.push_back("Update added" + std::to_string(i));
    EXPECT_EQ(expected, RunUpdate());
    EXPECT_TRUE(last.InUpdateList());
}

namespace
{
// Stand-ins for behaviours: the walk only hands their addresses on.
struct alignas(64) Placeholder
{
    char bytes[64];
};
Placeholder gPlaceholders[32];

Behaviour* PlaceholderBehaviour(int id)
{
    return reinterpret_cast<Behaviour*>(&gPlaceholders[id]);
}

// Nodes of placeholders 1 to 5, pushed in that order.
std::vector<std::unique_ptr<Orvex::BehaviourListNode>> ListFiveNodes(Orvex::BehaviourList& list)
{
    std::vector<std::unique_ptr<Orvex::BehaviourListNode>> nodes;
    for (int id = 1; id <= 5; ++id)
    {
        nodes.push_back(std::make_unique<Orvex::BehaviourListNode>(PlaceholderBehaviour(id)));
        list.PushBack(*nodes.back());
    }
    return nodes;
}

std::vector<int> WalkOrder(Orvex::BehaviourList& list, const std::function<void(int)>& duringCall = nullptr)
{
    std::vector<int> order;
    list.Walk([&](Behaviour& behaviour) {
        const int id = int(reinterpret_cast<Placeholder*>(&behaviour) - gPlaceholders);
        order.push_back(id);
        if (duringCall)
            duringCall(id);
    });
    return order;
}
} // namespace

TEST(BehaviourListTest, UnlinkNeedsNoListAndTheWalkSkipsWhatLeftBeforeItsTurn)
{
    Orvex::BehaviourList list;
    std::vector<std::unique_ptr<Orvex::BehaviourListNode>> nodes = ListFiveNodes(list);
    nodes[1]->Unlink();
    EXPECT_FALSE(nodes[1]->IsLinked());
    nodes[1]->Unlink();
    EXPECT_EQ((std::vector<int>{1, 3, 4, 5}), WalkOrder(list));
    EXPECT_EQ(4u, list.Size()) << "the walk closed the gap";

    // During a call: the node called leaves, a later one leaves, an earlier one is pushed
    // again at the end; the walk calls each remaining node once, in order.
    EXPECT_EQ((std::vector<int>{1, 3, 5}), WalkOrder(list, [&](int id) {
                  if (id == 3)
                  {
                      nodes[2]->Unlink();
                      nodes[3]->Unlink();
                      list.PushBack(*nodes[0]);
                  }
              }));
    EXPECT_EQ((std::vector<int>{5, 1}), WalkOrder(list));

    Orvex::BehaviourList other;
    other.PushBack(*nodes[1]);
    other.PushBack(*nodes[2]);
    nodes[1]->Unlink();
    list.SpliceBack(other);
    EXPECT_EQ((std::vector<int>{5, 1, 3}), WalkOrder(list));
    EXPECT_EQ((std::vector<int>{}), WalkOrder(other));
    nodes[4].reset();
    EXPECT_EQ((std::vector<int>{1, 3}), WalkOrder(list)) << "a destroyed node leaves its list";
}

// A listed node destroyed off the main thread (a behaviour freed by the batch delete's
// worker) does not touch the list the main thread walks: the error says so instead.
TEST(BehaviourListTest, ANodeDestroyedOffTheMainThreadLeavesItsListAlone)
{
    Orvex::BehaviourList list;
    Orvex::BehaviourListNode kept(PlaceholderBehaviour(0));
    list.PushBack(kept);
    // Storage that outlives the node, since the refused unlink leaves the list pointing at it.
    alignas(Orvex::BehaviourListNode) unsigned char storage[sizeof(Orvex::BehaviourListNode)];
    Orvex::BehaviourListNode* node = new (storage) Orvex::BehaviourListNode();
    list.PushBack(*node);
    const uint32_t index = node->index;

    LogCapture log;
    std::thread([node] { node->~BehaviourListNode(); }).join();
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_NE(std::string::npos, log.messages[0].find("An update list of an entry without owner edited off the main thread"))
        << log.messages[0];
    EXPECT_EQ(2u, list.Size());

    // The main thread's own unlink empties the slot.
    node = new (storage) Orvex::BehaviourListNode();
    node->list = &list;
    node->index = index;
    node->~BehaviourListNode();
    int walked = 0;
    list.Walk([&](Behaviour&) { ++walked; });
    EXPECT_EQ(1u, list.Size());
    EXPECT_EQ(1, walked);
    EXPECT_EQ(1u, log.messages.size());
}

namespace
{
// A bound call that records "<id>:<context>" and may act during the walk.
std::vector<std::string>& BoundCalls()
{
    static std::vector<std::string> calls;
    return calls;
}
std::function<void(int)>& DuringBoundCall()
{
    static std::function<void(int)> during;
    return during;
}
void RecordBoundCall(void* node, const void* context, void* target)
{
    // Each placeholder's call targets its own behaviour, which the walk hands on as the node's owner.
    const int id = int(static_cast<Placeholder*>(target) - gPlaceholders);
    EXPECT_EQ(static_cast<void*>(static_cast<Orvex::BehaviourListNode*>(node)->owner), target);
    BoundCalls().push_back(std::to_string(id) + ":" + static_cast<const char*>(context));
    if (DuringBoundCall())
        DuringBoundCall()(id);
}

Orvex::BoundCall BoundCallOf(int id, const char* context)
{
    Orvex::BoundCall call;
    call.function = &RecordBoundCall;
    call.context = context;
    call.target = PlaceholderBehaviour(id);
    return call;
}

// What one walk calls: "v<id>" for the walk's own call, "<id>:<context>" for a bound one.
std::vector<std::string> WalkCalls(Orvex::BehaviourList& list, bool boundCalls)
{
    BoundCalls().clear();
    std::vector<std::string> calls;
    auto call = [&](Behaviour& behaviour) {
        // The bound calls made so far come first, in the order they were made.
        for (std::string& bound : BoundCalls())
            calls.push_back(bound);
        BoundCalls().clear();
        calls.push_back("v" + std::to_string(int(reinterpret_cast<Placeholder*>(&behaviour) - gPlaceholders)));
    };
    if (boundCalls)
        list.WalkWithBoundCalls(call);
    else
        list.Walk(call);
    for (std::string& bound : BoundCalls())
        calls.push_back(bound);
    BoundCalls().clear();
    return calls;
}
} // namespace

TEST(BehaviourListTest, ABoundCallFollowsItsNodeUntilTheNodeLeaves)
{
    Orvex::BehaviourList list;
    std::vector<std::unique_ptr<Orvex::BehaviourListNode>> nodes = ListFiveNodes(list);
    nodes[1]->BindCall(BoundCallOf(2, "x"));
    nodes[3]->BindCall(BoundCallOf(4, "y"));
    // The gap before them moves both down: their calls move with them.
    nodes[0]->Unlink();
    EXPECT_EQ((std::vector<std::string>{"2:x", "v3", "4:y", "v5"}), WalkCalls(list, true));
    EXPECT_EQ((std::vector<std::string>{"v2", "v3", "v4", "v5"}), WalkCalls(list, false)) << "a walk without bound calls";
    EXPECT_EQ((std::vector<std::string>{"2:x", "v3", "4:y", "v5"}), WalkCalls(list, true));

    // A bound call that unlinks a later node: that node is not called.
    DuringBoundCall() = [&](int id) {
        if (id == 2)
            nodes[2]->Unlink();
    };
    EXPECT_EQ((std::vector<std::string>{"2:x", "4:y", "v5"}), WalkCalls(list, true));
    DuringBoundCall() = nullptr;

    // Spliced from another list (a pending one), a node keeps its call; pushed again or
    // dropped, it has none.
    Orvex::BehaviourList pending;
    pending.PushBack(*nodes[0]);
    nodes[0]->BindCall(BoundCallOf(1, "z"));
    list.SpliceBack(pending);
    EXPECT_EQ((std::vector<std::string>{"2:x", "4:y", "v5", "1:z"}), WalkCalls(list, true));
    list.PushBack(*nodes[1]);
    nodes[3]->DropCall();
    EXPECT_FALSE(nodes[3]->GetBoundCall().function != nullptr);
    EXPECT_EQ((std::vector<std::string>{"v4", "v5", "1:z", "v2"}), WalkCalls(list, true));
    nodes[0]->Unlink();
    nodes[0]->BindCall(BoundCallOf(1, "z"));
    EXPECT_EQ(nullptr, nodes[0]->GetBoundCall().function) << "an unlinked node binds nothing";
}

namespace
{
// The walk as a linked list does it: every listed node moves to a waiting list, and each in
// turn goes back to the end of the list and is called. Nodes that join during a walk follow
// all of the walk's nodes. Kept beside the slot array's walk, with the same edits made during
// and between walks.
class ReferenceList
{
public:
    bool IsLinked(int id) const { return Has(m_Listed, id) || Has(m_Waiting, id) || Has(m_Joined, id); }
    void Unlink(int id)
    {
        Erase(m_Listed, id);
        Erase(m_Waiting, id);
        Erase(m_Joined, id);
        m_Bound.erase(id);
    }
    void PushBack(int id)
    {
        Unlink(id);
        (m_Walking ? m_Joined : m_Listed).push_back(id);
    }
    void Bind(int id, const std::string& context)
    {
        if (IsLinked(id))
            m_Bound[id] = context;
    }
    void Drop(int id) { m_Bound.erase(id); }
    const std::string* BoundContext(int id) const
    {
        const auto found = m_Bound.find(id);
        return found != m_Bound.end() ? &found->second : nullptr;
    }
    // Takes the other list's nodes at the end, keeping their calls.
    void Splice(ReferenceList& other)
    {
        for (int id : other.m_Listed)
            (m_Walking ? m_Joined : m_Listed).push_back(id);
        m_Bound.insert(other.m_Bound.begin(), other.m_Bound.end());
        other.m_Listed.clear();
        other.m_Bound.clear();
    }
    std::vector<std::string> Walk(bool boundCalls, const std::function<void(int)>& duringCall)
    {
        std::vector<std::string> calls;
        m_Waiting.swap(m_Listed);
        m_Walking = true;
        while (!m_Waiting.empty())
        {
            const int id = m_Waiting.front();
            m_Waiting.erase(m_Waiting.begin());
            m_Listed.push_back(id);
            const std::string* bound = BoundContext(id);
            calls.push_back(boundCalls && bound != nullptr ? std::to_string(id) + ":" + *bound : "v" + std::to_string(id));
            duringCall(id);
        }
        m_Walking = false;
        m_Listed.insert(m_Listed.end(), m_Joined.begin(), m_Joined.end());
        m_Joined.clear();
        return calls;
    }

private:
    static bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    static void Erase(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }
    std::vector<int> m_Listed;
    std::vector<int> m_Waiting;
    std::vector<int> m_Joined;
    std::map<int, std::string> m_Bound;
    bool m_Walking = false;
};
} // namespace

// Random pushes, unlinks, binds, drops and splices, during calls and between walks: every walk
// makes the calls the linked-list walk makes, in its order, and leaves the same nodes listed
// with the same calls bound.
TEST(BehaviourListTest, WalksCallAsTheLinkedListWalkOverRandomEdits)
{
    constexpr int kNodes = 24;
    static const char* const kContexts[] = {"a", "b", "c"};
    struct Edit
    {
        int kind, id;
        const char* context;
    };
    uint32_t seed = 12345u;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    auto draw = [&](int kinds) { return Edit{int(next(uint32_t(kinds))), int(next(kNodes)), kContexts[next(3)]}; };
    // Made again now and then, so that pushes during walks grow the arrays from their first size.
    std::unique_ptr<Orvex::BehaviourList> lists[2];
    ReferenceList reference, referencePending;
    std::vector<std::unique_ptr<Orvex::BehaviourListNode>> nodes;
    for (int id = 0; id < kNodes; ++id)
        nodes.push_back(std::make_unique<Orvex::BehaviourListNode>(PlaceholderBehaviour(id)));
    auto apply = [&](const Edit& e) {
        Orvex::BehaviourList& list = *lists[0];
        Orvex::BehaviourList& pending = *lists[1];
        Orvex::BehaviourListNode& node = *nodes[size_t(e.id)];
        switch (e.kind)
        {
        case 0: node.Unlink(); break;
        case 1: node.BindCall(BoundCallOf(e.id, e.context)); break;
        case 2: node.DropCall(); break;
        case 3: list.PushBack(node); break;
        case 4: pending.PushBack(node); break;
        default: list.SpliceBack(pending); break;
        }
    };
    auto applyToReference = [&](const Edit& e) {
        switch (e.kind)
        {
        case 0:
            reference.Unlink(e.id);
            referencePending.Unlink(e.id);
            break;
        case 1:
            reference.Bind(e.id, e.context);
            referencePending.Bind(e.id, e.context);
            break;
        case 2:
            reference.Drop(e.id);
            referencePending.Drop(e.id);
            break;
        case 3:
            referencePending.Unlink(e.id);
            reference.PushBack(e.id);
            break;
        case 4:
            reference.Unlink(e.id);
            referencePending.PushBack(e.id);
            break;
        default: reference.Splice(referencePending); break;
        }
    };
    size_t calledDuringWalks = 0, editedDuringWalks = 0, gaplessWalks = 0;
    for (int round = 0; round < 600; ++round)
    {
        SCOPED_TRACE(round);
        if (round % 40 == 0)
        {
            // Destroyed lists unlink their nodes.
            lists[0] = std::make_unique<Orvex::BehaviourList>();
            lists[1] = std::make_unique<Orvex::BehaviourList>();
            reference = ReferenceList();
            referencePending = ReferenceList();
        }
        Orvex::BehaviourList& list = *lists[0];
        Orvex::BehaviourList& pending = *lists[1];
        const int editsBefore = int(next(4));
        for (int i = 0; i < editsBefore; ++i)
        {
            // Pushes come twice as often, so that the lists stay filled.
            Edit e = draw(7);
            e.kind = e.kind == 6 ? 3 : e.kind;
            apply(e);
            applyToReference(e);
        }
        const bool boundCalls = next(2) == 0;
        int linked = 0;
        for (int id = 0; id < kNodes; ++id)
            linked += reference.IsLinked(id);
        gaplessWalks += list.Size() == uint32_t(linked);
        // The walk's edits, drawn as it calls, are made again at the same calls of the
        // reference's walk.
        std::vector<std::vector<Edit>> editsAtCall;
        std::vector<std::string> calls;
        auto during = [&](int) {
            editsAtCall.emplace_back();
            const uint32_t roll = next(6);
            for (uint32_t i = 0; i < (roll == 0 ? 2u : roll < 3 ? 1u : 0u); ++i)
            {
                editsAtCall.back().push_back(draw(6));
                apply(editsAtCall.back().back());
            }
        };
        auto call = [&](Behaviour& behaviour) {
            const int id = int(reinterpret_cast<Placeholder*>(&behaviour) - gPlaceholders);
            calls.push_back("v" + std::to_string(id));
            during(id);
        };
        BoundCalls().clear();
        DuringBoundCall() = [&](int id) {
            calls.push_back(BoundCalls().back());
            BoundCalls().clear();
            during(id);
        };
        if (boundCalls)
            list.WalkWithBoundCalls(call);
        else
            list.Walk(call);
        DuringBoundCall() = nullptr;
        size_t step = 0;
        const std::vector<std::string> expected = reference.Walk(boundCalls, [&](int) {
            if (step < editsAtCall.size())
                for (const Edit& e : editsAtCall[step])
                    applyToReference(e);
            ++step;
        });
        ASSERT_EQ(expected, calls);
        for (int id = 0; id < kNodes; ++id)
        {
            SCOPED_TRACE(id);
            const Orvex::BehaviourListNode& node = *nodes[size_t(id)];
            ASSERT_EQ(reference.IsLinked(id), node.list == &list);
            ASSERT_EQ(referencePending.IsLinked(id), node.list == &pending);
            const std::string* context =
                node.list == &list ? reference.BoundContext(id) : referencePending.BoundContext(id);
            const Orvex::BoundCall bound = node.GetBoundCall();
            ASSERT_EQ(context != nullptr, bound.function != nullptr);
            if (context != nullptr)
            {
                EXPECT_EQ(*context, static_cast<const char*>(bound.context));
            }
        }
        calledDuringWalks += calls.size();
        for (const std::vector<Edit>& edits : editsAtCall)
            editedDuringWalks += edits.size();
    }
    // The draw reaches the cases it is meant to.
    EXPECT_GT(calledDuringWalks, 2000u);
    EXPECT_GT(editedDuringWalks, 1000u);
    EXPECT_GT(gaplessWalks, 100u);
}

// A push during a walk that grows the list past its first room moves the slots: the calls
// that follow see what was bound and dropped after the move.
TEST(BehaviourListTest, CallsAfterAPushThatMovedTheSlotsSeeTheMovedSlots)
{
    Orvex::BehaviourList list;
    std::vector<std::unique_ptr<Orvex::BehaviourListNode>> nodes;
    for (int id = 0; id <= 16; ++id)
        nodes.push_back(std::make_unique<Orvex::BehaviourListNode>(PlaceholderBehaviour(id)));
    // Sixteen slots fill the first room.
    for (int id = 0; id < 16; ++id)
        list.PushBack(*nodes[size_t(id)]);
    nodes[0]->BindCall(BoundCallOf(0, "first"));
    nodes[3]->BindCall(BoundCallOf(3, "dropped"));
    DuringBoundCall() = [&](int id) {
        if (id != 0)
            return;
        list.PushBack(*nodes[16]);
        nodes[5]->BindCall(BoundCallOf(5, "late"));
        nodes[3]->DropCall();
    };
    std::vector<std::string> expected = {"0:first"};
    for (int id = 1; id < 16; ++id)
        expected.push_back(id == 5 ? "5:late" : "v" + std::to_string(id));
    EXPECT_EQ(expected, WalkCalls(list, true));
    DuringBoundCall() = nullptr;
    expected.push_back("v16");
    EXPECT_EQ(expected, WalkCalls(list, true));
}

TEST_F(BehaviourTest, TheManagersMakeBoundCallsOnlyThroughTheHostsWalk)
{
    struct Case
    {
        const char* what;
        Orvex::BaseBehaviourManager::BoundCallWalk walk;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no walk", nullptr, {"Update a"}},
        {"a walk that refuses bound calls", [](Orvex::BehaviourList& list, Orvex::BaseBehaviourManager::Call call) { list.Walk(call); },
         {"Update a"}},
        {"a walk that makes them",
         [](Orvex::BehaviourList& list, Orvex::BaseBehaviourManager::Call call) { list.WalkWithBoundCalls(call); },
         {"bound"}},
    };
    GameObject& go = NewObject("go");
    TestBehaviour& behaviour = AddBehaviour(go, "a");
    // Pending nodes join the walked list at the next update.
    RunUpdate();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        behaviour.BindUpdateCall([](void*, const void*, void*) { Calls().push_back("bound"); });
        Orvex::BaseBehaviourManager::SetBoundCallWalk(c.walk);
        EXPECT_EQ(c.expected, RunUpdate());
        Orvex::BaseBehaviourManager::SetBoundCallWalk(nullptr);
    }
}
} // namespace BehaviourTestsFile
