#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "GameObjectTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"

using gameobjecttest::Events;
using gameobjecttest::RecorderComponent;
using Orvex::GameObject;

namespace
{
class MessageBroadcastTest : public ::testing::Test
{
protected:
    void SetUp() override { gameobjecttest::SetUpGameObjectClasses(); }
    void TearDown() override
    {
        for (InstanceID id : m_Objects)
        {
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        }
        Events().clear();
    }

    RecorderComponent& Make(const char* name)
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", "RecorderComponent", nullptr);
        m_Objects.push_back(gameObject.GetInstanceID());
        return *static_cast<RecorderComponent*>(gameObject.GetComponentByClassID(RecorderComponent::kClassID));
    }

    static std::vector<std::string> Broadcast()
    {
        Events().clear();
        MessageData data;
        SendMessageToAllActiveGameObjects(kLayersChanged, data);
        // The messages only, not the hooks that receivers' actions set off.
        std::vector<std::string> messages;
        for (const std::string& event : Events())
        {
            if (event.rfind("OnLayersChanged ", 0) == 0)
                messages.push_back(event);
        }
        Events().clear();
        return messages;
    }

    std::vector<InstanceID> m_Objects;
};
} // namespace

TEST_F(MessageBroadcastTest, ActiveGameObjectsHearItInAscendingInstanceIDOrderWithoutThoseGoneMeanwhile)
{
    // Run-time instance IDs count down: the newest game object hears it first.
    struct Case
    {
        const char* name;
        // What the first receiver, "E", does to the others.
        void (*action)(GameObject& b, GameObject& c);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", nullptr,
         {"OnLayersChanged RecorderComponent E", "OnLayersChanged RecorderComponent C",
          "OnLayersChanged RecorderComponent B"}},
        {"destroys C", [](GameObject&, GameObject& c) { DestroyObjectImmediate(&c); },
         {"OnLayersChanged RecorderComponent E", "OnLayersChanged RecorderComponent B"}},
        {"deactivates B", [](GameObject& b, GameObject&) { b.SetActive(false); },
         {"OnLayersChanged RecorderComponent E", "OnLayersChanged RecorderComponent C"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        m_Objects.clear();
        GameObject& b = Make("B").GetGameObject();
        GameObject& cObject = Make("C").GetGameObject();
        Make("D").GetGameObject().SetActive(false);
        RecorderComponent& e = Make("E");
        if (c.action != nullptr)
            e.messageAction = [&, action = c.action] { action(b, cObject); };
        EXPECT_EQ(c.expected, Broadcast());
    }
}

TEST_F(MessageBroadcastTest, ABroadcastToManyGameObjectsReachesEachOnce)
{
    // Far more game objects than temporary memory blocks hold pointers for.
    std::vector<RecorderComponent*> recorders;
    for (int i = 0; i < 3000; ++i)
        recorders.push_back(&Make("Many"));
    const std::vector<std::string> events = Broadcast();
    EXPECT_EQ(recorders.size(), events.size());
    EXPECT_EQ(std::vector<std::string>(recorders.size(), "OnLayersChanged RecorderComponent Many"), events);
}
