#pragma once
// Script classes of the host's tests, in the image "Game.dll", namespace Game. Each
// records what the host calls into one log, as "<name>.<callback>".
#include <functional>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/EngineObjects.h"

namespace scripttest
{
std::vector<std::string>& Log();
// The name a test gave the component's game object, or "?".
std::string NameOf(const ScriptingObject* script);
// The managed coroutine that WaitOnShared waits for.
Ref<ScriptingObject>& SharedCoroutine();
// The managed download that WaitOnDownload waits for.
Ref<ScriptingObject>& SharedDownload();
} // namespace scripttest

namespace Game
{
class LifecycleProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LifecycleProbe)
public:
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void LateUpdate();
    void FixedUpdate();
    void OnDisable();
    void OnDestroy();
};

// Drawn after each camera's scene.
class RenderObjectProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RenderObjectProbe)
public:
    void OnRenderObject();
};

// Start is a coroutine: one step before the first Update, the rest a frame later.
class CoroutineStartProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CoroutineStartProbe)
public:
    ScriptCoroutine Start();
    void Update();
};

class ThrowingUpdate : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ThrowingUpdate)
public:
    void Update();
};

// Records its Update, then runs the test's action, if any (the test clears it again).
class UpdateActor : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(UpdateActor)
public:
    void Update();
    static std::function<void()>& Action();
};

// Update is virtual: an override that is not registered is reached through the base's
// registration, as the virtual call would reach it.
class VirtualUpdateBase : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(VirtualUpdateBase)
public:
    virtual void Update();
};

class UnregisteredOverride : public VirtualUpdateBase
{
    ORVEX_SCRIPT_CLASS_BODY(UnregisteredOverride)
public:
    void Update() override;
};

// Records the script stack as its Update and a method it calls by name see it:
// "<name>.Update <trace>", then "<name>.Inner <trace>".
class StackRecorder : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(StackRecorder)
public:
    void Update();
    void Inner();
};

class ThrowingAwake : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ThrowingAwake)
public:
    void Awake();
    void OnEnable();
    void Update();
    void OnDisable();
};

// Receivers of calls by name.
class MessageReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MessageReceiver)
public:
    void TakeFloat(float value);
    void TakeInt(int32_t value);
    void TakeDouble(double value);
    void TakeTwo(int32_t a, int32_t b);
    void NoArgument();
    void Ping();
    ScriptCoroutine Counted();
};

// Coroutines started by the tests.
class CoroutineRunner : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CoroutineRunner)
public:
    ScriptCoroutine ThreeFrames();
    ScriptCoroutine HalfSecond();
    ScriptCoroutine Outer();
    ScriptCoroutine Inner();
    ScriptCoroutine Forever();
    ScriptCoroutine Empty();
    ScriptCoroutine WaitOnShared();
    ScriptCoroutine WaitOnNothing();
    ScriptCoroutine WaitOnDownload();
};

// Method cache validation: each declares callbacks with a signature the cache refuses.
class UpdateWithParameter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(UpdateWithParameter)
public:
    void Update(int32_t frame);
};

class CoroutineUpdate : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CoroutineUpdate)
public:
    ScriptCoroutine Update();
    ScriptCoroutine Start();
};

class BaseWithPrivateUpdate : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BaseWithPrivateUpdate)
public:
    void Update();
};

class DerivedWithoutUpdate : public BaseWithPrivateUpdate
{
    ORVEX_SCRIPT_CLASS_BODY(DerivedWithoutUpdate)
};

class DerivedOverridingUpdate : public BaseWithPrivateUpdate
{
    ORVEX_SCRIPT_CLASS_BODY(DerivedOverridingUpdate)
public:
    void Update();
};

class AbstractScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AbstractScript)
};

class NotAScript : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(NotAScript)
};

// An interface that script components implement, for lookups by interface.
class ITestTarget : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ITestTarget)
};

class TargetScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TargetScript)
};

// What the run-time initialisation table names: a static method run once after load.
class InitProbe : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(InitProbe)
public:
    static void Init();
    static void Throwing();
};

void DefineTestScriptClasses();
} // namespace Game
