// Stored particle systems and particle renderers through the read passes, then what loading,
// stepping and drawing run on them. The first byte picks the pass (bits 0-1: native,
// byte-swapped, layout-tolerant over the class's own tree, layout-tolerant swapped) and the
// class (bit 2: 0 the system, 1 the renderer); the rest is the object's stored data.
// Invariants: after the read the main settings, initial, shape, emission and sheet values are
// in their ranges, curves evaluate to numbers wherever their keys do, emission and bounds run
// without faults, sheet positions stay inside the sheet, and the renderer's size limit and
// normal direction are repaired, collision values are in range and the plane cache cell is
// usable.
#include <cmath>
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/ParticleSystem/ParticleSystemLibraryRegistration.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometry.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
TypeTree BuildTree(int classID)
{
    TypeTree tree;
    Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    TypeTreeBuildTransfer builder(tree, 0);
    object->VirtualRedirectTransfer(builder);
    DestroySingleObject(object);
    return tree;
}

struct Setup
{
    TypeTree systemTree;
    TypeTree rendererTree;
    Setup()
    {
        RegisterParticleSystemLibrary();
        Object::InitializeAllClasses();
        systemTree = BuildTree(ClassID(ParticleSystem));
        rendererTree = BuildTree(ClassID(ParticleSystemRenderer));
    }
};

// A few particles at known ages, through the render-time modules and the quad generators.
void DrawSome(const ParticleSystem& system, const ParticleRendererSettings& settings)
{
    ParticleArrays particles;
    particles.Resize(4);
    for (size_t i = 0; i < 4; ++i)
    {
        particles.position[i] = Vector3f(float(i), 0, -5);
        particles.velocity[i] = Vector3f(0, float(i), 0);
        particles.animatedVelocity[i] = Vector3f(0, 0, 0);
        particles.rotation[i] = 0.5f * float(i);
        particles.size[i] = 1.0f;
        particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        particles.randomSeed[i] = uint32_t(i * 7919u);
        particles.startLifetime[i] = 1.0f;
        particles.lifetime[i] = 1.0f - 0.3f * float(i);
    }
    ParticleRenderArrays renderArrays;
    renderArrays.Allocate(4, system.UsesTextureSheet());
    system.ComputeRenderValues(particles, renderArrays, 0, 4);
    if (renderArrays.HasSheetFrames())
        for (size_t i = 0; i < 4; ++i)
            FuzzCheck(renderArrays.sheetFrames[i] >= 0.0f && renderArrays.sheetFrames[i] < 1.0f,
                      "sheet positions stay inside the sheet");
    for (size_t i = 0; i < 4; ++i)
        FuzzCheck(!(renderArrays.sizes[i] < 0.0f), "drawn sizes are never negative");
    ParticleQuadSetup setup;
    int tilesX = 1, tilesY = 1;
    system.GetTextureSheetTiles(tilesX, tilesY);
    FuzzCheck(tilesX >= 1 && tilesY >= 1, "at least one tile each way");
    SetParticleSheetTiles(setup, tilesX, tilesY);
    setup.hasSheetFrames = renderArrays.HasSheetFrames();
    ComputeParticleSizeLimit(setup, false, 10.0f, 100.0f, settings.maxParticleSize);
    ComputeParticleQuadAxes(setup, settings, Matrix4x4f::identity, Matrix4x4f::identity);
    ParticleQuadVertex quads[16];
    GenerateParticleQuads(setup, settings, Matrix4x4f::identity, Matrix4x4f::identity, particles, renderArrays, quads,
                          0, 4);
    SortParticles(Matrix4x4f::identity, particles, settings.sortMode, &renderArrays);
}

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
    const UVModule& uv = system.GetUVModule();
    FuzzCheck(uv.tilesX >= 1 && uv.tilesY >= 1 && uv.rowIndex >= 0 && uv.rowIndex < uv.tilesY, "sheet tiles and row");
    FuzzCheck(uv.cycles >= 1.0f && uv.animationType >= 0 && uv.animationType <= 1, "sheet cycles and type");
    CollisionModule& collision = system.GetCollisionModule();
    FuzzCheck(collision.dampen >= 0.0f && collision.dampen <= 1.0f, "dampen in 0..1");
    FuzzCheck(collision.bounce >= 0.0f && collision.bounce <= 2.0f, "bounce in 0..2");
    FuzzCheck(collision.energyLossOnCollision >= 0.0f && collision.energyLossOnCollision <= 1.0f, "energy loss");
    FuzzCheck(collision.particleRadius >= 0.01f, "particle radius at least 0.01");
    const float voxel = collision.GetEffectiveVoxelSize();
    FuzzCheck(voxel > 0.0f && std::isfinite(voxel), "a usable plane cache cell");
    PlaneCache::Key(voxel, Vector3f(1e30f, -1e30f, 3.0f), Vector3f(0, -1, 0));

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
    DrawSome(system, ParticleRendererSettings());
}

void CheckRenderer(ParticleSystemRenderer& renderer, const ParticleSystem& system)
{
    renderer.CheckConsistency();
    const ParticleRendererSettings& settings = renderer.GetSettings();
    FuzzCheck(settings.maxParticleSize >= 0.0f, "size limit at least 0");
    FuzzCheck(settings.normalDirection >= 0.0f && settings.normalDirection <= 1.0f, "normal direction in 0..1");
    renderer.AfterLoad(AfterLoadMode::LoadedFromFile);
    FuzzCheck(renderer.GetCachedMeshCount() == 0, "no mesh resolves from fuzzed references");
    DrawSome(system, settings);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const bool renderer = (data[0] & 4) != 0;
    Object* object = Object::Produce(renderer ? ClassID(ParticleSystemRenderer) : ClassID(ParticleSystem), 0,
                                     kMemBaseObject, ObjectCreationMode::Default);
    object->Reset();
    ReadStoredObjectForFuzz(*object, data, size, renderer ? setup->rendererTree : setup->systemTree);
    if (renderer)
    {
        Object* system = Object::Produce(ClassID(ParticleSystem), 0, kMemBaseObject, ObjectCreationMode::Default);
        system->Reset();
        CheckRenderer(*static_cast<ParticleSystemRenderer*>(object), *static_cast<ParticleSystem*>(system));
        DestroySingleObject(system);
    }
    else
        CheckSystem(*static_cast<ParticleSystem*>(object));
    DestroySingleObject(object);
    return 0;
}
