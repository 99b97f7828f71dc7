#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "FakePlayerScripting.h"
#include "PlayerTestSupport.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/MessageQueue.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/TestSupport/ConsoleCapture.h"

using playertest::RecordingBehaviour;
using playertest::ScriptedClockScope;

namespace
{
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Every hook with its name; each test hook records the name.
typedef PlayerLoopCallback PlayerLoopCallbacks::*HookMember;
const std::pair<HookMember, const char*> kHooks[] = {
    {&PlayerLoopCallbacks::BeforeBehaviourUpdate, "BeforeBehaviourUpdate"},
    {&PlayerLoopCallbacks::AfterBehaviourUpdate, "AfterBehaviourUpdate"},
    {&PlayerLoopCallbacks::AnimatorFixedUpdateFinish, "AnimatorFixedUpdateFinish"},
    {&PlayerLoopCallbacks::AnimatorUpdateFinish, "AnimatorUpdateFinish"},
    {&PlayerLoopCallbacks::AnimatorUpdate, "AnimatorUpdate"},
    {&PlayerLoopCallbacks::AnimatorFixedUpdate, "AnimatorFixedUpdate"},
    {&PlayerLoopCallbacks::PhysicsFixedUpdate, "PhysicsFixedUpdate"},
    {&PlayerLoopCallbacks::PhysicsFrameUpdate, "PhysicsFrameUpdate"},
    {&PlayerLoopCallbacks::TimeStoppedUpdate, "TimeStoppedUpdate"},
    {&PlayerLoopCallbacks::ClothUpdate, "ClothUpdate"},
    {&PlayerLoopCallbacks::FirstFixedStep, "FirstFixedStep"},
    {&PlayerLoopCallbacks::Physics2DFrameUpdate, "Physics2DFrameUpdate"},
    {&PlayerLoopCallbacks::Physics2DFixedUpdate, "Physics2DFixedUpdate"},
    {&PlayerLoopCallbacks::AnimationUpdate, "AnimationUpdate"},
    {&PlayerLoopCallbacks::CanvasRenderMode2, "CanvasRenderMode2"},
    {&PlayerLoopCallbacks::CanvasRenderMode1, "CanvasRenderMode1"},
    {&PlayerLoopCallbacks::CanvasRenderOverlay, "CanvasRenderOverlay"},
    {&PlayerLoopCallbacks::CanvasUpdateAll, "CanvasUpdateAll"},
    {&PlayerLoopCallbacks::CanvasPrepareMode1, "CanvasPrepareMode1"},
    {&PlayerLoopCallbacks::WillRenderCanvases, "WillRenderCanvases"},
    {&PlayerLoopCallbacks::FrameStart, "FrameStart"},
    {&PlayerLoopCallbacks::EarlyFrameStart, "EarlyFrameStart"},
    {&PlayerLoopCallbacks::TextCacheCleanup, "TextCacheCleanup"},
    {&PlayerLoopCallbacks::ParticlesUpdate, "ParticlesUpdate"},
    {&PlayerLoopCallbacks::ParticlesFinishUpdate, "ParticlesFinishUpdate"},
    {&PlayerLoopCallbacks::AfterAudioUpdate, "AfterAudioUpdate"},
    {&PlayerLoopCallbacks::WindUpdate, "WindUpdate"},
    {&PlayerLoopCallbacks::GIUpdate, "GIUpdate"},
    {&PlayerLoopCallbacks::WebServicesUpdate, "WebServicesUpdate"},
    {&PlayerLoopCallbacks::AfterLateUpdate, "AfterLateUpdate"},
    {&PlayerLoopCallbacks::FrameBegin, "FrameBegin"},
    {&PlayerLoopCallbacks::LateUpdateEnd, "LateUpdateEnd"},
    {&PlayerLoopCallbacks::EndOfFrame, "EndOfFrame"},
    {&PlayerLoopCallbacks::DoGUIEvents, "DoGUIEvents"},
    {&PlayerLoopCallbacks::RepaintGUI, "RepaintGUI"},
    {&PlayerLoopCallbacks::ClearGUIEvents, "ClearGUIEvents"},
};
constexpr size_t kHookCount = std::size(kHooks);
// Besides the hooks, the one query: whether the GUI used the mouse this frame.
static_assert(kHookCount * sizeof(PlayerLoopCallback) + sizeof(PlayerLoopCallbacks::GUIMouseUsed) ==
                  sizeof(PlayerLoopCallbacks),
              "every hook is listed");

template <size_t I> void RecordHook()
{
    Log().push_back(kHooks[I].second);
}

template <size_t... I>
constexpr std::array<PlayerLoopCallback, kHookCount> MakeRecorders(std::index_sequence<I...>)
{
    return {&RecordHook<I>...};
}
const std::array<PlayerLoopCallback, kHookCount> kRecorders =
    MakeRecorders(std::make_index_sequence<kHookCount>());

void InstallRecordingHooks()
{
    for (size_t i = 0; i < kHookCount; ++i)
        GetPlayerLoopCallbacks().*(kHooks[i].first) = kRecorders[i];
}

// Stands for a module that replaces a hook with its own operation.
void SetHook(const char* name, PlayerLoopCallback function)
{
    for (const auto& hook : kHooks)
        if (std::string(hook.second) == name)
            GetPlayerLoopCallbacks().*(hook.first) = function;
}

void ClearHooks()
{
    GetPlayerLoopCallbacks() = PlayerLoopCallbacks();
}

const char* Name(void* userData)
{
    return static_cast<const char*>(userData);
}

void RecordDelayedCall(Object*, void* userData)
{
    Log().push_back(std::string("delayed ") + Name(userData));
}

class RecordingObserver : public PlayerLoopObserver
{
public:
    void OnPlayerLoopPoint() override { Log().push_back("observer"); }
};

class PlayerLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        playertest::RegisterPlayerClasses();
        ClearHooks();
        time = &playertest::CreateTimeManager();
        time->AfterLoad(AfterLoadMode::Default);
        time->ResetClocks(TimeManager::kResetPlaying);
        input = &playertest::CreateInputManager();
        delayed = &playertest::CreateDelayedCallManager();
        Log().clear();
    }
    void TearDown() override
    {
        ClearHooks();
        for (RecordingBehaviour* behaviour : m_Behaviours)
            RecordingBehaviour::Destroy(behaviour);
        playertest::DestroyManager(kDelayedCallManager);
        playertest::DestroyManager(kInputManager);
        playertest::DestroyManager(kTimeManager);
        playertest::DestroyManager(kBuildSettings);
        SetPlayerPause(kPlayerRunning);
        Log().clear();
    }

    RecordingBehaviour& AddBehaviour(const std::string& label, int lists)
    {
        m_Behaviours.push_back(RecordingBehaviour::Create(label, lists, &Log()));
        return *m_Behaviours.back();
    }

    // Scheduled now on behalf of the time manager (a live object).
    void Schedule(const char* name, uint32_t mode)
    {
        delayed->ScheduleCall(&RecordDelayedCall, time->GetInstanceID(), 0.0f, const_cast<char*>(name), 0.0f,
                              nullptr, mode);
    }

    // Runs frames until the next one will advance by real time.
    void WarmUp()
    {
        PlayerLoop(false, true, nullptr);
        clock.Advance(0.02);
        PlayerLoop(false, true, nullptr);
        Log().clear();
    }

    std::vector<std::string> RunFrame(bool batch = false, bool render = true,
                                      PlayerLoopObserver* observer = nullptr)
    {
        Log().clear();
        PlayerLoop(batch, render, observer);
        std::vector<std::string> log = Log();
        Log().clear();
        return log;
    }

    ScriptedClockScope clock{50.0};
    TimeManager* time = nullptr;
    InputManager* input = nullptr;
    DelayedCallManager* delayed = nullptr;

private:
    std::vector<RecordingBehaviour*> m_Behaviours;
};

const std::vector<std::string> kFirstFixedStep = {
    "FirstFixedStep",     "FixedUpdate b",        "AnimatorFixedUpdate",       "AnimationUpdate",
    "PhysicsFixedUpdate", "Physics2DFixedUpdate", "AnimatorFixedUpdateFinish", "delayed fixed",
};
const std::vector<std::string> kLaterFixedStep = {
    "FixedUpdate b",      "AnimatorFixedUpdate",  "AnimationUpdate",
    "PhysicsFixedUpdate", "Physics2DFixedUpdate", "AnimatorFixedUpdateFinish",
};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

DelayedCallManager* gDelayedForLateUpdate = nullptr;
InstanceID gObjectForLateUpdate = 0;

void ScheduleCoroutineStepFromLateUpdate(RecordingBehaviour&)
{
    gDelayedForLateUpdate->ScheduleCall(&RecordDelayedCall, gObjectForLateUpdate, 0.0f,
                                        const_cast<char*>("from LateUpdate"), 0.0f, nullptr, 2);
}
} // namespace

TEST_F(PlayerLoopTest, OrderOfOneFrame)
{
    WarmUp();
    InstallRecordingHooks();
    AddBehaviour("b", RecordingBehaviour::kUpdateList | RecordingBehaviour::kFixedList |
                          RecordingBehaviour::kLateList)
        .onLateUpdate = &ScheduleCoroutineStepFromLateUpdate;
    AddBehaviour("u", RecordingBehaviour::kUpdateManagerList);
    gDelayedForLateUpdate = delayed;
    gObjectForLateUpdate = time->GetInstanceID();
    Schedule("start", 4);
    Schedule("fixed", 1);
    Schedule("coroutine", 2);
    Schedule("end", 32);

    // 0.05 s past a fixed clock that stands with the frame clock: two fixed steps.
    clock.Advance(0.05);
    RecordingObserver observer;
    const std::vector<std::string> expected = Concat({
        {"EarlyFrameStart", "FrameStart", "FrameBegin", "WebServicesUpdate", "TextCacheCleanup",
         "CanvasUpdateAll", "delayed start"},
        {"FirstFixedStep"},
        kLaterFixedStep,
        {"delayed fixed"},
        kLaterFixedStep,
        {"PhysicsFrameUpdate",
         "Physics2DFrameUpdate",
         "DoGUIEvents",
         "BeforeBehaviourUpdate",
         "WindUpdate",
         "Update b",
         "delayed coroutine",
         "AfterBehaviourUpdate",
         "AnimatorUpdate",
         "AnimationUpdate",
         "AnimatorUpdateFinish",
         "ParticlesUpdate",
         "LateUpdate b",
         "AfterLateUpdate",
         "LateUpdateEnd",
         "delayed from LateUpdate",
         "AfterAudioUpdate",
         "ClothUpdate",
         "ParticlesFinishUpdate",
         "GIUpdate",
         "observer",
         "UpdateManager u",
         "observer",
         "CanvasPrepareMode1",
         "WillRenderCanvases",
         "CanvasRenderMode2",
         "CanvasRenderMode1",
         "CanvasRenderOverlay",
         "RepaintGUI",
         "delayed end",
         "EndOfFrame",
         "ClearGUIEvents"},
    });
    EXPECT_EQ(expected, RunFrame(false, true, &observer));
    EXPECT_EQ(0u, delayed->GetQueuedCallCount());

    // FirstFixedStep runs before the first step of every frame that has one.
    clock.Advance(0.02);
    const std::vector<std::string> next = RunFrame();
    const std::vector<std::string> firstStep(kFirstFixedStep.begin(), kFirstFixedStep.end() - 1);
    ASSERT_GE(next.size(), 7u + firstStep.size());
    EXPECT_EQ(firstStep,
              std::vector<std::string>(next.begin() + 6, next.begin() + 6 + long(firstStep.size())));
}

TEST_F(PlayerLoopTest, ScriptMouseEventsRunAfterTheFramePhysicsAndBeforeUpdate)
{
    WarmUp();
    InstallRecordingHooks();
    AddBehaviour("b", RecordingBehaviour::kUpdateList);
    playertest::FakePlayerScripting scripting;
    scripting.onMessage = [](const std::string& target, const std::string& method) {
        Log().push_back(target + "." + method);
    };
    const auto around = [](const std::vector<std::string>& frame) {
        std::vector<std::string> part;
        for (const std::string& entry : frame)
            if (entry == "Physics2DFrameUpdate" || entry == "BeforeBehaviourUpdate" || entry == "Update b" ||
                entry.rfind("SendMouseEvents", 0) == 0)
                part.push_back(entry);
        return part;
    };

    // Without build settings nothing says scripts want mouse events.
    clock.Advance(0.02);
    EXPECT_EQ((std::vector<std::string>{"Physics2DFrameUpdate", "BeforeBehaviourUpdate", "Update b"}),
              around(RunFrame()));
    EXPECT_TRUE(scripting.calls.empty());

    // Another class in the settings slot is not read as build settings.
    SetManagerByIndex(kBuildSettings,
                      Object::Produce(ClassID(InputManager), 0, kMemManager, ObjectCreationMode::Default));
    clock.Advance(0.02);
    RunFrame();
    EXPECT_TRUE(scripting.calls.empty());
    playertest::DestroyManager(kBuildSettings);

    Object* settings = Object::Produce(ClassID(BuildSettings), 0, kMemManager, ObjectCreationMode::Default);
    ASSERT_TRUE(static_cast<BuildSettings*>(settings)->UsesOnMouseEvents());
    SetManagerByIndex(kBuildSettings, settings);
    clock.Advance(0.02);
    EXPECT_EQ((std::vector<std::string>{"Physics2DFrameUpdate", "SendMouseEvents.DoSendMouseEvents",
                                        "BeforeBehaviourUpdate", "Update b"}),
              around(RunFrame()));
    EXPECT_EQ((std::vector<std::string>{"SendMouseEvents.DoSendMouseEvents(0,1)"}), scripting.calls);
}

TEST_F(PlayerLoopTest, FixedStepsFollowTheTimeManager)
{
    AddBehaviour("b", RecordingBehaviour::kFixedList);
    InstallRecordingHooks();
    // Right after the reset: one step at time 0.
    RunFrame(true, false);
    EXPECT_EQ(1, GetFrameTimingStats().fixedStepCount);
    // The default step: one.
    clock.Advance(0.3);
    RunFrame(true, false);
    EXPECT_EQ(1, GetFrameTimingStats().fixedStepCount);
    const struct
    {
        double real;
        int steps;
    } frames[] = {{0.005, 0}, {0.016, 1}, {0.07, 3}, {0.0, 0}, {2.0, 17}};
    // Frame clock 0.025, 0.041, 0.111, 0.11101, then cut to 0.111 + 0.33333334: the fixed
    // clock stands at 0.02, 0.04, 0.10, 0.10 and 0.44.
    for (const auto& f : frames)
    {
        clock.Advance(f.real);
        const std::vector<std::string> log = RunFrame(true, false);
        const long fixedUpdates = std::count(log.begin(), log.end(), std::string("FixedUpdate b"));
        const long firstSteps = std::count(log.begin(), log.end(), std::string("FirstFixedStep"));
        EXPECT_EQ(f.steps, GetFrameTimingStats().fixedStepCount) << f.real;
        EXPECT_EQ(f.steps, fixedUpdates) << f.real;
        EXPECT_EQ(f.steps > 0 ? 1 : 0, firstSteps) << f.real;
        EXPECT_LE(time->GetFixedTime(), time->GetFrameTime());
    }
}

TEST_F(PlayerLoopTest, TimeScaleZero)
{
    WarmUp();
    AddBehaviour("b", RecordingBehaviour::kUpdateList | RecordingBehaviour::kFixedList |
                          RecordingBehaviour::kLateList);
    InstallRecordingHooks();
    time->SetTimeScale(0.0f);
    for (int frame = 0; frame < 5; ++frame)
    {
        clock.Advance(0.1);
        const std::vector<std::string> log = RunFrame(true, false);
        EXPECT_EQ(0, GetFrameTimingStats().fixedStepCount);
        EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("TimeStoppedUpdate")));
        EXPECT_EQ(0, std::count(log.begin(), log.end(), std::string("FixedUpdate b")));
        EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("Update b")));
        EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("LateUpdate b")));
        EXPECT_EQ(0.0f, time->GetDeltaTime());
    }
    // A scale only near zero stops time too; a small one does not.
    time->SetTimeScale(0.0000005f);
    clock.Advance(0.1);
    std::vector<std::string> log = RunFrame(true, false);
    EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("TimeStoppedUpdate")));
    time->SetTimeScale(0.01f);
    clock.Advance(0.1);
    log = RunFrame(true, false);
    EXPECT_EQ(0, std::count(log.begin(), log.end(), std::string("TimeStoppedUpdate")));
}

TEST_F(PlayerLoopTest, TimeScaleZeroRightAfterAResetStillGrantsOneStep)
{
    time->SetTimeScale(0.0f);
    AddBehaviour("b", RecordingBehaviour::kFixedList);
    const std::vector<std::string> log = RunFrame(true, false);
    EXPECT_EQ(1, GetFrameTimingStats().fixedStepCount);
    EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("FixedUpdate b")));
}

TEST_F(PlayerLoopTest, RenderingAndBatchMode)
{
    WarmUp();
    InstallRecordingHooks();
    const struct
    {
        bool batch, render;
        bool overlay, endOfFrame, cloth, cleared;
    } cases[] = {
        {false, true, true, true, true, true},
        // A batch frame renders on its device too (the null device there): as any other.
        {true, true, true, true, true, true},
        {false, false, false, false, false, false},
        {true, false, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        Schedule("end", 32);
        clock.Advance(0.05);
        const std::vector<std::string> log = RunFrame(c.batch, c.render);
        auto has = [&](const char* name) { return std::find(log.begin(), log.end(), name) != log.end(); };
        EXPECT_EQ(c.overlay, has("CanvasRenderOverlay")) << c.batch << c.render;
        EXPECT_EQ(c.endOfFrame, has("EndOfFrame")) << c.batch << c.render;
        EXPECT_EQ(c.endOfFrame, has("delayed end")) << c.batch << c.render;
        EXPECT_EQ(c.cloth, has("ClothUpdate")) << c.batch << c.render;
        EXPECT_TRUE(has("CanvasRenderMode1"));
        EXPECT_TRUE(has("GIUpdate"));
        // Only the present clears the stats.
        const FrameTimingStats& stats = GetFrameTimingStats();
        if (c.cleared)
        {
            EXPECT_EQ(0, stats.fixedStepCount);
            EXPECT_EQ(0, stats.behaviourTime);
            EXPECT_EQ(0, stats.renderTime);
            EXPECT_EQ(0, stats.delayedCallTime);
        }
        else
        {
            EXPECT_GE(stats.fixedStepCount, 2) << c.batch << c.render;
        }
        // What the end of frame did not run now waits for a frame that has one.
        PlayerLoop(false, true, nullptr);
        Log().clear();
    }
}

TEST_F(PlayerLoopTest, StatsAccumulateUntilThePresent)
{
    WarmUp();
    AddBehaviour("b", RecordingBehaviour::kUpdateList | RecordingBehaviour::kFixedList);
    PlayerLoop(false, true, nullptr);
    // Frames that do not render have no present.
    for (int frame = 0; frame < 3; ++frame)
    {
        clock.Advance(0.05);
        PlayerLoop(true, false, nullptr);
    }
    const FrameTimingStats& stats = GetFrameTimingStats();
    EXPECT_EQ(2, stats.fixedStepCount);
    EXPECT_GE(stats.behaviourTime, 0);
    EXPECT_GE(stats.fixedBehaviourTime, 0);
    EXPECT_GE(stats.renderTime, 0);
    // The skinning step is timed in every frame, whether or not it skins.
    EXPECT_GE(stats.skinningTime, 0);
    clock.Advance(0.05);
    PlayerLoop(false, true, nullptr);
    // A threaded device presents after the clear: what it reports is the handed-over copy.
    EXPECT_EQ(3, GetPresentedFrameTimingStats().fixedStepCount);
    EXPECT_EQ(0, stats.skinningTime);
    EXPECT_EQ(0, stats.fixedStepCount);
    EXPECT_EQ(0, stats.fixedBehaviourTime);
    EXPECT_EQ(0, stats.animationTime);
    EXPECT_EQ(0, stats.physicsTime);
}

namespace
{
int gNestedCalls = 0;
void CallPlayerLoopAgain()
{
    if (gNestedCalls++ == 0)
        PlayerLoop(false, true, nullptr);
}
} // namespace

TEST_F(PlayerLoopTest, RecursiveCallIsRefused)
{
    WarmUp();
    InstallRecordingHooks();
    gNestedCalls = 0;
    SetHook("AfterBehaviourUpdate", &CallPlayerLoopAgain);
    const int framesBefore = time->GetFrameCount();
    clock.Advance(0.05);
    std::vector<std::string> log;
    const std::string console = CaptureLog([&] { log = RunFrame(); });
    EXPECT_NE(std::string::npos, console.find("PlayerLoop called recursively!"));
    // The nested call advanced time once more and ran the two first hooks only.
    EXPECT_EQ(framesBefore + 2, time->GetFrameCount());
    EXPECT_EQ(2, std::count(log.begin(), log.end(), std::string("EarlyFrameStart")));
    EXPECT_EQ(2, std::count(log.begin(), log.end(), std::string("FrameStart")));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("FrameBegin")));
    EXPECT_EQ("ClearGUIEvents", log.back()); // the last hook of a whole frame

    // The outer frame cleared the flag.
    gNestedCalls = 1;
    const std::string second = CaptureLog([&] { log = RunFrame(); });
    EXPECT_EQ(std::string::npos, second.find("PlayerLoop called recursively!"));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), std::string("FrameBegin")));
}

namespace
{
void Throw()
{
    throw std::runtime_error("hook failed");
}
} // namespace

TEST_F(PlayerLoopTest, AnExceptionClearsTheLoopFlag)
{
    WarmUp();
    SetHook("WindUpdate", &Throw);
    EXPECT_THROW(PlayerLoop(false, true, nullptr), std::runtime_error);
    ClearHooks();
    InstallRecordingHooks();
    std::vector<std::string> log;
    const std::string console = CaptureLog([&] { log = RunFrame(); });
    EXPECT_EQ(std::string::npos, console.find("PlayerLoop called recursively!"));
    EXPECT_EQ("ClearGUIEvents", log.back()); // the last hook of a whole frame
}

TEST_F(PlayerLoopTest, EmptyHooksAreSkipped)
{
    WarmUp();
    AddBehaviour("b", RecordingBehaviour::kUpdateList | RecordingBehaviour::kFixedList |
                          RecordingBehaviour::kLateList);
    AddBehaviour("u", RecordingBehaviour::kUpdateManagerList);
    clock.Advance(0.02);
    EXPECT_EQ((std::vector<std::string>{"FixedUpdate b", "Update b", "LateUpdate b", "UpdateManager u"}),
              RunFrame());
}

namespace
{
InputManager* gInputSeenByUpdate = nullptr;
std::vector<std::string> gInputSeen;
void RecordInput(RecordingBehaviour&)
{
    const int space = StringToKeyCode("space");
    gInputSeen.push_back(std::string(gInputSeenByUpdate->GetKeyDown(space) ? "down" : "-") + " " +
                         std::to_string(gInputSeenByUpdate->GetAxis("Jump")));
}
} // namespace

TEST_F(PlayerLoopTest, InputIsEvaluatedAtTheStartAndResetAtTheEnd)
{
    WarmUp();
    gInputSeenByUpdate = input;
    gInputSeen.clear();
    AddBehaviour("b", RecordingBehaviour::kUpdateList).onUpdate = &RecordInput;
    input->SetKeyState(StringToKeyCode("space"), true);
    input->SetMouseDelta(InputManager::kMouseDeltaX, 4.0f);
    clock.Advance(0.02);
    PlayerLoop(false, true, nullptr);
    EXPECT_FALSE(input->GetKeyDown(StringToKeyCode("space")));
    EXPECT_EQ(0.0f, input->GetMouseDelta(InputManager::kMouseDeltaX));
    EXPECT_EQ(0.4f, input->GetAxis("Mouse X"));
    input->SetKeyState(StringToKeyCode("space"), false);
    clock.Advance(0.02);
    PlayerLoop(false, true, nullptr);
    EXPECT_EQ((std::vector<std::string>{"down 1.000000", "- 0.000000"}), gInputSeen);
    EXPECT_EQ(0.0f, input->GetAxis("Mouse X"));
}

// Each frame integrates the procedural-material system's finished work.
TEST_F(PlayerLoopTest, AFrameIntegratesFinishedProceduralWork)
{
    ProceduralMaterialSystem procedural;
    ProceduralMaterialSystem* saved = GetProceduralMaterialSystem();
    SetProceduralMaterialSystem(&procedural);
    procedural.AddResult(new ProceduralWorkRecord());
    procedural.AddResult(new ProceduralWorkRecord());
    clock.Advance(0.02);
    PlayerLoop(true, false, nullptr);
    EXPECT_EQ(0u, procedural.GetResultCount());
    SetProceduralMaterialSystem(saved);
}

TEST_F(PlayerLoopTest, RunsWithoutManagers)
{
    playertest::DestroyManager(kDelayedCallManager);
    playertest::DestroyManager(kInputManager);
    playertest::DestroyManager(kTimeManager);
    AddBehaviour("b", RecordingBehaviour::kUpdateList | RecordingBehaviour::kFixedList);
    EXPECT_EQ((std::vector<std::string>{"Update b"}), RunFrame());
    EXPECT_EQ(0, GetFrameTimingStats().fixedStepCount);
    PlayerLoop(true, true, nullptr);
    EXPECT_EQ(0, GetFrameTimingStats().fixedStepCount);
    time = &playertest::CreateTimeManager();
    input = &playertest::CreateInputManager();
    delayed = &playertest::CreateDelayedCallManager();
}

TEST_F(PlayerLoopTest, AFrameEndsTheMemoryManagersFrame)
{
    StackAllocator* stack = GetMemoryManager().GetThreadStackAllocator();
    ASSERT_NE(nullptr, stack);
    ASSERT_TRUE(stack->IsEmpty());
    const size_t before = stack->GetBlockSize();
    // A frame whose temporary memory overflowed the stack grows it when the frame ends.
    void* big = AllocateWithLabel(before + 1024, kMemTempAlloc, 16, __FILE__, __LINE__);
    ASSERT_NE(nullptr, big);
    FreeWithLabel(big, kMemTempAlloc);
    RunFrame();
    EXPECT_GT(stack->GetBlockSize(), before);
    // The main thread's stack is shared by every test of this program.
    EXPECT_TRUE(stack->ResizeBlock(before));
}

TEST_F(PlayerLoopTest, AFrameSwitchesShadersQueuedForTheErrorShaderAtItsEnd)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    ASSERT_NE(nullptr, shader);
    shader->SetScriptText("Shader \"Queued\" { SubShader { Pass { } } }");
    ASSERT_TRUE(shader->IsSupported());
    Shader::QueueSetToErrorShader(shader);
    RunFrame(true, false);
    EXPECT_FALSE(shader->IsSupported());
    DestroySingleObject(shader);
}

TEST_F(PlayerLoopTest, PauseState)
{
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    // Not before the build settings are loaded.
    SetPlayerPause(kPlayerPaused);
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());

    // Any object stands in the build-settings slot: only its presence is asked.
    SetManagerByIndex(kBuildSettings,
                      Object::Produce(ClassID(InputManager), 0, kMemManager, ObjectCreationMode::Default));
    WarmUp();
    clock.Advance(0.016);
    PlayerLoop(true, false, nullptr);

    const bool ownsScreen = GetScreenManagerPtr() == nullptr;
    if (ownsScreen)
        CreateScreenManager();
    ScreenManager& screen = *GetScreenManagerPtr();
    const struct
    {
        int request;
        int expected;
        bool defaultStep;
        // Stopping rendering puts the cursor outside and disallows its lock.
        bool cursorReleased;
    } steps[] = {
        {kPlayerPaused, kPlayerPaused, true, false},
        {kPlayerPaused, kPlayerPaused, false, false},
        {kPlayerPausedRenderingStopped, kPlayerPausedRenderingStopped, true, true},
        {kPlayerPaused, kPlayerPausedRenderingStopped, false, false},
        {kPlayerRunning, kPlayerRunning, true, false},
        {kPlayerRunning, kPlayerRunning, false, false},
    };
    for (const auto& s : steps)
    {
        screen.SetCursorInWindow(true);
        screen.SetCursorLockAllowed(true);
        SetPlayerPause(s.request);
        EXPECT_EQ(s.expected, GetPlayerPause()) << s.request;
        EXPECT_EQ(!s.cursorReleased, screen.CursorInWindow()) << s.request;
        EXPECT_EQ(!s.cursorReleased, screen.IsCursorLockAllowed()) << s.request;
        // A pause of 10 s: a change makes the next frame take the default step.
        const double before = time->GetFrameTime();
        clock.Advance(10.0);
        PlayerLoop(true, false, nullptr);
        const double advance = time->GetFrameTime() - before;
        if (s.defaultStep)
            EXPECT_NEAR(double(0.02f), advance, 1e-9) << s.request;
        else
            EXPECT_NEAR(double(0.33333334f), advance, 1e-9) << s.request;
    }
    if (ownsScreen)
        DestroyScreenManager();
}

TEST_F(PlayerLoopTest, TargetFrameRate)
{
    EXPECT_EQ(-1, GetTargetFrameRate());
    SetTargetFrameRate(30);
    EXPECT_EQ(30, GetTargetFrameRate());
    SetTargetFrameRate(-1);
    EXPECT_EQ(-1, GetTargetFrameRate());
}

TEST_F(PlayerLoopTest, QueuedMessagesAreDispatchedWithinTheFrame)
{
    WarmUp();
    GetMessageQueue().PostMessage("Nowhere", "OnPing", MakeQueuedIntArgument(3));
    const std::string log = CaptureLog([this] { RunFrame(); });
    EXPECT_NE(std::string::npos, log.find("SendMessage: object Nowhere not found!\n")) << log;
    EXPECT_EQ(0u, GetMessageQueue().GetMessageCount());
}

namespace
{
// The null device, recording the frame calls the loop makes on it.
class RecordingDevice : public GfxDeviceNull
{
public:
    void BeginFrame() override
    {
        calls.push_back("BeginFrame");
        GfxDeviceNull::BeginFrame();
    }
    void EndFrame() override
    {
        calls.push_back("EndFrame");
        GfxDeviceNull::EndFrame();
    }
    void PresentFrame() override { calls.push_back("PresentFrame"); }
    bool IsValidState() override { return valid; }
    bool HandleInvalidState() override
    {
        calls.push_back("HandleInvalidState");
        return false;
    }
    void ResetStats() override { calls.push_back("ResetStats"); }

    std::vector<std::string> calls;
    bool valid = true;
};

int gGameServiceSteps = 0;
void CountGameServiceStep()
{
    ++gGameServiceSteps;
}

// Loses the device just before the frame is rendered.
RecordingDevice* gDeviceToLose = nullptr;
void LoseDevice()
{
    if (gDeviceToLose != nullptr)
        gDeviceToLose->valid = false;
}
} // namespace

TEST_F(PlayerLoopTest, TheDeviceFrameIsBegunEndedAndPresentedInFramesThatRender)
{
    WarmUp();
    GfxDevice* saved = ActiveGraphicsDeviceUnchecked();
    RecordingDevice device;
    SetActiveGraphicsDevice(&device);
    SetGameServiceFrameStep(&CountGameServiceStep);
    AddBehaviour("b", RecordingBehaviour::kUpdateList);
    enum Lost
    {
        kNever,
        kAtStart,
        kWhenRendering,
    };
    const struct
    {
        bool batch, render;
        Lost lost;
        std::vector<std::string> calls;
        const char* message;
    } cases[] = {
        {false, true, kNever, {"BeginFrame", "EndFrame", "PresentFrame", "ResetStats"}, nullptr},
        // Lost before the frame: nothing of it runs.
        {false, true, kAtStart, {"HandleInvalidState"}, "Skipped frame because GfxDevice is in invalid state (device lost)"},
        // Lost when rendering: only the drawing is skipped; the present still comes.
        {false, true, kWhenRendering, {"HandleInvalidState", "PresentFrame", "ResetStats"},
         "Skipped rendering frame because GfxDevice is in invalid state (device lost)"},
        {true, true, kNever, {"BeginFrame", "EndFrame", "PresentFrame", "ResetStats"}, nullptr},
        {false, false, kNever, {"ResetStats"}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.batch << c.render << c.lost);
        device.calls.clear();
        device.valid = c.lost != kAtStart;
        gDeviceToLose = c.lost == kWhenRendering ? &device : nullptr;
        GetPlayerLoopCallbacks().CanvasRenderMode1 = &LoseDevice;
        gGameServiceSteps = 0;
        Log().clear();
        clock.Advance(0.05);
        const std::string console = CaptureLog([&] { PlayerLoop(c.batch, c.render, nullptr); });
        GetPlayerLoopCallbacks().CanvasRenderMode1 = nullptr;
        EXPECT_EQ(c.calls, device.calls);
        EXPECT_EQ(c.message != nullptr, console.find("frame because GfxDevice") != std::string::npos) << console;
        if (c.message != nullptr)
        {
            EXPECT_NE(std::string::npos, console.find(c.message)) << console;
        }
        // The game service bridge delivers once in every frame that runs; scripts run then too.
        EXPECT_EQ(c.lost == kAtStart ? 0 : 1, gGameServiceSteps);
        EXPECT_EQ(c.lost == kAtStart ? 0 : 1, std::count(Log().begin(), Log().end(), std::string("Update b")));
    }
    gDeviceToLose = nullptr;
    SetGameServiceFrameStep(nullptr);
    SetActiveGraphicsDevice(saved);
}

namespace
{
struct OverlaySight
{
    InstanceID currentCamera = -1;
    bool insideFrame = false;
    int calls = 0;
};
OverlaySight gOverlaySight;

struct GUISight
{
    bool overlaySRGBWrite = false;
    bool sRGBWrite = true;
    int calls = 0;
};
GUISight gGUISight;

void SetSRGBFromOverlay()
{
    ActiveGraphicsDevice()->SetSRGBWrite(gGUISight.overlaySRGBWrite);
}

void LookFromGUI()
{
    gGUISight.sRGBWrite = ActiveGraphicsDevice()->GetSRGBWrite();
    ++gGUISight.calls;
}

void LookFromOverlay()
{
    gOverlaySight.currentCamera = GetCameraManager().GetCurrentCameraID();
    gOverlaySight.insideFrame = ActiveGraphicsDevice()->IsInsideFrame();
    ++gOverlaySight.calls;
}
} // namespace

// The screen cameras are drawn before the overlay, and the overlay draws inside a device frame.
TEST_F(PlayerLoopTest, RenderFrameDrawsTheScreenCamerasThenTheOverlayInsideAFrame)
{
    GfxDevice* saved = ActiveGraphicsDeviceUnchecked();
    RecordingDevice device;
    SetActiveGraphicsDevice(&device);
    const bool ownsManager = GetCameraManagerPtr() == nullptr;
    if (ownsManager)
        CreateCameraManager();
    const Rectf window = GetCameraManager().GetWindowRect();
    GetCameraManager().SetWindowRect(Rectf(0, 0, 16, 16));
    Orvex::GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
    const InstanceID camera = gameObject.GetComponentByClassID(ClassID(Camera))->GetInstanceID();
    GetPlayerLoopCallbacks().CanvasRenderOverlay = &LookFromOverlay;
    gOverlaySight = OverlaySight();

    RenderFrame();
    EXPECT_EQ(1, gOverlaySight.calls);
    EXPECT_EQ(camera, gOverlaySight.currentCamera);
    EXPECT_TRUE(gOverlaySight.insideFrame);

    // The GUI repaints with sRGB writing off; the setting the overlay left comes back after it.
    const auto savedRepaint = GetPlayerLoopCallbacks().RepaintGUI;
    GetPlayerLoopCallbacks().RepaintGUI = &LookFromGUI;
    GetPlayerLoopCallbacks().CanvasRenderOverlay = &SetSRGBFromOverlay;
    for (const bool sRGBWrite : {true, false})
    {
        SCOPED_TRACE(sRGBWrite);
        gGUISight = GUISight();
        gGUISight.overlaySRGBWrite = sRGBWrite;
        RenderFrame();
        EXPECT_EQ(1, gGUISight.calls);
        EXPECT_FALSE(gGUISight.sRGBWrite);
        EXPECT_EQ(sRGBWrite, device.GetSRGBWrite());
    }
    GetPlayerLoopCallbacks().RepaintGUI = savedRepaint;

    GetPlayerLoopCallbacks().CanvasRenderOverlay = nullptr;
    DestroyGameObjectHierarchy(gameObject);
    if (device.IsInsideFrame())
        device.EndFrame();
    GetCameraManager().SetWindowRect(window);
    if (ownsManager)
        DestroyCameraManager();
    SetActiveGraphicsDevice(saved);
}

// Once a frame, after the late updates and before the cameras, every listed skinned renderer
// is prepared: only in frames that render, on a device that is not lost.
TEST_F(PlayerLoopTest, SkinnedMeshesAreUpdatedInFramesThatRenderOnAValidDevice)
{
    WarmUp();
    GfxDevice* saved = ActiveGraphicsDeviceUnchecked();
    RecordingDevice device;
    SetActiveGraphicsDevice(&device);
    Mesh& mesh = *static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
    const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    mesh.SetVertices(positions, 3);
    mesh.SetSubMeshCount(1, false);
    const uint16_t indices[3] = {0, 1, 2};
    mesh.SetIndices(indices, 3, 0, kMeshTopologyTriangles, kMeshIndices16Bit);
    Orvex::GameObject& holder = CreateGameObjectWithComponents("Skinned", "Transform", nullptr);
    SkinnedMeshRenderer renderer(*holder.GetTransformPtr());
    renderer.SetMesh(PPtr<Mesh>(&mesh));
    renderer.AddToSkinnedList();
    const struct
    {
        bool batch, render, valid;
        bool skinned;
    } cases[] = {
        {false, true, true, true},
        {true, true, true, true},
        {false, false, true, false},
        {false, true, false, false},
    };
    for (const auto& c : cases)
    {
        device.valid = c.valid;
        renderer.SetLocalAABBDirty();
        clock.Advance(0.05);
        CaptureLog([&] { PlayerLoop(c.batch, c.render, nullptr); });
        // Preparing a renderer's skin clears its box's dirty mark.
        EXPECT_EQ(c.skinned, !renderer.IsLocalAABBDirty()) << c.batch << c.render << c.valid;
    }
    renderer.RemoveFromSkinnedList();
    DestroyGameObjectHierarchy(holder);
    DestroySingleObject(&mesh);
    SetActiveGraphicsDevice(saved);
}

// The audio fixed step comes before the FixedUpdate scripts; its end-of-frame pass only
// in frames that render with a valid device.
TEST_F(PlayerLoopTest, AudioRunsAtItsPointsOfTheFrame)
{
    WarmUp();
    GfxDevice* saved = ActiveGraphicsDeviceUnchecked();
    RecordingDevice device;
    SetActiveGraphicsDevice(&device);
    playertest::RecordingAudio audio(&Log());
    AddBehaviour("b", RecordingBehaviour::kFixedList | RecordingBehaviour::kUpdateList);
    const auto audioAndScripts = [](const std::vector<std::string>& frame) {
        std::vector<std::string> part;
        for (const std::string& entry : frame)
            if (entry.rfind("audio", 0) == 0 || entry.rfind("FixedUpdate", 0) == 0 || entry == "Update b")
                part.push_back(entry);
        return part;
    };
    // Loses the device after the scripts, before the end-of-frame pass.
    struct LosingObserver : PlayerLoopObserver
    {
        void OnPlayerLoopPoint() override
        {
            if (device != nullptr)
                device->valid = false;
        }
        RecordingDevice* device = nullptr;
    };
    const struct
    {
        bool render, lost;
        std::vector<std::string> end;
    } cases[] = {
        {true, false, {"Update b", "audio update", "audio frame end"}},
        {true, true, {"Update b", "audio update"}},
        {false, false, {"Update b", "audio update"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.render << c.lost);
        device.valid = true;
        LosingObserver observer;
        observer.device = c.lost ? &device : nullptr;
        clock.Advance(time->GetFixedDeltaTime() * 1.5);
        const std::vector<std::string> frame = audioAndScripts(RunFrame(false, c.render, &observer));
        std::vector<std::string> expected;
        const long steps = std::count(frame.begin(), frame.end(), std::string("FixedUpdate b"));
        ASSERT_GT(steps, 0);
        for (long i = 0; i < steps; ++i)
            expected.insert(expected.end(), {"audio fixed", "FixedUpdate b"});
        expected.insert(expected.end(), c.end.begin(), c.end.end());
        EXPECT_EQ(expected, frame);
    }
    SetActiveGraphicsDevice(saved);
}

// Draw calls issued without a renderer component live for the frame they were issued in,
// rendered or not.
TEST_F(PlayerLoopTest, TheFramesOneFrameRenderersAreReleasedAtItsEnd)
{
    WarmUp();
    Mesh& mesh = *static_cast<Mesh*>(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
    const int blocksBefore = GetIntermediateRendererBlocksInUse();
    for (const bool render : {true, false})
    {
        SCOPED_TRACE(render);
        ASSERT_NE(nullptr, AddMeshIntermediateRenderer(Matrix4x4f::identity, &mesh, 0, AABB(), PPtr<Material>(), 0,
                                                       false, false, 0, nullptr));
        ASSERT_EQ(1u, GetSceneIntermediateRenderers().GetRendererCount());
        clock.Advance(0.02);
        RunFrame(true, render);
        EXPECT_EQ(0u, GetSceneIntermediateRenderers().GetRendererCount());
        EXPECT_EQ(blocksBefore, GetIntermediateRendererBlocksInUse());
    }
    DestroySingleObject(&mesh);
}
