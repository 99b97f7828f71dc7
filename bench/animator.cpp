// One frame of 100 to 4,000 generic characters, each an Animator over 10 bound child
// transforms with a two-layer controller (a 1D blend of two clips, and a third clip
// overriding at half weight), through the whole update: controller jobs, pose jobs and the
// transform writes. Beside it, the same three clips sampled directly per character, blended
// by hand and written to the same transforms. The ratio shows what the component adds on
// top of sampling. Both report wall time and the CPU time of all the process's threads: the
// Animator's jobs run on the job queue's threads as well.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorUpdate.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/NameHash.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"
#include "bench/BenchManagers.h"
#include "tests/TestSupport/ControllerBlobBuilder.h"

namespace
{
using namespace controllertest;

constexpr int kBones = 10;
constexpr int kCurves = kBones * 3;
constexpr int kFrames = 31;
constexpr int kClips = 3;
constexpr int32_t kTransformClass = 4;
constexpr uint32_t kPositionAttribute = 1;
constexpr float kDeltaTime = 1.0f / 60.0f;

void StartEngineOnce()
{
    static const bool started = [] {
        RegisterAnimationLibrary();
        Object::InitializeAllClasses();
        CreateMessageHandlers();
        Object::CallInitializeClassCallbacks();
        Object::CallPostInitializeClassCallbacks();
        BuildMessageHandlerTable();
        bench::InstallManager(kTimeManager, ClassID(TimeManager));
        GetTimeManager().AfterLoad(AfterLoadMode::Default);
        if (GetJobQueue() == nullptr)
            CreateJobQueue(2);
        if (AnimatorManager::Get() == nullptr)
            AnimatorManager::Create();
        return true;
    }();
    (void)started;
}

std::string BoneName(int bone)
{
    return "Bone" + std::to_string(bone);
}

strovan::memory::ChainedAllocator& Blocks()
{
    static strovan::memory::ChainedAllocator blocks(64 * 1024);
    return blocks;
}

// One second at 30 frames a second, looping: bone k moves along x, y and z by the clip's own
// rates.
AnimationClip* MakeClip(int index)
{
    AnimationClip* clip = static_cast<AnimationClip*>(
        Object::Produce(ClassID(AnimationClip), 0, kMemBaseObject, ObjectCreationMode::Default));
    clip->SetName(("clip" + std::to_string(index)).c_str());
    strovan::animation::ClipMuscleConstant* muscle = clip->GetOrCreateMuscleClip();
    auto* samples = strovan::memory::New<strovan::animation::Clip>(Blocks());
    muscle->m_Clip = samples;
    muscle->m_StartTime = 0.0f;
    muscle->m_StopTime = 1.0f;
    muscle->m_LoopTime = true;
    float* frames = strovan::memory::NewArray<float>(Blocks(), kFrames * kCurves);
    for (int f = 0; f < kFrames; ++f)
        for (int c = 0; c < kCurves; ++c)
            frames[f * kCurves + c] = float(index + 1) * float(f) / 30.0f + 0.01f * float(c);
    samples->m_DenseClip.m_FrameCount = kFrames;
    samples->m_DenseClip.m_CurveCount = kCurves;
    samples->m_DenseClip.m_SampleRate = 30.0f;
    samples->m_DenseClip.m_SampleArray.data = frames;
    samples->m_DenseClip.m_SampleArray.count = kFrames * kCurves;
    for (int bone = 0; bone < kBones; ++bone)
    {
        GenericBinding binding;
        binding.path = AppendPathComponent(0, BoneName(bone).c_str());
        binding.attribute = kPositionAttribute;
        binding.classID = kTransformClass;
        clip->GetBindingConstant().genericBindings.push_back(binding);
    }
    clip->SetMuscleClipSize(sizeof(strovan::animation::ClipMuscleConstant));
    return clip;
}

// Layer 0 blends clips 0 and 1 at Speed 0.5; layer 1 plays clip 2 over it at weight 0.5.
ControllerRows CharacterRows()
{
    ControllerRows rows;
    rows.parameters = {{"Speed", kFloatType, 0.5f}};
    StateMachineRow locomotion;
    StateRow run("Run");
    run.loop = true;
    run.tree = LinearBlend("Speed", 0, 1);
    locomotion.states = {run};
    StateMachineRow upper;
    StateRow wave("Wave");
    wave.loop = true;
    wave.tree = {Leaf(2)};
    upper.states = {wave};
    rows.machines = {locomotion, upper};
    LayerRow base;
    LayerRow over;
    over.stateMachine = 1;
    over.weight = 0.5f;
    rows.layers = {base, over};
    return rows;
}

struct Crowd
{
    std::vector<Orvex::GameObject*> roots;
    std::vector<::Animator*> animators;
    std::vector<Transform*> bones; // kBones per character
    AnimatorController* controller = nullptr;
    std::vector<AnimationClip*> clips;
};

Crowd& CrowdOf(int characters)
{
    static std::map<int, Crowd> crowds;
    auto found = crowds.find(characters);
    if (found != crowds.end())
        return found->second;
    StartEngineOnce();
    Crowd& crowd = crowds[characters];
    crowd.controller = static_cast<AnimatorController*>(
        Object::Produce(ClassID(AnimatorController), 0, kMemBaseObject, ObjectCreationMode::Default));
    crowd.controller->SetControllerConstant(BuildControllerConstant(CharacterRows(), Blocks()));
    for (int c = 0; c < kClips; ++c)
    {
        crowd.clips.push_back(MakeClip(c));
        crowd.controller->GetAnimationClipsForWriting().push_back(PPtr<AnimationClip>(crowd.clips.back()));
    }
    for (int i = 0; i < characters; ++i)
    {
        Orvex::GameObject& root = CreateGameObjectWithHideFlags("Character", true, 0, "Transform", nullptr);
        for (int bone = 0; bone < kBones; ++bone)
        {
            Orvex::GameObject& child =
                CreateGameObjectWithHideFlags(BoneName(bone).c_str(), true, 0, "Transform", nullptr);
            child.GetTransformPtr()->SetParent(root.GetTransformPtr());
            crowd.bones.push_back(child.GetTransformPtr());
        }
        ::Animator* animator = static_cast<::Animator*>(AddComponentByName(root, "Animator", nullptr));
        animator->SetRuntimeAnimatorController(crowd.controller);
        crowd.roots.push_back(&root);
        crowd.animators.push_back(animator);
    }
    return crowd;
}

// What the direct loop computes for a bone's x at a clip time: the two lower clips at half
// weight each, the third over them at half weight.
float BlendedX(int bone, float time)
{
    auto sample = [&](int clip) { return float(clip + 1) * time + 0.01f * float(bone * 3); };
    const float lower = 0.5f * sample(0) + 0.5f * sample(1);
    return lower + 0.5f * (sample(2) - lower);
}

// The full update must move every bone as the direct loop does, or the two would not be
// measuring the same work.
bool CrowdMovesAsSampled(Crowd& crowd)
{
    UpdateAnimators(crowd.animators.data(), crowd.animators.size(), kDeltaTime, true, true, kDeltaTime);
    // Looping one-second clips: the clip time is the fraction of the state's normalized time.
    float whole;
    const float time =
        std::modf(crowd.animators[0]->GetControllerScratch()->stateMachineScratch[0].current.normalizedTime, &whole);
    for (size_t i = 0; i < crowd.bones.size(); ++i)
    {
        const int bone = int(i % kBones);
        if (std::fabs(crowd.bones[i]->GetLocalPosition().x - BlendedX(bone, time)) > 1e-4f)
            return false;
    }
    return true;
}

void BM_AnimatorUpdate(benchmark::State& state)
{
    Crowd& crowd = CrowdOf(int(state.range(0)));
    if (!CrowdMovesAsSampled(crowd))
    {
        state.SkipWithError("the Animators do not pose the bones as the direct loop does");
        return;
    }
    for (auto _ : state)
        UpdateAnimators(crowd.animators.data(), crowd.animators.size(), kDeltaTime, true, true, kDeltaTime);
    benchmark::DoNotOptimize(crowd.bones[0]->GetLocalPosition().x);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The crowd sizes: the time per character should stay flat from the smallest to the largest.
void CrowdSizes(benchmark::internal::Benchmark* bench)
{
    for (int characters : {100, 500, 1000, 1500, 2000, 3000, 4000})
        bench->Arg(characters);
    bench->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
}
BENCHMARK(BM_AnimatorUpdate)->Apply(CrowdSizes);

void BM_DirectSampling(benchmark::State& state)
{
    Crowd& crowd = CrowdOf(int(state.range(0)));
    const size_t characters = crowd.animators.size();
    std::vector<float> times(characters, 0.0f);
    float sampled[kClips][kCurves];
    for (auto _ : state)
        for (size_t i = 0; i < characters; ++i)
        {
            times[i] += kDeltaTime;
            if (times[i] >= 1.0f)
                times[i] -= 1.0f;
            for (int c = 0; c < kClips; ++c)
                strovan::animation::SampleDenseClip(crowd.clips[size_t(c)]->GetMuscleClip()->m_Clip->m_DenseClip,
                                                    times[i], sampled[c]);
            Transform* const* bones = &crowd.bones[i * kBones];
            for (int bone = 0; bone < kBones; ++bone)
            {
                float value[3];
                for (int axis = 0; axis < 3; ++axis)
                {
                    const int k = bone * 3 + axis;
                    const float lower = 0.5f * sampled[0][k] + 0.5f * sampled[1][k];
                    value[axis] = lower + 0.5f * (sampled[2][k] - lower);
                }
                bones[bone]->SetLocalPosition(Vector3f(value[0], value[1], value[2]));
            }
        }
    benchmark::DoNotOptimize(crowd.bones[0]->GetLocalPosition().x);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DirectSampling)->Apply(CrowdSizes);
} // namespace
