#include "TestScripts.h"
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"

namespace scripttest
{
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

Ref<ScriptingObject>& SharedCoroutine()
{
    static Ref<ScriptingObject> shared;
    return shared;
}

Ref<ScriptingObject>& SharedDownload()
{
    static Ref<ScriptingObject> shared;
    return shared;
}

std::string NameOf(const ScriptingObject* script)
{
    Object* native = script != nullptr ? script->GetCachedPtr() : nullptr;
    if (native == nullptr || !native->IsDerivedFrom(ClassID(Component)))
        return "?";
    Orvex::GameObject* gameObject = static_cast<Orvex::Component*>(native)->GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : "?";
}
} // namespace scripttest

namespace
{
void Record(const ScriptingObject* script, const char* callback)
{
    scripttest::Log().push_back(scripttest::NameOf(script) + "." + callback);
}

std::string CurrentScriptStack()
{
    std::string text(FormatScriptStackTrace(nullptr, 0), '\0');
    FormatScriptStackTrace(text.data(), text.size() + 1);
    return text;
}
} // namespace

namespace Game
{
void LifecycleProbe::Awake() { Record(this, "Awake"); }
void LifecycleProbe::OnEnable() { Record(this, "OnEnable"); }
void LifecycleProbe::Start() { Record(this, "Start"); }
void LifecycleProbe::Update() { Record(this, "Update"); }
void LifecycleProbe::LateUpdate() { Record(this, "LateUpdate"); }
void LifecycleProbe::FixedUpdate() { Record(this, "FixedUpdate"); }
void LifecycleProbe::OnDisable() { Record(this, "OnDisable"); }
void LifecycleProbe::OnDestroy() { Record(this, "OnDestroy"); }

void RenderObjectProbe::OnRenderObject() { Record(this, "OnRenderObject"); }

ScriptCoroutine CoroutineStartProbe::Start()
{
    Record(this, "Start step 1");
    co_yield nullptr;
    Record(this, "Start step 2");
}
void CoroutineStartProbe::Update() { Record(this, "Update"); }

void ThrowingUpdate::Update()
{
    Record(this, "Update");
    throw InvalidOperationException("update failed");
}

void VirtualUpdateBase::Update() { Record(this, "Base.Update"); }
void UnregisteredOverride::Update() { Record(this, "Override.Update"); }

void StackRecorder::Update()
{
    Record(this, ("Update " + CurrentScriptStack()).c_str());
    InvokeScriptMethodByName(*this, "Inner", nullptr, 0);
}

void StackRecorder::Inner() { Record(this, ("Inner " + CurrentScriptStack()).c_str()); }

void UpdateActor::Update()
{
    Record(this, "Update");
    if (Action())
        Action()();
}

std::function<void()>& UpdateActor::Action()
{
    static std::function<void()> action;
    return action;
}

void ThrowingAwake::Awake()
{
    Record(this, "Awake");
    throw InvalidOperationException("awake failed");
}
void ThrowingAwake::OnEnable() { Record(this, "OnEnable"); }
void ThrowingAwake::Update() { Record(this, "Update"); }
void ThrowingAwake::OnDisable() { Record(this, "OnDisable"); }

void MessageReceiver::TakeFloat(float value) { Record(this, ("TakeFloat " + std::to_string(value)).c_str()); }
void MessageReceiver::TakeInt(int32_t value) { Record(this, ("TakeInt " + std::to_string(value)).c_str()); }
void MessageReceiver::TakeDouble(double value) { Record(this, ("TakeDouble " + std::to_string(value)).c_str()); }
void MessageReceiver::TakeTwo(int32_t, int32_t) { Record(this, "TakeTwo"); }
void MessageReceiver::NoArgument() { Record(this, "NoArgument"); }
void MessageReceiver::Ping() { Record(this, "Ping"); }
ScriptCoroutine MessageReceiver::Counted()
{
    Record(this, "Counted 1");
    co_yield nullptr;
    Record(this, "Counted 2");
}

ScriptCoroutine CoroutineRunner::ThreeFrames()
{
    for (int i = 1; i <= 3; ++i)
    {
        co_yield nullptr;
        Record(this, ("ThreeFrames resumed " + std::to_string(i)).c_str());
    }
}

ScriptCoroutine CoroutineRunner::HalfSecond()
{
    Record(this, "HalfSecond begins");
    co_yield WaitForSeconds{0.5f};
    Record(this, "HalfSecond resumed");
}

ScriptCoroutine CoroutineRunner::Outer()
{
    Record(this, "Outer begins");
    co_yield Inner();
    Record(this, "Outer resumed");
}

ScriptCoroutine CoroutineRunner::Inner()
{
    Record(this, "Inner begins");
    co_yield nullptr;
    Record(this, "Inner ends");
}

ScriptCoroutine CoroutineRunner::Forever()
{
    for (;;)
    {
        co_yield nullptr;
        Record(this, "Forever resumed");
    }
}

ScriptCoroutine CoroutineRunner::Empty()
{
    Record(this, "Empty runs");
    co_return;
}

ScriptCoroutine CoroutineRunner::WaitOnShared()
{
    Record(this, "WaitOnShared waits");
    YieldInstruction wait;
    wait.kind = YieldInstruction::kNestedCoroutine;
    wait.object = scripttest::SharedCoroutine();
    co_yield wait;
    Record(this, "WaitOnShared resumed");
}

ScriptCoroutine CoroutineRunner::WaitOnNothing()
{
    Record(this, "WaitOnNothing waits");
    co_yield ScriptCoroutine();
    Record(this, "WaitOnNothing resumed");
}

ScriptCoroutine CoroutineRunner::WaitOnDownload()
{
    Record(this, "WaitOnDownload waits");
    YieldInstruction wait;
    wait.kind = YieldInstruction::kWebRequest;
    wait.object = scripttest::SharedDownload();
    co_yield wait;
    Record(this, "WaitOnDownload resumed");
}

void UpdateWithParameter::Update(int32_t) {}
ScriptCoroutine CoroutineUpdate::Update() { co_return; }
ScriptCoroutine CoroutineUpdate::Start() { co_return; }
void BaseWithPrivateUpdate::Update() { Record(this, "Base.Update"); }
void DerivedOverridingUpdate::Update() { Record(this, "Derived.Update"); }
void InitProbe::Init() { scripttest::Log().push_back("InitProbe.Init"); }
void InitProbe::Throwing() { throw InvalidOperationException("init failed"); }
} // namespace Game

using namespace Game;

ORVEX_SCRIPT_CLASS(InitProbe, "Game.dll", "Game", "InitProbe", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(Init);
    ORVEX_METHOD(Throwing);
}

ORVEX_SCRIPT_CLASS(LifecycleProbe, "Game.dll", "Game", "LifecycleProbe", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(FixedUpdate);
    ORVEX_METHOD(OnDisable);
    ORVEX_METHOD(OnDestroy);
}

ORVEX_SCRIPT_CLASS(RenderObjectProbe, "Game.dll", "Game", "RenderObjectProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnRenderObject);
}

ORVEX_SCRIPT_CLASS(CoroutineStartProbe, "Game.dll", "Game", "CoroutineStartProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(ThrowingUpdate, "Game.dll", "Game", "ThrowingUpdate", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(UpdateActor, "Game.dll", "Game", "UpdateActor", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(VirtualUpdateBase, "Game.dll", "Game", "VirtualUpdateBase", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(UnregisteredOverride, "Game.dll", "Game", "UnregisteredOverride", VirtualUpdateBase,
                   kTypeAttributePublic)
{
}

ORVEX_SCRIPT_CLASS(StackRecorder, "Game.dll", "Game", "StackRecorder", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(Inner);
}

ORVEX_SCRIPT_CLASS(ThrowingAwake, "Game.dll", "Game", "ThrowingAwake", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDisable);
}

ORVEX_SCRIPT_CLASS(MessageReceiver, "Game.dll", "Game", "MessageReceiver", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(TakeFloat);
    ORVEX_METHOD(TakeInt);
    ORVEX_METHOD(TakeDouble);
    ORVEX_METHOD(TakeTwo);
    ORVEX_METHOD(NoArgument);
    ORVEX_METHOD(Ping);
    ORVEX_METHOD(Counted);
}

ORVEX_SCRIPT_CLASS(CoroutineRunner, "Game.dll", "Game", "CoroutineRunner", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(ThreeFrames);
    ORVEX_METHOD(HalfSecond);
    ORVEX_METHOD(Outer);
    ORVEX_METHOD(Inner);
    ORVEX_METHOD(Forever);
    ORVEX_METHOD(Empty);
    ORVEX_METHOD(WaitOnShared);
    ORVEX_METHOD(WaitOnNothing);
    ORVEX_METHOD(WaitOnDownload);
}

ORVEX_SCRIPT_CLASS(UpdateWithParameter, "Game.dll", "Game", "UpdateWithParameter", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(CoroutineUpdate, "Game.dll", "Game", "CoroutineUpdate", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(Start);
}

ORVEX_SCRIPT_CLASS(BaseWithPrivateUpdate, "Game.dll", "Game", "BaseWithPrivateUpdate", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(DerivedWithoutUpdate, "Game.dll", "Game", "DerivedWithoutUpdate", BaseWithPrivateUpdate,
                   kTypeAttributePublic)
{
}

ORVEX_SCRIPT_CLASS(DerivedOverridingUpdate, "Game.dll", "Game", "DerivedOverridingUpdate", BaseWithPrivateUpdate,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

ORVEX_SCRIPT_CLASS(AbstractScript, "Game.dll", "Game", "AbstractScript", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
}

ORVEX_SCRIPT_CLASS(NotAScript, "Game.dll", "Game", "NotAScript", ScriptingObject, kTypeAttributePublic) {}

ORVEX_SCRIPT_CLASS(ITestTarget, "Game.dll", "Game", "ITestTarget", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeInterface | kTypeAttributeAbstract)
{
}

ORVEX_SCRIPT_CLASS(TargetScript, "Game.dll", "Game", "TargetScript", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    builder.Interface(ITestTarget::StaticClass());
}

void Game::DefineTestScriptClasses()
{
    InitProbe::StaticClass();
    LifecycleProbe::StaticClass();
    CoroutineStartProbe::StaticClass();
    ThrowingUpdate::StaticClass();
    UpdateActor::StaticClass();
    VirtualUpdateBase::StaticClass();
    UnregisteredOverride::StaticClass();
    StackRecorder::StaticClass();
    ThrowingAwake::StaticClass();
    MessageReceiver::StaticClass();
    CoroutineRunner::StaticClass();
    UpdateWithParameter::StaticClass();
    CoroutineUpdate::StaticClass();
    BaseWithPrivateUpdate::StaticClass();
    DerivedWithoutUpdate::StaticClass();
    DerivedOverridingUpdate::StaticClass();
    AbstractScript::StaticClass();
    NotAScript::StaticClass();
    ITestTarget::StaticClass();
    TargetScript::StaticClass();
}
