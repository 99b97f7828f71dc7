// Frames per second of the frame loop, headless (batch mode, no rendering), over a
// scripted 60 Hz clock so that each frame sees the fixed steps of a real one.
#include <benchmark/benchmark.h>
#include "bench/BenchManagers.h"
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/BehaviourListNode.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

// A behaviour in the Update, FixedUpdate and LateUpdate lists that does a little work.
class CountingBehaviour : public Orvex::Behaviour
{
public:
    explicit CountingBehaviour(MemoryLabel label)
        : Orvex::Behaviour(label), m_UpdateNode(this), m_FixedNode(this), m_LateNode(this)
    {
    }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++updates; }
    void LateUpdate() override { ++updates; }
    void AddToManager() override
    {
        Orvex::GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
        Orvex::GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
        Orvex::GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
    }
    void RemoveFromManager() override
    {
        m_UpdateNode.Unlink();
        m_FixedNode.Unlink();
        m_LateNode.Unlink();
    }
    int updates = 0;

private:
    Orvex::BehaviourListNode m_UpdateNode;
    Orvex::BehaviourListNode m_FixedNode;
    Orvex::BehaviourListNode m_LateNode;
};

void BM_PlayerLoop(benchmark::State& state)
{
    Object::InitializeAllClasses();
    InputManager::InitializeClass();
    Orvex::CreateBehaviourManagers();
    SetTimeManagerRealtimeClock(&ScriptedNow);
    bench::InstallManager(kTimeManager, ClassID(TimeManager));
    bench::InstallManager(kInputManager, ClassID(InputManager));
    bench::InstallManager(kDelayedCallManager, ClassID(DelayedCallManager));
    GetTimeManager().AfterLoad(AfterLoadMode::Default);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);

    std::vector<CountingBehaviour*> behaviours;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        CountingBehaviour* behaviour = ORVEX_NEW(CountingBehaviour, kMemBaseObject)(kMemBaseObject);
        behaviour->AddToManager();
        behaviours.push_back(behaviour);
    }

    int64_t frames = 0;
    for (auto _ : state)
    {
        gNow += 1.0 / 60.0;
        PlayerLoop(true, false, nullptr);
        ++frames;
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["fixed steps/frame"] = double(GetTimeManager().GetFrameCount()) > 0
                                              ? GetTimeManager().GetFixedTime() / 0.02 / double(frames)
                                              : 0.0;

    for (CountingBehaviour* behaviour : behaviours)
    {
        behaviour->RemoveFromManager();
        Object::DestroyWithoutUnpersist(behaviour);
    }
    bench::RemoveManager(kDelayedCallManager);
    bench::RemoveManager(kInputManager);
    bench::RemoveManager(kTimeManager);
    SetTimeManagerRealtimeClock(nullptr);
}
} // namespace

BENCHMARK(BM_PlayerLoop)->Arg(0)->Arg(10000)->ArgName("behaviours");
