#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"

namespace
{
class FakeTime : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return frameTime; }
    double GetFixedTime() const override { return fixedTime; }
    double GetCurTime() const override { return curTime; }
    int GetFrameCount() const override { return frameCount; }

    double frameTime = 0.0;
    double fixedTime = 0.0;
    double curTime = 0.0;
    int frameCount = 0;
};

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// User data is the call's name.
const char* Name(void* userData)
{
    return static_cast<const char*>(userData);
}
void* Data(const char* name)
{
    return const_cast<char*>(name);
}

void RecordCall(Object*, void* userData)
{
    Log().push_back(std::string("call ") + Name(userData));
}

void OtherCall(Object*, void* userData)
{
    Log().push_back(std::string("other ") + Name(userData));
}

void UnusedCall(Object*, void*) {}

void RecordCleanup(void* userData)
{
    Log().push_back(std::string("cleanup ") + Name(userData));
}

class DelayedCallManagerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        objecttest::RegisterTestClasses();
        SetTimeSource(&time);
        Object* produced =
            Object::Produce(ClassID(DelayedCallManager), 0, kMemManager, ObjectCreationMode::Default);
        ASSERT_NE(nullptr, produced);
        SetManagerByIndex(kDelayedCallManager, produced);
        manager = &GetDelayedCallManager();
        object = objecttest::ProduceTestObject();
        Log().clear();
    }
    void TearDown() override
    {
        DestroyManager();
        DestroySingleObject(object);
        SetTimeSource(nullptr);
        Log().clear();
    }

    void DestroyManager()
    {
        if (manager == nullptr)
            return;
        DestroySingleObject(manager);
        manager = nullptr;
    }

    void Schedule(const char* name, float delay, uint32_t mode, float rate = 0.0f,
                  DelayedCallCleanup cleanup = &RecordCleanup, DelayedCallback callback = &RecordCall)
    {
        manager->ScheduleCall(callback, object->GetInstanceID(), delay, Data(name), rate, cleanup, mode);
    }

    std::vector<std::string> RunUpdate(uint32_t mask)
    {
        Log().clear();
        manager->Update(mask);
        std::vector<std::string> log = Log();
        Log().clear();
        return log;
    }

    FakeTime time;
    DelayedCallManager* manager = nullptr;
    Object* object = nullptr;
};

typedef std::vector<std::string> Lines;
// Neither time-base bit: the current time. A mode is also a selector, so a call needs a
// bit that the update's mask shares; bit 4 has no other meaning.
constexpr uint32_t kCurTime = 0x10;
} // namespace

TEST_F(DelayedCallManagerTest, IsTheManagerOfSlotEight)
{
    EXPECT_EQ(ManagerByIndex(8), static_cast<Object*>(manager));
    EXPECT_STREQ("DelayedCallManager", manager->GetName());
    DestroyManager();
    EXPECT_EQ(nullptr, OptionalManagerByIndex(8));
}

TEST_F(DelayedCallManagerTest, RunsOnceWhenItsTimeComes)
{
    time.curTime = 10.0;
    Schedule("a", 1.0f, kCurTime);
    EXPECT_TRUE(RunUpdate(~0u).empty());
    time.curTime = 10.5;
    EXPECT_TRUE(RunUpdate(~0u).empty());
    time.curTime = 11.0;
    EXPECT_EQ((Lines{"call a", "cleanup a"}), RunUpdate(~0u));
    time.curTime = 12.0;
    EXPECT_TRUE(RunUpdate(~0u).empty());
    EXPECT_EQ(0u, manager->GetQueuedCallCount());
}

TEST_F(DelayedCallManagerTest, TimeBaseFollowsTheMode)
{
    struct Case
    {
        uint32_t mode;
        // The current time at which the call (delay 1) becomes due.
        double dueAt;
    };
    // Frame time 5, fixed-step time 3, current time 8.
    const std::vector<Case> cases = {
        {kCurTime, 9.0},
        {DelayedCallManager::kRunWithFrameTime, 6.0},
        {DelayedCallManager::kRunWithFixedTime, 4.0},
        {DelayedCallManager::kRunWithFrameTime | DelayedCallManager::kRunWithFixedTime, 4.0},
        {0x10, 9.0},
    };
    for (const Case& c : cases)
    {
        time.frameTime = 5.0;
        time.fixedTime = 3.0;
        time.curTime = 8.0;
        Schedule("a", 1.0f, c.mode, 0.0f, nullptr);
        time.curTime = c.dueAt - 0.25;
        EXPECT_TRUE(RunUpdate(~0u).empty()) << "mode " << c.mode;
        time.curTime = c.dueAt;
        EXPECT_EQ((Lines{"call a"}), RunUpdate(~0u)) << "mode " << c.mode;
    }
}

TEST_F(DelayedCallManagerTest, MaskSelectsTheCalls)
{
    struct Case
    {
        uint32_t mode;
        uint32_t mask;
        bool runs;
    };
    const std::vector<Case> cases = {
        {0x1, 0x1, true},  {0x1, 0x2, false}, {0x3, 0x2, true},   {0x43, 0x40, true},
        {0x0, ~0u, false}, {0x8, 0x8, true},  {0x10, 0x11, true}, {0x20, 0x1f, false},
    };
    for (const Case& c : cases)
    {
        time.curTime = time.frameTime = time.fixedTime = 0.0;
        Schedule("a", 0.0f, c.mode, 0.0f, nullptr);
        time.frameCount += 1;
        time.curTime = 1.0;
        EXPECT_EQ(c.runs ? Lines{"call a"} : Lines{}, RunUpdate(c.mask)) << c.mode << " " << c.mask;
        manager->CancelCalls(object->GetInstanceID(), &RecordCall, nullptr, nullptr);
    }
}

TEST_F(DelayedCallManagerTest, CallScheduledInsideACallbackWaitsForTheNextUpdate)
{
    static DelayedCallManagerTest* self;
    self = this;
    Schedule("outer", 0.0f, 0x1, 0.0f, nullptr, [](Object*, void*) {
        Log().push_back("outer");
        self->Schedule("inner", 0.0f, 0x1, 0.0f, nullptr);
    });
    EXPECT_EQ((Lines{"outer"}), RunUpdate(0x1));
    // Due, but the next update's mask does not match; the one after does.
    EXPECT_TRUE(RunUpdate(0x2).empty());
    EXPECT_EQ((Lines{"call inner"}), RunUpdate(0x1));
}

TEST_F(DelayedCallManagerTest, FrameBasedCallWaitsForTheNextFrame)
{
    time.frameCount = 7;
    Schedule("a", 0.0f, DelayedCallManager::kWaitForNextFrame, 0.0f, nullptr);
    EXPECT_TRUE(RunUpdate(~0u).empty());
    time.curTime = 3.0;
    EXPECT_TRUE(RunUpdate(~0u).empty());
    time.frameCount = 8;
    EXPECT_EQ((Lines{"call a"}), RunUpdate(~0u));
}

TEST_F(DelayedCallManagerTest, EqualDueTimesRunInScheduleOrder)
{
    time.curTime = 2.0;
    for (const char* name : {"a", "b", "c", "d"})
        Schedule(name, 1.0f, kCurTime, 0.0f, nullptr);
    Schedule("early", 0.5f, kCurTime, 0.0f, nullptr);
    time.curTime = 3.0;
    EXPECT_EQ((Lines{"call early", "call a", "call b", "call c", "call d"}), RunUpdate(~0u));
}

TEST_F(DelayedCallManagerTest, RepeatingCallCatchesUpOneRunPerUpdate)
{
    time.curTime = 0.0;
    Schedule("a", 0.0f, 0x1, 0.1f);
    time.curTime = 0.35;
    // Due at 0, 0.1, 0.2 and 0.3 before the clock moves on: one run per update.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((Lines{"call a"}), RunUpdate(0x1)) << i;
    EXPECT_TRUE(RunUpdate(0x1).empty());
    time.curTime = 0.41;
    EXPECT_EQ((Lines{"call a"}), RunUpdate(0x1));
    EXPECT_EQ(1u, manager->GetQueuedCallCount());
    // A repeating call's cleanup runs when it is removed without running.
    manager->CancelCalls(object->GetInstanceID(), &RecordCall, nullptr, nullptr);
    EXPECT_EQ((Lines{"cleanup a"}), Log());
}

TEST_F(DelayedCallManagerTest, RepeatingCopyRunsAgainOnlyWhenItLandsAheadOfTheWalk)
{
    // "a" repeats every 0.1 from 0, "b" is a one-shot; the updates run at 0.25.
    struct Case
    {
        float bDelay;
        Lines first;
        Lines second;
    };
    const std::vector<Case> cases = {
        // The copy (0.1) lands before b, behind the walk: it waits for the next update.
        {0.15f, {"call a", "call b"}, {"call a"}},
        // The copy lands after b and is still due: it runs again in the same update.
        {0.05f, {"call a", "call b", "call a"}, {"call a"}},
    };
    for (const Case& c : cases)
    {
        time.curTime = 0.0;
        Schedule("a", 0.0f, kCurTime, 0.1f, nullptr);
        Schedule("b", c.bDelay, kCurTime, 0.0f, nullptr);
        time.curTime = 0.25;
        EXPECT_EQ(c.first, RunUpdate(~0u)) << c.bDelay;
        EXPECT_EQ(c.second, RunUpdate(~0u)) << c.bDelay;
        manager->CancelCalls(object->GetInstanceID(), &RecordCall, nullptr, nullptr);
    }
}

TEST_F(DelayedCallManagerTest, RepeatingFrameBasedCallRunsOncePerFrame)
{
    Schedule("a", 0.0f, DelayedCallManager::kWaitForNextFrame, 0.01f, nullptr);
    time.curTime = 1.0;
    time.frameCount = 1;
    EXPECT_EQ((Lines{"call a"}), RunUpdate(~0u));
    EXPECT_TRUE(RunUpdate(~0u).empty());
    time.frameCount = 2;
    EXPECT_EQ((Lines{"call a"}), RunUpdate(~0u));
}

TEST_F(DelayedCallManagerTest, CancellingTheNextCallFromACallback)
{
    static DelayedCallManagerTest* self;
    self = this;
    Schedule("first", 0.0f, kCurTime, 0.0f, nullptr, [](Object* target, void*) {
        Log().push_back("first");
        self->manager->CancelCalls(target->GetInstanceID(), &OtherCall, nullptr, nullptr);
    });
    Schedule("second", 0.0f, kCurTime, 0.0f, &RecordCleanup, &OtherCall);
    Schedule("third", 0.0f, kCurTime, 0.0f, nullptr);
    EXPECT_EQ((Lines{"first", "cleanup second", "call third"}), RunUpdate(~0u));
    EXPECT_EQ(0u, manager->GetQueuedCallCount());
}

TEST_F(DelayedCallManagerTest, CancelByObjectFunctionAndPredicate)
{
    Object* other = objecttest::ProduceTestObject();
    Schedule("mine", 1.0f, kCurTime);
    Schedule("keep", 1.0f, kCurTime);
    Schedule("otherFunction", 1.0f, kCurTime, 0.0f, &RecordCleanup, &OtherCall);
    manager->ScheduleCall(&RecordCall, other->GetInstanceID(), 1.0f, Data("otherObject"), 0.0f, &RecordCleanup, kCurTime);

    // A predicate that answers anything but 1 keeps the call.
    manager->CancelCalls(object->GetInstanceID(), &RecordCall,
                         [](void* userData, void*) { return std::string(Name(userData)) == "mine" ? 1 : 2; },
                         nullptr);
    EXPECT_EQ((Lines{"cleanup mine"}), Log());
    Log().clear();
    // Nothing matches: nothing happens.
    manager->CancelCalls(0, &RecordCall, nullptr, nullptr);
    manager->CancelCalls(object->GetInstanceID(), &UnusedCall, nullptr, nullptr);
    EXPECT_TRUE(Log().empty());

    manager->CancelCallsOfEither(object->GetInstanceID(), &RecordCall, &OtherCall);
    EXPECT_EQ((Lines{"cleanup keep", "cleanup otherFunction"}), Log());
    time.curTime = 5.0;
    EXPECT_EQ((Lines{"call otherObject", "cleanup otherObject"}), RunUpdate(~0u));
    DestroySingleObject(other);
}

TEST_F(DelayedCallManagerTest, DeadObjectGetsOnlyItsCleanup)
{
    Object* doomed = objecttest::ProduceTestObject();
    manager->ScheduleCall(&RecordCall, doomed->GetInstanceID(), 1.0f, Data("a"), 0.0f, &RecordCleanup, kCurTime);
    manager->ScheduleCall(&RecordCall, doomed->GetInstanceID(), 1.0f, Data("r"), 0.5f, &RecordCleanup, kCurTime);
    DestroySingleObject(doomed);
    time.curTime = 0.5;
    EXPECT_TRUE(RunUpdate(~0u).empty());
    time.curTime = 1.0;
    EXPECT_EQ((Lines{"cleanup a", "cleanup r"}), RunUpdate(~0u));
    EXPECT_EQ(0u, manager->GetQueuedCallCount());
}

TEST_F(DelayedCallManagerTest, DestroyModeCallWaitsForItsTime)
{
    // The mode of delayed destruction: frame and fixed-step time, and run at shutdown.
    time.frameTime = 2.0;
    time.fixedTime = 1.9;
    Schedule("destroy", 1.0f, DelayedCallManager::kDestroyObjectMode, 0.0f, nullptr);
    time.curTime = 2.8;
    EXPECT_TRUE(RunUpdate(0x43).empty());
    time.curTime = 2.9;
    EXPECT_EQ((Lines{"call destroy"}), RunUpdate(0x2));
}

TEST_F(DelayedCallManagerTest, ManagerDestructionRunsMarkedCallsOfLiveObjectsAndEveryCleanup)
{
    Object* doomed = objecttest::ProduceTestObject();
    Schedule("marked", 1.0f, 0x40);
    Schedule("plain", 2.0f, 0x1);
    manager->ScheduleCall(&RecordCall, doomed->GetInstanceID(), 0.5f, Data("markedDead"), 0.0f, &RecordCleanup,
                          0x40);
    DestroySingleObject(doomed);
    Log().clear();
    DestroyManager();
    EXPECT_EQ((Lines{"call marked", "cleanup markedDead", "cleanup marked", "cleanup plain"}), Log());
}

TEST_F(DelayedCallManagerTest, ManyCallsRunInOneUpdate)
{
    for (int i = 0; i < 1000; ++i)
        Schedule("n", float(i), kCurTime, 0.0f, nullptr);
    EXPECT_EQ(1000u, manager->GetQueuedCallCount());
    time.curTime = 2000.0;
    manager->Update(~0u);
    EXPECT_EQ(0u, manager->GetQueuedCallCount());
}
