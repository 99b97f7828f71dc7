#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "ScriptAPI/Events.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace Game
{
// A game's events, as game code declares them.
class EventsTestScored : public OrvexEngine::Events::OrvexEvent<int32_t>
{
    ORVEX_SCRIPT_CLASS_BODY(EventsTestScored)
};
class EventsTestPlain : public OrvexEngine::Events::OrvexEvent<>
{
    ORVEX_SCRIPT_CLASS_BODY(EventsTestPlain)
};

ORVEX_SCRIPT_CLASS(EventsTestScored, "Game.dll", "Game", "EventsTestScored", OrvexEngine::Events::OrvexEvent1,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
}
ORVEX_SCRIPT_CLASS(EventsTestPlain, "Game.dll", "Game", "EventsTestPlain", OrvexEngine::Events::OrvexEvent0,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
}
} // namespace Game

namespace EventsTestsFile
{
namespace
{
using namespace OrvexEngine::Events;

class EventsTest : public scripttest::ScriptHostTest
{
};
} // namespace

TEST_F(EventsTest, NewCallsAndGroupsStartEmptyAndRuntimeOnly)
{
    Ref<PersistentCall> call = NewScriptObject<PersistentCall>();
    ASSERT_TRUE(call->m_Arguments);
    EXPECT_TRUE(call->m_Arguments->m_ObjectArgumentAssemblyTypeName.IsNull());
    EXPECT_EQ(call->m_CallState, OrvexEventCallState::RuntimeOnly);
    EXPECT_EQ(NewScriptObject<PersistentCallGroup>()->m_Calls.Count(), 0);
    Ref<InvokableCallList> list = NewScriptObject<InvokableCallList>();
    EXPECT_EQ(list->m_PersistentCalls.Count() + list->m_RuntimeCalls.Count() + list->m_ExecutingCalls.Count(), 0);
    EXPECT_EQ(int32_t(OrvexEventCallState::EditorAndRuntime), 1);
}

TEST_F(EventsTest, TidyingDropsVersionCultureAndKeyToken)
{
    struct Row
    {
        const char* stored;
        const char* tidy;
    };
    const Row rows[] = {
        {"Game.Ball, Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null", "Game.Ball, Game"},
        {"OrvexEngine.Object, OrvexEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=9f1b2c",
         "OrvexEngine.Object, OrvexEngine"},
        {"Game.Ball, Game", "Game.Ball, Game"},
        {"", ""},
    };
    for (const Row& row : rows)
    {
        Ref<ArgumentCache> cache = NewScriptObject<ArgumentCache>();
        cache->m_ObjectArgumentAssemblyTypeName = row.stored;
        cache->OnAfterDeserialize();
        EXPECT_EQ(cache->m_ObjectArgumentAssemblyTypeName, row.tidy) << row.stored;
    }
    Ref<ArgumentCache> none = NewScriptObject<ArgumentCache>();
    none->OnBeforeSerialize();
    EXPECT_TRUE(none->m_ObjectArgumentAssemblyTypeName.IsNull());
}

TEST_F(EventsTest, EventsHaveOneInvokeSlotPerTypeArgument)
{
    EXPECT_EQ(NewScriptObject<Game::EventsTestScored>()->m_InvokeArray.Length(), 1);
    EXPECT_EQ(NewScriptObject<Game::EventsTestPlain>()->m_InvokeArray.Length(), 0);
    EXPECT_EQ(NewScriptObject<OrvexEvent2>()->m_InvokeArray.Length(), 2);
    EXPECT_EQ(NewScriptObject<OrvexEvent4>()->m_InvokeArray.Length(), 4);
    EXPECT_STREQ(OrvexEvent1::StaticClass()->GetName(), "OrvexEvent`1");
    EXPECT_EQ(Game::EventsTestScored::StaticClass()->GetParent()->GetParent(), OrvexEventBase::StaticClass());
}

TEST_F(EventsTest, ReadingAnEventDirtiesItsCallsAndNamesItsClass)
{
    Ref<Game::EventsTestPlain> event = NewScriptObject<Game::EventsTestPlain>();
    EXPECT_TRUE(event->m_CallsDirty);
    event->m_Calls->m_PersistentCalls.GetObject()->AppendDefault();
    event->m_CallsDirty = false;
    event->m_TypeName = "Stale.Name, Old";
    event->OnAfterDeserialize();
    EXPECT_TRUE(event->m_CallsDirty);
    EXPECT_EQ(event->m_Calls->m_PersistentCalls.Count(), 0);
    EXPECT_EQ(event->m_TypeName, "Game.EventsTestPlain, Game");
    EXPECT_EQ(event->ToString(), "Game.EventsTestPlain Game.EventsTestPlain");

    Ref<Game::EventsTestScored> fresh = NewScriptObject<Game::EventsTestScored>();
    fresh->OnBeforeSerialize();
    EXPECT_EQ(fresh->m_TypeName, "Game.EventsTestScored, Game");
}

TEST_F(EventsTest, TheSerializerReachesTheHooksThroughTheInterface)
{
    ScriptingClass* receiver = OrvexEngine::ISerializationCallbackReceiver::StaticClass();
    EXPECT_TRUE(Game::EventsTestPlain::StaticClass()->IsSubclassOf(receiver));
    EXPECT_TRUE(ArgumentCache::StaticClass()->IsSubclassOf(receiver));
    Ref<Game::EventsTestPlain> event = NewScriptObject<Game::EventsTestPlain>();
    ScriptingMethod* hook = receiver->FindMethod("OnAfterDeserialize", 0);
    ASSERT_NE(hook, nullptr);
    hook->Invoke(event.Get(), nullptr);
    EXPECT_EQ(event->m_TypeName, "Game.EventsTestPlain, Game");
}

TEST_F(EventsTest, TidyingRemovesWhatTheRegularExpressionsWould)
{
    // Random names built from the characters the patterns care about, against the class
    // library's replace (std::regex, ECMAScript), in the same order.
    const std::regex version(", Version=\\d+.\\d+.\\d+.\\d+");
    const std::regex culture(", Culture=\\w+");
    const std::regex token(", PublicKeyToken=\\w+");
    const char* pieces[] = {", Version=", ", Culture=", ", PublicKeyToken=", "1", "23", ".", "a", "_", " ", "\n", ","};
    std::mt19937 random(20261217);
    for (int round = 0; round < 3000; ++round)
    {
        std::string name;
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i)
            name += pieces[random() % std::size(pieces)];
        std::string expected = std::regex_replace(name, version, "");
        expected = std::regex_replace(expected, culture, "");
        expected = std::regex_replace(expected, token, "");
        ASSERT_EQ(TidiedAssemblyTypeName(name), expected) << name;
    }
    // A long stored name costs linear time and no deep recursion.
    const std::string huge = "T, Version=" + std::string(200000, '7') + ", Culture=" + std::string(200000, 'x');
    EXPECT_EQ(TidiedAssemblyTypeName(huge), "T");
}
} // namespace EventsTestsFile
