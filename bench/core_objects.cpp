// Behaviours updated through the engine's update list beside a plain loop of virtual calls
// over the same behaviours, a loop of virtual calls over small plain objects, and a
// transform hierarchy moved at its root and read back.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/BehaviourListNode.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Transform/Transform.h"

using Orvex::Behaviour;
using Orvex::GameObject;

namespace
{
// The work of one update: small enough that list overhead shows.
struct Accumulator
{
    float value = 0.0f;
    void Step() { value = value * 0.5f + 1.0f; }
};

// A class ID no row of the class table uses.
constexpr int kBenchBehaviourClassID = 290;

class BenchBehaviour : public Behaviour
{
public:
    static constexpr int kClassID = kBenchBehaviourClassID;
    explicit BenchBehaviour(MemoryLabel label) : Behaviour(label), m_UpdateNode(this) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void Update() override { accumulator.Step(); }
    void AddToManager() override { Orvex::GetBehaviourManager().AddBehaviour(m_UpdateNode, 0); }
    void RemoveFromManager() override { m_UpdateNode.Unlink(); }
    Accumulator accumulator;

private:
    Orvex::BehaviourListNode m_UpdateNode;
};

struct PlainUpdatable
{
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
};
struct PlainBehaviour : PlainUpdatable
{
    void Update() override { accumulator.Step(); }
    Accumulator accumulator;
};
// A second class overriding Update, as an engine has many: with one override only, the
// compiler knows every call's target and turns the loop's virtual calls into direct ones.
struct OtherPlainBehaviour : PlainUpdatable
{
    void Update() override { accumulator.value += 1.0f; }
    Accumulator accumulator;
};

void SetUpObjectModel()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Object::RegisterClass(kBenchBehaviourClassID, ClassID(Behaviour), "BenchBehaviour", sizeof(BenchBehaviour),
                          &ConstructObject<BenchBehaviour>, false);
    Object::InitializeAllClasses();
    CreateMessageHandlers();
    BuildMessageHandlerTable();
    Object::CallInitializeClassCallbacks();
}

// A handful of game objects, each with many behaviours, as a scene of scripted actors. Made
// once for each count and kept for the run, so that the update list and the plain loop
// below walk the very same objects.
const std::vector<Behaviour*>& SceneBehaviours(int count)
{
    static std::vector<std::vector<Behaviour*>*> scenes;
    for (std::vector<Behaviour*>* scene : scenes)
    {
        if (int(scene->size()) == count)
            return *scene;
    }
    SetUpObjectModel();
    std::vector<Behaviour*>* scene = new std::vector<Behaviour*>();
    GameObject* gameObject = nullptr;
    for (int i = 0; i < count; ++i)
    {
        if (i % 100 == 0)
            gameObject = &CreateGameObjectWithComponents("Actor", "Transform", nullptr);
        Object* behaviour = Object::Produce(kBenchBehaviourClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
        gameObject->AttachComponent(*static_cast<Orvex::Component*>(behaviour));
        scene->push_back(static_cast<Behaviour*>(behaviour));
    }
    scenes.push_back(scene);
    return *scene;
}

void BM_UpdateListBehaviours(benchmark::State& state)
{
    const int count = int(state.range(0));
    SceneBehaviours(count);
    for (auto _ : state)
        Orvex::GetBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * count);
}

// The same behaviours, called in a plain loop over their pointers: what the list itself costs.
void BM_PlainLoopOverSameBehaviours(benchmark::State& state)
{
    const int count = int(state.range(0));
    const std::vector<Behaviour*>& behaviours = SceneBehaviours(count);
    for (auto _ : state)
    {
        for (Behaviour* behaviour : behaviours)
            behaviour->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Small separate objects with one virtual each.
void BM_PlainVirtualLoop(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::vector<std::unique_ptr<PlainUpdatable>> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(std::make_unique<PlainBehaviour>());
    // Keeps the second override in the program; it is not in the timed loop.
    OtherPlainBehaviour other;
    PlainUpdatable* otherPointer = &other;
    benchmark::DoNotOptimize(otherPointer);
    otherPointer->Update();
    for (auto _ : state)
    {
        for (auto& object : objects)
            object->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_HierarchyMoveRootReadAll(benchmark::State& state)
{
    SetUpObjectModel();
    const int count = int(state.range(0));
    // A tree with a fan-out of 10: node i hangs under node (i - 1) / 10.
    std::vector<Transform*> transforms;
    for (int i = 0; i < count; ++i)
    {
        GameObject& node = CreateGameObjectWithComponents("Node", "Transform", nullptr);
        Transform* transform = node.GetTransformPtr();
        transform->SetLocalPosition(Vector3f(1.0f, 0.5f, 0.25f));
        if (i > 0)
            transform->SetParent(transforms[size_t(i - 1) / 10], 0);
        transforms.push_back(transform);
    }
    float x = 0.0f;
    Matrix4x4f matrix;
    for (auto _ : state)
    {
        x += 0.001f;
        transforms[0]->SetPosition(Vector3f(x, 0.0f, 0.0f));
        float sum = 0.0f;
        for (Transform* transform : transforms)
        {
            transform->GetLocalToWorldMatrix(matrix);
            sum += matrix.Get(0, 3);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
    DestroyObjectImmediate(transforms[0]->GetGameObjectPtr(), false);
}
} // namespace

BENCHMARK(BM_UpdateListBehaviours)->Arg(10000);
BENCHMARK(BM_PlainLoopOverSameBehaviours)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);
BENCHMARK(BM_HierarchyMoveRootReadAll)->Arg(1000);
