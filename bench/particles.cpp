// One frame of 0.02 s for 10,000 live particles under gravity and a constant velocity over
// lifetime: through a particle system's
// synchronous update (lifetimes, deaths, module passes and integration, bounds included)
// and through a plain loop doing the same integration on flat arrays. Emission is off; the
// particles are emitted once per run with lifetimes long enough to outlive the timing.
#include <benchmark/benchmark.h>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemLibraryRegistration.h"
#include "bench/BenchManagers.h"

namespace
{
constexpr int kParticles = 10000;
constexpr float kStep = 0.02f;

void EnsureLibrary()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RegisterParticleSystemLibrary();
    Object::InitializeAllClasses();
    CreateMessageHandlers();
    Object::CallInitializeClassCallbacks();
}

void ThroughTheSystem(benchmark::State& state)
{
    EnsureLibrary();
    bench::InstallManager(kTimeManager, ClassID(TimeManager));
    Orvex::GameObject& object = CreateGameObjectWithComponents("particles", "ParticleSystem", nullptr);
    ParticleSystem& system = *static_cast<ParticleSystem*>(object.GetComponentByClassID(ClassID(ParticleSystem)));
    system.Stop();
    system.Clear();
    system.GetMainSettings().randomSeed = 7;
    system.ResetSeeds();
    system.GetInitialModule().maxNumParticles = kParticles;
    system.GetInitialModule().startLifetime.scalar = 100000.0f;
    system.GetInitialModule().gravityModifier = 1.0f;
    system.GetVelocityModule().SetEnabled(true);
    system.GetVelocityModule().x.scalar = 0.5f;
    system.GetVelocityModule().y.scalar = 0.0f;
    system.GetVelocityModule().z.scalar = 0.0f;
    system.GetEmissionModule().GetRate().scalar = 0.0f;
    system.Emit(kParticles);
    for (auto _ : state)
    {
        system.UpdateSynchronous(kStep, 0, false, 0);
        benchmark::DoNotOptimize(system.GetParticles().position.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    DestroyGameObjectHierarchy(object);
    bench::RemoveManager(kTimeManager);
}

void PlainLoop(benchmark::State& state)
{
    struct V
    {
        float x, y, z;
    };
    std::vector<V> position(kParticles, V{0, 0, 0}), velocity(kParticles, V{0, 0, 5}), animated(kParticles);
    std::vector<float> lifetime(kParticles, 100000.0f);
    const V gravity{0, -9.81f * kStep, 0};
    for (auto _ : state)
    {
        for (int i = 0; i < kParticles; ++i)
        {
            velocity[i].x += gravity.x;
            velocity[i].y += gravity.y;
            velocity[i].z += gravity.z;
            animated[i] = V{0.5f, 0, 0};
        }
        for (int i = 0; i < kParticles; ++i)
            lifetime[i] -= kStep;
        for (int i = 0; i < kParticles; ++i)
        {
            position[i].x += (velocity[i].x + animated[i].x) * kStep;
            position[i].y += (velocity[i].y + animated[i].y) * kStep;
            position[i].z += (velocity[i].z + animated[i].z) * kStep;
        }
        benchmark::DoNotOptimize(position.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
} // namespace

BENCHMARK(ThroughTheSystem);
BENCHMARK(PlainLoop);
