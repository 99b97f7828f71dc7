// The widget kit's tweens as the frame loop runs them: 1,000 looping position tweens, each
// component's Update through the script host, beside a plain loop that lerps the same 1,000
// transforms to the same places through the scripting API. Both write every transform once
// per frame; the difference is the tween's bookkeeping (time, delay, style, curve, hooks),
// shown apart from the host's dispatch of Update by a third run that calls it directly.
#include <benchmark/benchmark.h>
#include "bench/BenchManagers.h"
#include "bench/BenchScriptHost.h"
#include <string>
#include <vector>
#include "Kits/WidgetKit/TweenPosition.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/Transform.h"

namespace
{
double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

constexpr double kFrame = 1.0 / 60.0;

class TweenScene
{
public:
    explicit TweenScene(int count)
    {
        static const bool registered = [] {
            RegisterScriptingLibrary();
            RegisterWidgetKitLibrary();
            ScriptingRuntimeStartup(0, nullptr);
            return true;
        }();
        (void)registered;
        bench::StartScriptHost(&ScriptedNow);
        m_Script = CreateMonoScriptForClass(TweenPosition::StaticClass());
        std::string error;
        for (int i = 0; i < count; ++i)
        {
            Orvex::GameObject& gameObject = CreateGameObjectWithHideFlags("bench", true, 0, "Transform", nullptr);
            auto* component = static_cast<MonoBehaviour*>(AddComponentByName(gameObject, "MonoBehaviour", &error));
            component->SetScript(m_Script->GetInstanceID());
            auto* tween = static_cast<TweenPosition*>(component->GetInstance());
            tween->from = OrvexEngine::Vector3(float(i), 0.0f, 0.0f);
            tween->to = OrvexEngine::Vector3(float(i), 10.0f, 0.0f);
            tween->duration = 2.0f;
            tween->style = UITweener::Style::Loop;
            gameObjects.push_back(&gameObject);
            components.push_back(component);
            tweens.push_back(tween);
            transforms.push_back(tween->get_transform());
        }
        // The first Update runs Start; what is measured is the steady state after it.
        NextFrame();
        for (MonoBehaviour* component : components)
            component->Update();
    }
    ~TweenScene()
    {
        transforms.clear();
        tweens.clear();
        for (Orvex::GameObject* gameObject : gameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        DestroySingleObject(m_Script);
        bench::RemoveManager(kMonoManager);
        bench::RemoveManager(kDelayedCallManager);
        bench::RemoveManager(kTimeManager);
        SetTimeManagerRealtimeClock(nullptr);
    }
    static void NextFrame()
    {
        gNow += kFrame;
        GetTimeManager().Update();
    }

    std::vector<Orvex::GameObject*> gameObjects;
    std::vector<MonoBehaviour*> components;
    std::vector<TweenPosition*> tweens;
    std::vector<Ref<OrvexEngine::Transform>> transforms;

private:
    MonoScript* m_Script = nullptr;
};

void BM_TweensThroughHost(benchmark::State& state)
{
    TweenScene scene(int(state.range(0)));
    for (auto _ : state)
    {
        TweenScene::NextFrame();
        for (MonoBehaviour* component : scene.components)
            component->Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensThroughHost)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same tweens' Update called directly: the kit's own cost without the host's dispatch.
void BM_TweensDirect(benchmark::State& state)
{
    TweenScene scene(int(state.range(0)));
    for (auto _ : state)
    {
        TweenScene::NextFrame();
        for (TweenPosition* tween : scene.tweens)
            tween->Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensDirect)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PlainLerps(benchmark::State& state)
{
    TweenScene scene(int(state.range(0)));
    double elapsed = 0.0;
    for (auto _ : state)
    {
        TweenScene::NextFrame();
        elapsed += kFrame;
        const float factor = float(elapsed / 2.0 - double(int64_t(elapsed / 2.0)));
        for (size_t i = 0; i < scene.transforms.size(); ++i)
        {
            const TweenPosition& tween = *scene.tweens[i];
            scene.transforms[i]->set_localPosition(OrvexEngine::Vector3(
                tween.from.x + (tween.to.x - tween.from.x) * factor, tween.from.y + (tween.to.y - tween.from.y) * factor,
                tween.from.z + (tween.to.z - tween.from.z) * factor));
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLerps)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
