// Script components through the script host beside direct calls on the same script
// objects: each component's Update as the frame loop makes it (the engine component's
// Update, which calls the script's Update through the host), and a message by name
// (SendMessage) beside a direct call of the same method, a transform's position read and
// written through the scripting API beside the engine's own calls, and the API's component
// lookups.
#include <benchmark/benchmark.h>
#include "bench/BenchManagers.h"
#include "bench/BenchScriptHost.h"
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class BenchScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BenchScript)
public:
    virtual void Update() { ++updates; }
    virtual void Ping() { ++pings; }
    int64_t updates = 0;
    int64_t pings = 0;
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::BenchScript, kGameImageName, "Game", "BenchScript", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(Ping);
}

// The direct side makes a real virtual call: left to itself the compiler compares the
// virtual slot with the one override it knows and inlines its body, leaving no call at all.
#if defined(__GNUC__) && !defined(__clang__)
#define BENCH_REAL_VIRTUAL_CALLS [[gnu::optimize("no-devirtualize-speculatively")]]
#else
#define BENCH_REAL_VIRTUAL_CALLS
#endif

namespace
{
double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

// The managers, a script asset and the game objects with one script component each.
class ScriptScene
{
public:
    explicit ScriptScene(int count)
    {
        static const bool registered = [] {
            RegisterScriptingLibrary();
            Game::BenchScript::StaticClass();
            ScriptingRuntimeStartup(0, nullptr);
            return true;
        }();
        (void)registered;
        bench::StartScriptHost(&ScriptedNow);
        m_Script = CreateMonoScriptForClass(Game::BenchScript::StaticClass());
        std::string error;
        for (int i = 0; i < count; ++i)
        {
            Orvex::GameObject& gameObject = CreateGameObjectWithHideFlags("bench", true, 0, "Transform", nullptr);
            auto* component = static_cast<MonoBehaviour*>(AddComponentByName(gameObject, "MonoBehaviour", &error));
            component->SetScript(m_Script->GetInstanceID());
            gameObjects.push_back(&gameObject);
            components.push_back(component);
            scripts.push_back(static_cast<Game::BenchScript*>(component->GetInstance()));
        }
        // The first Update runs Start; what is measured is the steady state after it.
        for (MonoBehaviour* component : components)
            component->Update();
    }
    ~ScriptScene()
    {
        for (Orvex::GameObject* gameObject : gameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        DestroySingleObject(m_Script);
        bench::RemoveManager(kMonoManager);
        bench::RemoveManager(kDelayedCallManager);
        bench::RemoveManager(kTimeManager);
        SetTimeManagerRealtimeClock(nullptr);
    }

    std::vector<Orvex::GameObject*> gameObjects;
    std::vector<MonoBehaviour*> components;
    std::vector<Game::BenchScript*> scripts;

private:
    MonoScript* m_Script = nullptr;
};

// As the frame loop makes it: the update manager walks its list.
void BM_UpdateThroughHost(benchmark::State& state)
{
    ScriptScene scene(int(state.range(0)));
    Orvex::BehaviourManager& updates = Orvex::GetBehaviourManager();
    for (auto _ : state)
        updates.Update();
    if (scene.scripts.front()->updates < int64_t(state.iterations()))
        state.SkipWithError("the walk did not reach the scripts");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each engine component's Update virtual called by hand, as a caller outside the lists
// would: every check of the component is made per call.
void BM_UpdateThroughComponent(benchmark::State& state)
{
    ScriptScene scene(int(state.range(0)));
    for (auto _ : state)
    {
        for (MonoBehaviour* component : scene.components)
            component->Update();
    }
    benchmark::DoNotOptimize(scene.scripts.front()->updates);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCH_REAL_VIRTUAL_CALLS void BM_UpdateDirectVirtual(benchmark::State& state)
{
    ScriptScene scene(int(state.range(0)));
    for (auto _ : state)
    {
        for (Game::BenchScript* script : scene.scripts)
            script->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.scripts.front()->updates);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SendMessageByName(benchmark::State& state)
{
    ScriptScene scene(1);
    Orvex::GameObject& gameObject = *scene.gameObjects.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessageToGameObject(gameObject, "Ping", ScriptValue()));
    state.SetItemsProcessed(state.iterations());
}

BENCH_REAL_VIRTUAL_CALLS void BM_PingDirectCall(benchmark::State& state)
{
    ScriptScene scene(1);
    Game::BenchScript* script = scene.scripts.front();
    for (auto _ : state)
    {
        script->Ping();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// One internal call each way, the value passed by reference.
void BM_TransformPositionThroughApi(benchmark::State& state)
{
    ScriptScene scene(1);
    auto* transform = dynamic_cast<OrvexEngine::Transform*>(
        GetManagedWrapperOfObject(scene.gameObjects.front()->GetTransformPtr()));
    const OrvexEngine::Vector3 step(0.001f, 0.0f, 0.0f);
    for (auto _ : state)
        transform->set_position(transform->get_position() + step);
    benchmark::DoNotOptimize(transform->get_position().x);
    state.SetItemsProcessed(state.iterations());
}

void BM_TransformPositionDirect(benchmark::State& state)
{
    ScriptScene scene(1);
    Transform& transform = *scene.gameObjects.front()->GetTransformPtr();
    const Vector3f step(0.001f, 0.0f, 0.0f);
    for (auto _ : state)
        transform.SetPosition(transform.GetPosition() + step);
    benchmark::DoNotOptimize(transform.GetPosition().x);
    state.SetItemsProcessed(state.iterations());
}

// The scripting API's lookups game code makes most: GetComponent<T> of an engine class (the
// fast path: one walk by class ID) and of a script class (the search by managed class), and
// the comparison of two engine objects, which reaches no internal call.
void BM_GetComponentEngineClass(benchmark::State& state)
{
    ScriptScene scene(1);
    Game::BenchScript* script = scene.scripts.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(script->GetComponent<OrvexEngine::Transform>());
    state.SetItemsProcessed(state.iterations());
}

void BM_GetComponentScriptClass(benchmark::State& state)
{
    ScriptScene scene(1);
    Game::BenchScript* script = scene.scripts.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(script->GetComponent<Game::BenchScript>());
    state.SetItemsProcessed(state.iterations());
}

void BM_ObjectEquality(benchmark::State& state)
{
    ScriptScene scene(2);
    Ref<OrvexEngine::Object> a(scene.scripts[0]);
    Ref<OrvexEngine::Object> b(scene.scripts[1]);
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvexEngine::Object::op_Equality(a, b));
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(BM_TransformPositionThroughApi);
BENCHMARK(BM_TransformPositionDirect);
BENCHMARK(BM_GetComponentEngineClass);
BENCHMARK(BM_GetComponentScriptClass);
BENCHMARK(BM_ObjectEquality);
BENCHMARK(BM_UpdateThroughHost)->Arg(100)->Arg(10000)->ArgName("components");
BENCHMARK(BM_UpdateThroughComponent)->Arg(100)->Arg(10000)->ArgName("components");
BENCHMARK(BM_UpdateDirectVirtual)->Arg(100)->Arg(10000)->ArgName("components");
BENCHMARK(BM_SendMessageByName);
BENCHMARK(BM_PingDirectCall);
