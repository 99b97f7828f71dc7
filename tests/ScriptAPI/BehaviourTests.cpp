#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/HostScriptClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/TrackedReference.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/Runtime/Mono/TestScripts.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/TestSupport/LogCapture.h"

using scripttest::ScriptHostTest;
using Strings = std::vector<std::string>;

namespace
{
using scriptapitest::RaisedMessage;
using scriptapitest::Raises;
// Whether the probes record their frame callbacks too.
bool gTraceFrame = false;
Ref<OrvexEngine::AsyncOperation> gAwaited;

void Note(const std::string& entry)
{
    scripttest::Log().push_back(entry);
}

// An operation the test finishes by hand; it records its deletion.
class ManualOperation final : public AsyncOperation
{
public:
    explicit ManualOperation(bool* deleted) : m_Deleted(deleted) {}
    ~ManualOperation() override { *m_Deleted = true; }
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    bool done = false;

private:
    bool* m_Deleted;
};
} // namespace

namespace Game
{
class BehaviourApiProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BehaviourApiProbe)
public:
    void Update()
    {
        if (gTraceFrame)
            Note("Update");
    }
    void LateUpdate()
    {
        if (gTraceFrame)
            Note("LateUpdate");
    }
    void FixedUpdate()
    {
        if (gTraceFrame)
            Note("FixedUpdate");
    }
    void Ping() { Note("Ping"); }
    void PingWith(int32_t) { Note("PingWith"); }

    ScriptCoroutine WaitSeconds()
    {
        Note("seconds begin");
        co_yield Ref<ScriptingObject>(NewScriptObject<OrvexEngine::WaitForSeconds>(0.5f));
        Note("seconds resumed");
    }
    ScriptCoroutine WaitFixed()
    {
        co_yield Ref<ScriptingObject>(NewScriptObject<OrvexEngine::WaitForFixedUpdate>());
        Note("fixed resumed");
    }
    ScriptCoroutine WaitEnd()
    {
        co_yield Ref<ScriptingObject>(NewScriptObject<OrvexEngine::WaitForEndOfFrame>());
        Note("end of frame resumed");
    }
    ScriptCoroutine Outer()
    {
        Note("outer begins");
        co_yield Ref<ScriptingObject>(StartCoroutine(Inner()));
        Note("outer resumed");
    }
    ScriptCoroutine Inner()
    {
        Note("inner begins");
        co_yield nullptr;
        Note("inner ends");
    }
    ScriptCoroutine OuterOfQuick()
    {
        Ref<OrvexEngine::Coroutine> quick = StartCoroutine(Quick());
        Note(quick.Get() == nullptr ? "quick gave null" : "quick gave a handle");
        co_yield Ref<ScriptingObject>(quick);
        Note("after quick");
    }
    ScriptCoroutine Quick()
    {
        Note("quick");
        co_return;
    }
    ScriptCoroutine Counted(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            Note("counted " + std::to_string(i));
            co_yield nullptr;
        }
    }
    ScriptCoroutine Throws()
    {
        throw OrvexEngine::OrvexException("routine failed");
        co_return;
    }
    ScriptCoroutine ThrowsLater()
    {
        co_yield nullptr;
        throw OrvexEngine::OrvexException("routine failed later");
    }
    ScriptCoroutine WaitOn(Ref<OrvexEngine::Coroutine> other)
    {
        co_yield Ref<ScriptingObject>(other);
        Note("waiter resumed");
    }
    ScriptCoroutine WaitForTheRoutineThatThrows()
    {
        co_yield Ref<ScriptingObject>(StartCoroutine(ThrowsLater()));
        Note("waiter resumed");
    }
    ScriptCoroutine WaitOperation()
    {
        Note("operation awaited");
        co_yield Ref<ScriptingObject>(gAwaited);
        Note("operation resumed");
    }
    // The token lives in the routine's frame, which lives as long as the routine is held.
    ScriptCoroutine Holding(std::shared_ptr<int> token, int32_t steps)
    {
        (void)token;
        for (int32_t i = 0; i < steps; ++i)
            co_yield nullptr;
        Note("holding ends");
    }
    ScriptCoroutine Forever()
    {
        for (;;)
            co_yield nullptr;
    }
    int32_t NotARoutine()
    {
        Note("NotARoutine called");
        return 3;
    }
};

class ScriptableProbe : public OrvexEngine::ScriptableObject
{
    ORVEX_SCRIPT_CLASS_BODY(ScriptableProbe)
public:
    void Awake() { Note("ScriptableProbe.Awake"); }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::BehaviourApiProbe, "Game.dll", "Game", "BehaviourApiProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(FixedUpdate);
    ORVEX_METHOD(Ping);
    ORVEX_METHOD(PingWith);
    ORVEX_METHOD(WaitSeconds);
    ORVEX_METHOD(Counted);
    ORVEX_METHOD(Forever);
    ORVEX_METHOD(NotARoutine);
}

ORVEX_SCRIPT_CLASS(Game::ScriptableProbe, "Game.dll", "Game", "ScriptableProbe", OrvexEngine::ScriptableObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
}

namespace
{
using Game::BehaviourApiProbe;

class BehaviourApiTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        BehaviourApiProbe::StaticClass();
        Game::ScriptableProbe::StaticClass();
        ScriptHostTest::SetUp();
    }
    void TearDown() override
    {
        gTraceFrame = false;
        gAwaited = nullptr;
        ScriptHostTest::TearDown();
    }

    BehaviourApiProbe& Probe(const char* name = "probe", bool active = true)
    {
        Orvex::GameObject& gameObject = MakeGameObject(name);
        MonoBehaviour& component = AddScript(gameObject, BehaviourApiProbe::StaticClass());
        gameObject.SetActive(active);
        TakeLog();
        return *static_cast<BehaviourApiProbe*>(component.GetInstance());
    }
    static MonoBehaviour& NativeOf(BehaviourApiProbe& probe) { return *static_cast<MonoBehaviour*>(probe.GetCachedPtr()); }
};

// Exceptions are logged with their stack trace after the message.
bool LoggedStartingWith(const LogCapture& capture, const std::string& start)
{
    for (const std::string& message : capture.messages)
    {
        if (message.compare(0, start.size(), start) == 0)
            return true;
    }
    return false;
}
} // namespace

TEST_F(BehaviourApiTest, EnabledSwitchesTheUpdateCallsOffAndOn)
{
    BehaviourApiProbe& probe = Probe();
    gTraceFrame = true;
    EXPECT_TRUE(probe.get_enabled());
    probe.set_enabled(false);
    EXPECT_FALSE(probe.get_enabled());
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    probe.set_enabled(true);
    RunFrame();
    const Strings log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Update"), log.end());
}

TEST_F(BehaviourApiTest, EveryMemberOfADestroyedBehaviourRaisesNullReference)
{
    BehaviourApiProbe& probe = Probe();
    Ref<BehaviourApiProbe> held(&probe);
    DestroyObjectImmediate(&NativeOf(probe));
    ASSERT_EQ(held.Get()->GetCachedPtr(), nullptr);
    BehaviourApiProbe& dead = *held.Get();
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { dead.get_enabled(); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { dead.set_enabled(true); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { dead.Invoke("Ping", 1.0f); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { dead.StartCoroutine("Counted"); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { dead.StopAllCoroutines(); }), "");
    // The routine is checked before the behaviour.
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { dead.StartCoroutine(ScriptCoroutine()); }),
              "(null)");
}

TEST_F(BehaviourApiTest, WaitForSecondsResumesAfterItsFrameTimeAtTheNullResumptionPoint)
{
    BehaviourApiProbe& probe = Probe();
    const double started = GameTime();
    EXPECT_EQ(probe.StartCoroutine(probe.WaitSeconds()).Get() != nullptr, true);
    EXPECT_EQ(TakeLog(), Strings{"seconds begin"});
    gTraceFrame = true;
    Strings log;
    int frames = 0;
    while (std::find(log.begin(), log.end(), "seconds resumed") == log.end())
    {
        ASSERT_LT(frames++, 100);
        ASSERT_LT(GameTime() - started, 0.5 + 1e-6) << "still waiting after its time";
        RunFrame(0.03);
        log = TakeLog();
    }
    EXPECT_GE(GameTime() - started, 0.5 - 1e-6);
    // Resumed after the scripts' Update, before their LateUpdate.
    const auto resumed = std::find(log.begin(), log.end(), "seconds resumed");
    EXPECT_NE(std::find(log.begin(), resumed, "Update"), resumed);
    EXPECT_NE(std::find(resumed, log.end(), "LateUpdate"), log.end());
}

TEST_F(BehaviourApiTest, WaitForFixedUpdateResumesAfterTheNextFixedStep)
{
    BehaviourApiProbe& probe = Probe();
    ASSERT_NE(probe.StartCoroutine(probe.WaitFixed()).Get(), nullptr);
    gTraceFrame = true;
    RunFrame(0.02);
    EXPECT_EQ(TakeLog(), (Strings{"FixedUpdate", "fixed resumed", "Update", "LateUpdate"}));
    RunFrame(0.02);
    EXPECT_EQ(TakeLog(), (Strings{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(BehaviourApiTest, WaitForEndOfFrameResumesAfterTheFramesScripts)
{
    BehaviourApiProbe& probe = Probe();
    ASSERT_NE(probe.StartCoroutine(probe.WaitEnd()).Get(), nullptr);
    gTraceFrame = true;
    // The end-of-frame step runs in frames that render; the clock stays, so no fixed step.
    PlayerLoop(true, true, nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"Update", "LateUpdate", "end of frame resumed"}));
    PlayerLoop(true, true, nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"Update", "LateUpdate"}));
}

TEST_F(BehaviourApiTest, ACoroutineWhoseHandleIsReleasedRunsOnAndIsFreedWhenItEnds)
{
    BehaviourApiProbe& probe = Probe();
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> routine = token;
    Ref<OrvexEngine::Coroutine> handle = probe.StartCoroutine(probe.Holding(std::move(token), 2));
    ASSERT_NE(handle.Get(), nullptr);
    handle = nullptr;
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_FALSE(routine.expired());
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"holding ends"});
    EXPECT_TRUE(routine.expired());
}

TEST_F(BehaviourApiTest, AYieldedCoroutineHandleResumesItsWaiterWhenItEnds)
{
    BehaviourApiProbe& probe = Probe();
    EXPECT_NE(probe.StartCoroutine(probe.Outer()).Get(), nullptr);
    EXPECT_EQ(TakeLog(), (Strings{"outer begins", "inner begins"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"inner ends", "outer resumed"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_EQ(NativeOf(probe).CoroutineListHead(), nullptr);
}

TEST_F(BehaviourApiTest, ARoutineThatFinishesInItsFirstStepGivesNullAndItsWaiterWaitsAFrame)
{
    BehaviourApiProbe& probe = Probe();
    probe.StartCoroutine(probe.OuterOfQuick());
    EXPECT_EQ(TakeLog(), (Strings{"quick", "quick gave null"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"after quick"});
}

TEST_F(BehaviourApiTest, StartCoroutineByNamePassesItsValueAndReturnsAHandleWhileItRuns)
{
    BehaviourApiProbe& probe = Probe();
    Ref<OrvexEngine::Coroutine> handle = probe.StartCoroutine("Counted", ScriptValue(int32_t(2)));
    EXPECT_NE(handle.Get(), nullptr);
    EXPECT_NE(handle->m_Ptr, nullptr);
    EXPECT_EQ(TakeLog(), Strings{"counted 0"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"counted 1"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    // A method with another return type is only called.
    EXPECT_EQ(probe.StartCoroutine("NotARoutine").Get(), nullptr);
    EXPECT_EQ(TakeLog(), Strings{"NotARoutine called"});
}

TEST_F(BehaviourApiTest, StartCoroutineRefusesWhatItCannotStart)
{
    BehaviourApiProbe& probe = Probe();
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { probe.StartCoroutine(ScriptCoroutine()); }),
              "(null)");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { probe.StartCoroutine(ScriptString()); }), "(null)");
    {
        LogCapture capture;
        EXPECT_EQ(probe.StartCoroutine("NoSuchRoutine").Get(), nullptr);
        EXPECT_TRUE(capture.Contains("Coroutine 'NoSuchRoutine' couldn't be started!"));
    }
    BehaviourApiProbe& idle = Probe("idle", false);
    LogCapture capture;
    EXPECT_EQ(idle.StartCoroutine(idle.Counted(3)).Get(), nullptr);
    EXPECT_EQ(idle.StartCoroutine("Counted", ScriptValue(int32_t(3))).Get(), nullptr);
    EXPECT_TRUE(capture.Contains("Coroutine couldn't be started because the the game object 'idle' is inactive!"));
    EXPECT_TRUE(
        capture.Contains("Coroutine 'Counted' couldn't be started because the the game object 'idle' is inactive!"));
    NativeOf(idle).GetGameObject().SetActive(true);
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(BehaviourApiTest, ADisabledScriptOnAnActiveGameObjectStartsCoroutines)
{
    BehaviourApiProbe& probe = Probe();
    probe.set_enabled(false);
    EXPECT_NE(probe.StartCoroutine(probe.Counted(2)).Get(), nullptr);
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"counted 0", "counted 1"}));
}

TEST_F(BehaviourApiTest, AnExceptionOfARoutineIsLoggedAndEndsIt)
{
    BehaviourApiProbe& probe = Probe();
    LogCapture capture;
    EXPECT_EQ(probe.StartCoroutine(probe.Throws()).Get(), nullptr);
    EXPECT_TRUE(LoggedStartingWith(capture, "OrvexEngine.OrvexException: routine failed\n"));
    probe.StartCoroutine(probe.WaitForTheRoutineThatThrows());
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_TRUE(LoggedStartingWith(capture, "OrvexEngine.OrvexException: routine failed later\n"));
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_EQ(NativeOf(probe).CoroutineListHead(), nullptr);
}

TEST_F(BehaviourApiTest, StopAllCoroutinesEndsThemAndTheirWaitersNeverResume)
{
    BehaviourApiProbe& probe = Probe();
    BehaviourApiProbe& other = Probe("other");
    Ref<OrvexEngine::Coroutine> forever = probe.StartCoroutine(probe.Forever());
    ASSERT_NE(forever.Get(), nullptr);
    other.StartCoroutine(other.WaitOn(forever));
    probe.StopAllCoroutines();
    EXPECT_EQ(NativeOf(probe).CoroutineListHead(), nullptr);
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_EQ(NativeOf(other).CoroutineListHead(), nullptr);
}

TEST_F(BehaviourApiTest, InvokeCallsOnceAndInvokeRepeatingAtItsRate)
{
    struct Case
    {
        float time;
        float repeatRate;
        int expectedCalls;
    };
    // Twenty frames of 0.05 s: one second.
    const std::vector<Case> cases = {{0.2f, 0.0f, 1}, {0.2f, 0.25f, 4}, {2.0f, 0.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.repeatRate);
        BehaviourApiProbe& probe = Probe();
        probe.InvokeRepeating("Ping", c.time, c.repeatRate);
        for (int i = 0; i < 20; ++i)
            RunFrame(0.05);
        EXPECT_EQ(TakeLog(), Strings(size_t(c.expectedCalls), "Ping"));
        DestroyObjectImmediate(&NativeOf(probe));
    }
}

TEST_F(BehaviourApiTest, InvokeRefusesASmallRepeatRateAndSkipsMethodsWithParameters)
{
    BehaviourApiProbe& probe = Probe();
    for (float rate : {0.00001f, -1.0f, 0.000001f})
    {
        SCOPED_TRACE(rate);
        EXPECT_EQ(
            RaisedMessage<OrvexEngine::OrvexException>([&] { probe.InvokeRepeating("Ping", 0.0f, rate); }),
            "Invoke repeat rate has to be larger than 0.00001F)");
    }
    probe.Invoke("PingWith", 0.0f);
    probe.Invoke("NoSuchMethod", 0.0f);
    LogCapture capture;
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_TRUE(capture.messages.empty());
}

TEST_F(BehaviourApiTest, AYieldedOperationResumesItsCoroutineWhenItCompletes)
{
    bool deleted = false;
    ManualOperation* operation = new ManualOperation(&deleted);
    gAwaited = WrapAsyncOperation(operation);
    BehaviourApiProbe& probe = Probe();
    probe.StartCoroutine(probe.WaitOperation());
    EXPECT_EQ(TakeLog(), Strings{"operation awaited"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    operation->done = true;
    operation->InvokeCoroutine();
    EXPECT_EQ(TakeLog(), Strings{"operation resumed"});
    // The coroutine's hold went with it; the handle's goes with the handle.
    EXPECT_FALSE(deleted);
    gAwaited = nullptr;
    EXPECT_TRUE(deleted);
}

TEST_F(BehaviourApiTest, AnOperationHandleReleasesItsReferenceOnce)
{
    bool deleted = false;
    ManualOperation* operation = new ManualOperation(&deleted);
    operation->Retain();
    Ref<OrvexEngine::AsyncOperation> handle = WrapAsyncOperation(operation);
    EXPECT_EQ(operation->GetRetainCount(), 2);
    // What the handle's finalizer calls, called early: later calls find nothing to release.
    auto destroy = reinterpret_cast<void (*)(OrvexEngine::AsyncOperation*)>(
        ResolveInternalCall("OrvexEngine.AsyncOperation::InternalDestroy()"));
    ASSERT_NE(destroy, nullptr);
    destroy(handle.Get());
    EXPECT_EQ(operation->GetRetainCount(), 1);
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { destroy(handle.Get()); }), "GetRef");
    handle = nullptr;
    EXPECT_EQ(operation->GetRetainCount(), 1);
    // A handle made with its constructor has nothing to release.
    NewScriptObject<OrvexEngine::AsyncOperation>();
    operation->Release();
    EXPECT_TRUE(deleted);
}

TEST_F(BehaviourApiTest, TrackedReferencesCompareByWhatTheyReferTo)
{
    using OrvexEngine::TrackedReference;
    int a = 0;
    int b = 0;
    Ref<TrackedReference> first = NewScriptObject<TrackedReference>();
    Ref<TrackedReference> same = NewScriptObject<TrackedReference>();
    Ref<TrackedReference> other = NewScriptObject<TrackedReference>();
    Ref<TrackedReference> empty = NewScriptObject<TrackedReference>();
    first->m_Ptr = &a;
    same->m_Ptr = &a;
    other->m_Ptr = &b;
    struct Case
    {
        Ref<TrackedReference> x;
        Ref<TrackedReference> y;
        bool equal;
    };
    const std::vector<Case> cases = {
        {first, same, true}, {first, other, false}, {nullptr, nullptr, true}, {empty, nullptr, true},
        {nullptr, empty, true}, {first, nullptr, false},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(TrackedReference::op_Equality(cases[i].x, cases[i].y), cases[i].equal);
    }
    EXPECT_TRUE(first->Equals(ScriptValue(same)));
    EXPECT_FALSE(first->Equals(ScriptValue(int32_t(1))));
    EXPECT_TRUE(empty->Equals(ScriptValue()));
    EXPECT_EQ(first->GetHashCode(), same->GetHashCode());
}

TEST_F(BehaviourApiTest, CreateInstanceMakesScriptableObjectsByNameAndReportsWhatItCannot)
{
    MakeScript(Game::ScriptableProbe::StaticClass());
    MakeScript(BehaviourApiProbe::StaticClass());
    Ref<OrvexEngine::ScriptableObject> made = OrvexEngine::ScriptableObject::CreateInstance("ScriptableProbe");
    ASSERT_NE(made.Get(), nullptr);
    EXPECT_NE(made->GetInstanceID(), 0);
    EXPECT_NE(dynamic_cast<Game::ScriptableProbe*>(made.Get()), nullptr);
    EXPECT_EQ(TakeLog(), Strings{"ScriptableProbe.Awake"});
    DestroyObjectImmediate(made->GetCachedPtr());
    EXPECT_EQ(made.Get()->GetCachedPtr(), nullptr);

    struct Case
    {
        const char* name;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"NoSuchScript", "Instance of NoSuchScript couldn't be created because there is no script with that name."},
        {"BehaviourApiProbe",
         "Instance of BehaviourApiProbe couldn't be created. The the script class needs to derive from ScriptableObject."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_EQ(OrvexEngine::ScriptableObject::CreateInstance(c.name).Get(), nullptr);
        EXPECT_TRUE(capture.Contains(c.message));
    }
}

TEST_F(BehaviourApiTest, SetupCoroutineInvokesByNameWithTheValueOrWithoutOne)
{
    BehaviourApiProbe& probe = Probe();
    Ref<ScriptingObject> target(&probe);
    SetupCoroutine::InvokeMember(target, "Ping", ScriptValue());
    SetupCoroutine::InvokeMember(target, "PingWith", ScriptValue(int32_t(4)));
    EXPECT_EQ(TakeLog(), (Strings{"Ping", "PingWith"}));
    EXPECT_TRUE(Raises<MissingMethodException>(
        [&] { SetupCoroutine::InvokeMember(target, "PingWith", ScriptValue()); }));
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_TRUE(Raises<NullReferenceException>(
        [&] { SetupCoroutine::InvokeMember(nullptr, "Ping", ScriptValue()); }));
}

TEST_F(BehaviourApiTest, AScriptableObjectMadeWithNewGetsItsNativeObjectAndAWarning)
{
    Ref<OrvexEngine::ScriptableObject> made = NewScriptObject<OrvexEngine::ScriptableObject>();
    const ScriptingMethod* constructor =
        OrvexEngine::ScriptableObject::StaticClass()->FindMethod(".ctor", 0, kMethodSearchInstanceOnly);
    ASSERT_NE(constructor, nullptr);
    LogCapture capture;
    constructor->Invoke(made.Get(), nullptr);
    EXPECT_TRUE(capture.Contains("OrvexEngine.ScriptableObject must be instantiated using the "
                                 "ScriptableObject.CreateInstance method instead of new ScriptableObject."));
    ASSERT_NE(made->GetCachedPtr(), nullptr);
    EXPECT_NE(made->GetInstanceID(), 0);
    // The engine's own creation runs the constructor after binding: nothing more happens.
    LogCapture again;
    constructor->Invoke(made.Get(), nullptr);
    EXPECT_TRUE(again.messages.empty());
    DestroyObjectImmediate(made->GetCachedPtr());
}

TEST_F(BehaviourApiTest, AWrapperOverAnotherKindOfObjectIsRefused)
{
    // A script wrapper pointing at the game object's transform: the natives check the class.
    BehaviourApiProbe& probe = Probe();
    Ref<BehaviourApiProbe> stray = NewScriptObject<BehaviourApiProbe>();
    stray->SetCachedPtr(NativeOf(probe).GetGameObject().GetTransformPtr());
    stray->SetInstanceID(NativeOf(probe).GetGameObject().GetTransformPtr()->GetInstanceID());
    EXPECT_EQ(RaisedMessage<ArgumentException>([&] { stray->StartCoroutine(stray->Counted(1)); }),
              "Coroutines can only be started from a MonoBehaviour");
    EXPECT_EQ(RaisedMessage<ArgumentException>([&] { stray->StartCoroutine("Counted"); }),
              "Coroutines can only be started from a MonoBehaviour");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { stray->Invoke("Ping", 0.0f); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { stray->get_enabled(); }), "");
    EXPECT_EQ(TakeLog(), Strings{});
    stray->SetCachedPtr(nullptr);
    stray->SetInstanceID(0);
}
