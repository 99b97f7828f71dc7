// One evaluation step of 1,000 controller memories (state machine, a 1D blend of two clips,
// the layer blend into 32 output floats), beside sampling the same two clips per memory and
// turning the samples into values directly. The ratio shows what the controller adds on top
// of sampling.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"

namespace
{
using namespace controllertest;

constexpr int kMemories = 1000;
constexpr int kFloats = 32;
constexpr uint32_t kStreamed = 16;

// 16 streamed curves keyed 30 times a second, 16 dense curves at 30 frames a second.
ClipRows BenchClip(float phase)
{
    ClipRows clip;
    clip.loop = true;
    clip.streamedCurves = kStreamed;
    for (int frame = 0; frame <= 30; ++frame)
        for (uint32_t c = 0; c < kStreamed; ++c)
            clip.streamed.push_back({frame / 30.0f, c, 0.0f, 0.1f * c, phase, float(frame)});
    clip.dense.resize(31);
    for (int frame = 0; frame <= 30; ++frame)
        for (int c = 0; c < kFloats - int(kStreamed); ++c)
            clip.dense[frame].push_back(phase * frame + c);
    clip.denseRate = 30.0f;
    return clip;
}

ControllerRows BenchRows()
{
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType, 0.5f}};
    StateMachineRow machine;
    StateRow run("Run");
    run.loop = true;
    run.tree = LinearBlend("Speed", 1, 2);
    machine.states = {run};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}

std::vector<std::unique_ptr<EvaluationHarness>>& Memories()
{
    static std::vector<std::unique_ptr<EvaluationHarness>> memories = [] {
        std::vector<std::unique_ptr<EvaluationHarness>> made;
        std::vector<int16_t> bindings;
        for (int k = 0; k < kFloats; ++k)
            bindings.push_back(int16_t(k));
        const std::vector<ClipRows> clips = {BenchClip(1.0f), BenchClip(2.0f)};
        for (int i = 0; i < kMemories; ++i)
            made.push_back(std::make_unique<EvaluationHarness>(BenchRows(), clips,
                                                               std::vector<std::vector<int16_t>>{bindings, bindings},
                                                               std::vector<float>(kFloats, 0.0f)));
        return made;
    }();
    return memories;
}

void BM_ControllerEvaluation(benchmark::State& state)
{
    auto& memories = Memories();
    for (auto _ : state)
        for (auto& memory : memories)
            memory->Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(memories[0]->Float(0));
    state.SetItemsProcessed(state.iterations() * kMemories);
}
BENCHMARK(BM_ControllerEvaluation)->Unit(benchmark::kMicrosecond);

void BM_ValuesFromClipOnTheSameClips(benchmark::State& state)
{
    auto& memories = Memories();
    float time = 0.0f;
    for (auto _ : state)
    {
        time += 1.0f / 60.0f;
        if (time > 1.0f)
            time -= 1.0f;
        for (auto& memory : memories)
        {
            ControllerClipSet& set = memory->ClipSet();
            ControllerScratch& scratch = memory->Scratch();
            ClipCacheSet& caches = memory->Caches();
            for (uint32_t c = 0; c < set.clipCount; ++c)
            {
                const ClipSetEntry& entry = set.clips[c];
                const uint32_t n =
                    EvaluateClip(*entry.clip->m_Clip, time, *caches.caches[c], caches.samples->values);
                ValuesFromClip(*memory->Context().defaultValues, caches.samples->values, n, entry, set.settings,
                               *scratch.leafSlots->values[c], *scratch.maskA, false);
            }
        }
    }
    benchmark::DoNotOptimize(memories[0]->Scratch().leafSlots->values[0]->m_FloatValues[0]);
    state.SetItemsProcessed(state.iterations() * kMemories);
}
BENCHMARK(BM_ValuesFromClipOnTheSameClips)->Unit(benchmark::kMicrosecond);
} // namespace
