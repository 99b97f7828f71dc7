#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "EffectsSceneTestSupport.h"
#include "Game/Effects/EventDispatcher.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"

using Game::CEvent;
using Game::DataEventHandlerFunction;
using Game::EventDispatcherBase;
using Game::EventHandlerFunction;

namespace
{
std::vector<std::string>* gCalls = nullptr;

// A listener object; its calls go to the shared log under its name.
struct Listener
{
    std::string name;
    bool stop = false;
    bool stopImmediately = false;
    EventDispatcherBase* dispatcher = nullptr;
    bool removeSelf = false;

    void Plain()
    {
        gCalls->push_back(name + " plain");
        if (removeSelf)
            dispatcher->removeEventListener(1, EventHandlerFunction::Of<&Listener::Plain>(this));
    }
    void Data(CEvent& event)
    {
        gCalls->push_back(name + " data " + std::to_string(event.get_id()) + " " + std::string(event.get_name().View()));
        if (stop)
            event.stopPropagation();
        if (stopImmediately)
            event.stopImmediatePropagation();
    }
    EventHandlerFunction PlainOf() { return EventHandlerFunction::Of<&Listener::Plain>(this); }
    DataEventHandlerFunction DataOf() { return DataEventHandlerFunction::Of<&Listener::Data>(this); }
};

class EventDispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    std::vector<std::string> calls;
    EventDispatcherBase dispatcher;
};

TEST_F(EventDispatcherTest, AListenerAddedTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    Listener a{"a"};
    dispatcher.addEventListener(7, a.PlainOf());
    dispatcher.addEventListener(7, a.PlainOf());
    dispatcher.dispatchEvent(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a plain", "a plain"}));
    calls.clear();
    dispatcher.removeEventListener(7, a.PlainOf());
    dispatcher.dispatch(7);
    EXPECT_EQ(calls, std::vector<std::string>{"a plain"});
    dispatcher.removeEventListener(7, a.PlainOf());
    EXPECT_EQ(dispatcher.listners.count(7), 0u) << "an emptied number leaves the table";
    dispatcher.dispatchEvent(7);
    dispatcher.dispatchEvent(8);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventDispatcherTest, DataListenersComeFirstAndStopSparesListenersOfTheSameObject)
{
    Listener a{"a"}, b{"b"};
    a.stop = true;
    dispatcher.addEventListener(3, a.DataOf());
    dispatcher.addEventListener(3, b.DataOf());
    dispatcher.addEventListener(3, a.PlainOf());
    dispatcher.addEventListener(3, b.PlainOf());
    dispatcher.dispatchEvent(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a data 3 ", "a plain"}));

    calls.clear();
    a.stop = false;
    a.stopImmediately = true;
    dispatcher.dispatchEvent(3);
    EXPECT_EQ(calls, std::vector<std::string>{"a data 3 "}) << "an immediate stop ends everything after it";
}

TEST_F(EventDispatcherTest, NamesAreKeyedByTheirStringHash)
{
    Listener a{"a"}, b{"b"};
    dispatcher.addEventListener(ScriptString("X"), a.DataOf());
    dispatcher.addEventListener(ScriptString("X").GetHashCode(), b.DataOf());
    dispatcher.dispatchEvent(ScriptString("X"));
    const std::string key = std::to_string(ScriptString("X").GetHashCode());
    EXPECT_EQ(calls, (std::vector<std::string>{"a data " + key + " X", "b data " + key + " X"}));
    EXPECT_THROW(dispatcher.dispatchEvent(ScriptString()), ArgumentNullException);
}

TEST_F(EventDispatcherTest, ChangesDuringDeliveryWaitForTheNextDispatch)
{
    Listener a{"a"}, b{"b"};
    a.dispatcher = &dispatcher;
    a.removeSelf = true;
    dispatcher.addEventListener(1, a.PlainOf());
    dispatcher.addEventListener(1, b.PlainOf());
    dispatcher.dispatchEvent(1);
    dispatcher.dispatchEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a plain", "b plain", "b plain"}));
    dispatcher.OnDestroy();
    dispatcher.dispatchEvent(1);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventDispatcherTest, ANullListenerEndsTheDispatchAfterTheOnesBeforeIt)
{
    Listener a{"a"}, b{"b"};
    dispatcher.addEventListener(2, a.PlainOf());
    dispatcher.addEventListener(2, EventHandlerFunction());
    dispatcher.addEventListener(2, b.PlainOf());
    EXPECT_THROW(dispatcher.dispatchEvent(2), NullReferenceException);
    EXPECT_EQ(calls, std::vector<std::string>{"a plain"});
}

class EventDispatcherComponentTest : public effectstest::EffectsSceneTest
{
protected:
    void SetUp() override
    {
        EffectsSceneTest::SetUp();
        gCalls = &calls;
    }
    void TearDown() override
    {
        gCalls = nullptr;
        EffectsSceneTest::TearDown();
    }
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherComponentTest, TheComponentDropsItsListenersWhenItsObjectIsDestroyed)
{
    Ref<Game::EventDispatcher> dispatcher = New("Events")->AddComponent<Game::EventDispatcher>();
    Listener a{"a"};
    dispatcher->addEventListener(4, a.PlainOf());
    dispatcher->addEventListener(4, a.DataOf());
    dispatcher->dispatchEvent(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"a data 4 ", "a plain"}));
    OrvexEngine::Object::DestroyImmediate(dispatcher->get_gameObject());
    EXPECT_TRUE(dispatcher->listners.empty());
    EXPECT_TRUE(dispatcher->dataListners.empty());
}
} // namespace
