// Stored particle systems through the read passes, then what loading and stepping run on them.
// The first byte picks the pass (bits 0-1: native, byte-swapped, layout-tolerant over the
// class's own tree, layout-tolerant swapped); the rest is the object's stored data.
// Invariants: after the read the main settings, initial, shape and emission values are in
// their ranges, curves evaluate to numbers wherever their keys do, and emission and bounds run
// without faults.
#include <cmath>
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemLibraryRegistration.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
struct Setup
{
    TypeTree tree;
    Setup()
    {
        RegisterParticleSystemLibrary();
        Object::InitializeAllClasses();
        Object* object = Object::Produce(ClassID(ParticleSystem), 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        object->VirtualRedirectTransfer(builder);
        DestroySingleObject(object);
    }
};

void CheckSystem(ParticleSystem& system)
{
    const ParticleMainSettings& main = system.GetMainSettings();
    FuzzCheck(main.lengthInSec >= 0.1f && main.lengthInSec <= 100000.0f, "cycle length in range");
    FuzzCheck(main.startDelay >= 0.0f && main.speed >= 0.0f, "delay and speed at least 0");
    InitialModule& initial = system.GetInitialModule();
    FuzzCheck(initial.maxNumParticles >= 0, "particle limit at least 0");
    FuzzCheck(initial.startLifetime.scalar >= 0.05f && initial.startLifetime.scalar <= 100000.0f, "lifetime scalar");
    const ShapeModule& shape = system.GetShapeModule();
    FuzzCheck(shape.type >= 0 && shape.type <= 12, "shape type in range");
    FuzzCheck(shape.angle >= 0.0f && shape.angle <= 90.0f && shape.radius >= 0.01f, "cone angle and radius");
    const EmissionModule& emission = system.GetEmissionModule();
    FuzzCheck(emission.GetRate().scalar >= 0.0f, "rate at least 0");
    for (int i = 0; i < emission.GetBurstCount() && i < EmissionModule::kMaxNumBursts; ++i)
        FuzzCheck(emission.GetBurstTime(i) >= 0.0f, "burst times at least 0");

    float lo, hi;
    initial.startLifetime.GetRange(lo, hi);
    FuzzCheck(!(lo > hi), "a range is ordered");
    EmissionRunState state;
    uint32_t total = 0, rateCount = 0;
    emission.ComputeEmissionCount(state, total, rateCount, Vector3f(1, 0, 0), 0.0f, main.lengthInSec * 0.5f, 0.02f,
                                  main.lengthInSec);
    FuzzCheck(rateCount <= total, "bursts only add");
    FuzzCheck(state.toEmitAccumulator >= 0.0f && state.toEmitAccumulator < 1.0f, "the rest stays a fraction");
    system.AfterLoad(AfterLoadMode::LoadedFromFile);
    system.UpdateBounds();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    Object* object = Object::Produce(ClassID(ParticleSystem), 0, kMemBaseObject, ObjectCreationMode::Default);
    object->Reset();
    ReadStoredObjectForFuzz(*object, data, size, setup->tree);
    CheckSystem(*static_cast<ParticleSystem*>(object));
    DestroySingleObject(object);
    return 0;
}
