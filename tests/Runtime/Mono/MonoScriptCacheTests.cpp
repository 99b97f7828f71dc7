#include <gtest/gtest.h>
#include <thread>
#include "Runtime/Mono/MonoScriptCache.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/TestSupport/LogCapture.h"

using scripttest::ScriptHostTest;

namespace
{
class ScriptCacheTest : public ScriptHostTest
{
protected:
    // A cache that nothing else holds, built now.
    MonoScriptCache* Build(ManagedClass klass)
    {
        MonoScriptCache* cache = CreateScriptCache(klass, false, nullptr);
        cache->Retain();
        m_Caches.push_back(cache);
        return cache;
    }
    void TearDown() override
    {
        for (MonoScriptCache* cache : m_Caches)
            cache->Release();
        m_Caches.clear();
        ScriptHostTest::TearDown();
    }

private:
    std::vector<MonoScriptCache*> m_Caches;
};
} // namespace

TEST_F(ScriptCacheTest, ValidationMessagesNameTheClassAndTheMethod)
{
    struct Case
    {
        ManagedClass klass;
        const char* message;
        int emptySlot;
    };
    const Case cases[] = {
        {Game::UpdateWithParameter::StaticClass(), "Script error (UpdateWithParameter): Update() can not take parameters.",
         kSlotUpdate},
        {Game::CoroutineUpdate::StaticClass(), "Script error (CoroutineUpdate): Update() can not be a coroutine.",
         kSlotUpdate},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        LogCapture capture;
        MonoScriptCache* cache = Build(c.klass);
        ASSERT_EQ(capture.messages.size(), 1u) << ::testing::PrintToString(capture.messages);
        EXPECT_EQ(capture.messages[0], c.message);
        EXPECT_EQ(capture.modes[0], 2052);
        EXPECT_EQ(cache->GetMethod(c.emptySlot), nullptr);
    }
}

TEST_F(ScriptCacheTest, AStartCoroutineFillsOnlyTheCoroutineSlotWithoutAMessage)
{
    LogCapture capture;
    MonoScriptCache* cache = Build(Game::CoroutineUpdate::StaticClass());
    EXPECT_NE(cache->GetMethod(kSlotStart), nullptr);
    EXPECT_EQ(cache->GetMethod(kSlotStartPlain), nullptr);
    for (const std::string& message : capture.messages)
        EXPECT_EQ(message.find("Start"), std::string::npos) << message;
}

TEST_F(ScriptCacheTest, ADerivedMethodHidesTheBaseOneAndABaseMethodIsStillFound)
{
    MonoScriptCache* derived = Build(Game::DerivedOverridingUpdate::StaticClass());
    MonoScriptCache* inherits = Build(Game::DerivedWithoutUpdate::StaticClass());
    MonoScriptCache* base = Build(Game::BaseWithPrivateUpdate::StaticClass());
    ASSERT_NE(derived->GetMethod(kSlotUpdate), nullptr);
    EXPECT_NE(derived->GetMethod(kSlotUpdate), base->GetMethod(kSlotUpdate));
    EXPECT_EQ(inherits->GetMethod(kSlotUpdate), base->GetMethod(kSlotUpdate));
}

TEST_F(ScriptCacheTest, KindsOfClassesThatCannotBeScripts)
{
    struct Case
    {
        ManagedClass klass;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {nullptr, kScriptKindScriptMissing, "The referenced script on this Behaviour is missing!"},
        {Game::AbstractScript::StaticClass(), kScriptKindAbstract,
         "The class named 'Game.AbstractScript' is abstract. The script class can't be abstract!"},
        {Game::NotAScript::StaticClass(), kScriptKindNotScriptDerived,
         "The class named 'Game.NotAScript' is not derived from MonoBehaviour or ScriptableObject!"},
        {Game::LifecycleProbe::StaticClass(), kScriptKindBehaviour, ""},
    };
    for (const Case& c : cases)
    {
        MonoScriptCache* cache = Build(c.klass);
        EXPECT_EQ(cache->GetScriptKind(), c.kind);
        std::string text;
        const std::string name = c.klass != nullptr ? std::string("Game.") + ManagedClassGetName(c.klass) : "";
        DescribeScriptKindError(text, cache->GetScriptKind(), name);
        EXPECT_EQ(text, c.text);
    }
    std::string unknown;
    DescribeScriptKindError(unknown, kScriptKindClassMissing, "");
    EXPECT_EQ(unknown, "The class named 'Unknown' does not exist!");
}

TEST_F(ScriptCacheTest, OneCachePerClassSharedAndRebuiltAfterItsLastUser)
{
    MonoScriptCache* first = CreateScriptCache(Game::LifecycleProbe::StaticClass(), false, nullptr);
    first->Retain();
    MonoScriptCache* second = CreateScriptCache(Game::LifecycleProbe::StaticClass(), false, nullptr);
    EXPECT_EQ(first, second);
    second->Retain();
    EXPECT_EQ(first->GetReferenceCount(), 3);
    first->Release();
    second->Release();
    // The registry let it go with its last user: the next user rebuilds it, repeating messages.
    LogCapture capture;
    MonoScriptCache* again = Build(Game::UpdateWithParameter::StaticClass());
    EXPECT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(again->GetReferenceCount(), 2);
}

TEST_F(ScriptCacheTest, ClassKeysDifferByImageNamespaceAndName)
{
    std::string key;
    ScriptClassKey(key, Game::LifecycleProbe::StaticClass());
    EXPECT_EQ(key, "Game.dll:Game:LifecycleProbe");
}

// A loading thread binds scripts while the main thread drops caches: both share one registry.
TEST_F(ScriptCacheTest, CachesTakenAndDroppedOnTwoThreadsStayOnePerClass)
{
    ManagedClass klass = Game::LifecycleProbe::StaticClass();
    auto churn = [klass] {
        for (int i = 0; i < 2000; ++i)
        {
            MonoScriptCache* cache = AcquireScriptCache(klass, false, nullptr);
            if (cache->GetClass() != klass)
                ADD_FAILURE() << "a cache of another class";
            cache->Release();
        }
    };
    auto churnOnTwoThreads = [&churn] {
        std::thread loader(churn);
        churn();
        loader.join();
    };
    // Nothing holds it: the registry drops and rebuilds it all the time, and keeps nothing.
    churnOnTwoThreads();
    MonoScriptCache* held = AcquireScriptCache(klass, false, nullptr);
    EXPECT_EQ(held->GetReferenceCount(), 2) << "only the registry and this taker";
    // Held throughout: every taker shares it.
    churnOnTwoThreads();
    EXPECT_EQ(held->GetReferenceCount(), 2);
    EXPECT_EQ(AcquireScriptCache(klass, false, nullptr), held);
    held->Release();
    held->Release();
}
