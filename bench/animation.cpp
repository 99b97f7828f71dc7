// One update of 100 legacy Animation components with 3 playing states each (a position and a
// rotation curve of one child per clip, blended on one layer), beside evaluating the same
// curves directly and blending them by hand. Time moves on by 1/60 s per iteration.
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"
#include "bench/BenchManagers.h"

namespace
{
constexpr int kComponents = 100;
constexpr int kStatesPerComponent = 3;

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
        return true;
    }();
    (void)started;
}

AnimationClip* MakeClip(int index)
{
    AnimationClip* clip =
        static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip), 0, kMemBaseObject, ObjectCreationMode::Default));
    clip->SetName(("clip" + std::to_string(index)).c_str());
    clip->SetLegacy(true);
    clip->SetWrapMode(AnimationClip::kWrapLoop);
    Vector3Curve position;
    position.path = "Child";
    QuaternionCurve rotation;
    rotation.path = "Child";
    for (int k = 0; k <= 10; ++k)
    {
        const float t = float(k) * 0.1f;
        const float angle = t * float(index + 1);
        position.curve.AddKey(KeyframeTpl<Vector3f>(t, Vector3f(t, float(index), 0.0f), Vector3f(1, 0, 0), Vector3f(1, 0, 0)));
        rotation.curve.AddKey(KeyframeTpl<Quaternionf>(t, Quaternionf(0, 0, std::sin(angle), std::cos(angle)),
                                                       Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
    }
    clip->GetPositionCurves().push_back(position);
    clip->GetRotationCurves().push_back(rotation);
    clip->AfterLoad(AfterLoadMode::Default);
    return clip;
}

struct Scene
{
    std::vector<AnimationClip*> clips;
    std::vector<Animation*> components;
    std::vector<Orvex::GameObject*> roots;

    Scene()
    {
        for (int c = 0; c < kStatesPerComponent; ++c)
            clips.push_back(MakeClip(c));
        for (int i = 0; i < kComponents; ++i)
        {
            Orvex::GameObject& root = CreateGameObjectWithHideFlags("Root", true, 0, "Transform", nullptr);
            Orvex::GameObject& child = CreateGameObjectWithHideFlags("Child", true, 0, "Transform", nullptr);
            child.GetTransformPtr()->SetParent(root.GetTransformPtr());
            std::string error;
            Animation* animation = static_cast<Animation*>(AddComponentByName(root, "Animation", &error));
            for (AnimationClip* clip : clips)
                animation->AddClip(*clip);
            for (int c = 0; c < kStatesPerComponent; ++c)
            {
                AnimationState* state = animation->GetStateAt(c);
                state->SetEnabled(true);
                state->SetWeight(1.0f / kStatesPerComponent);
            }
            components.push_back(animation);
            roots.push_back(&root);
        }
    }
    ~Scene()
    {
        for (Orvex::GameObject* root : roots)
            DestroyGameObjectHierarchy(*root);
        for (AnimationClip* clip : clips)
            DestroySingleObject(clip);
    }
};

void ComponentUpdate(benchmark::State& state)
{
    StartEngineOnce();
    Scene scene;
    double t = GetTimeManager().GetCurTime();
    for (auto _ : state)
    {
        t += 1.0 / 60.0;
        for (Animation* animation : scene.components)
            animation->UpdateAnimation(t);
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(ComponentUpdate)->Unit(benchmark::kMicrosecond);

// The same curves evaluated and blended straight into the transforms, with no component.
void DirectEvaluation(benchmark::State& state)
{
    StartEngineOnce();
    Scene scene;
    std::vector<Transform*> children;
    for (Orvex::GameObject* root : scene.roots)
        children.push_back(&root->GetTransformPtr()->GetChild(0));
    // One copy of each clip's curves per component, so every curve keeps its own cache.
    std::vector<std::vector<Vector3Curve>> positions(kComponents);
    std::vector<std::vector<QuaternionCurve>> rotations(kComponents);
    for (int i = 0; i < kComponents; ++i)
        for (AnimationClip* clip : scene.clips)
        {
            positions[size_t(i)].push_back(clip->GetPositionCurves()[0]);
            rotations[size_t(i)].push_back(clip->GetRotationCurves()[0]);
        }
    double t = 0.0;
    const float w = 1.0f / kStatesPerComponent;
    for (auto _ : state)
    {
        t += 1.0 / 60.0;
        const float wrapped = float(std::fmod(t, 1.0));
        for (int i = 0; i < kComponents; ++i)
        {
            Vector3f p(0, 0, 0);
            Quaternionf q(0, 0, 0, 0);
            for (int c = 0; c < kStatesPerComponent; ++c)
            {
                p = p + positions[size_t(i)][size_t(c)].curve.EvaluateClamp(wrapped) * w;
                const Quaternionf r = rotations[size_t(i)][size_t(c)].curve.EvaluateClamp(wrapped);
                const float s = Dot(q, r) < 0.0f ? -w : w;
                q = Quaternionf(q.x + s * r.x, q.y + s * r.y, q.z + s * r.z, q.w + s * r.w);
            }
            Transform& child = *children[size_t(i)];
            const_cast<Vector3f&>(child.GetLocalPosition()) = p;
            const_cast<Quaternionf&>(child.GetLocalRotation()) = Normalize(q);
            child.SendTransformChanged(3);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(DirectEvaluation)->Unit(benchmark::kMicrosecond);
} // namespace
