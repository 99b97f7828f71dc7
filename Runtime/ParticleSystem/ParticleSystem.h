#pragma once
// The scene component that emits, simulates and owns the particles of one effect. Its
// behaviour is split into modules; the core here runs them in fixed sub-steps.
#include <cstdint>
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/ParticleSystem/Modules/LifetimeModules.h"
#include "Runtime/ParticleSystem/Modules/ShapeModule.h"
#include "Runtime/ParticleSystem/Modules/UVModule.h"
#include "Runtime/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleCollisionEvents.h"
#include "Runtime/ParticleSystem/RaycastBudget.h"
#include "Runtime/ParticleSystem/SubEmitters.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

struct ParticleRenderArrays;

class ParticleSystem : public Orvex::Component
{
    REGISTER_DERIVED_CLASS(ParticleSystem, Orvex::Component)
public:
    explicit ParticleSystem(MemoryLabel label);
    ~ParticleSystem() override;
    // The update list, and the shape module's mesh messages.
    static void InitializeClass();
    // Stops following the shape module's mesh.
    void CleanupBeforeDelete() override;

    void AfterLoad(AfterLoadMode mode) override;
    void Deactivate(Orvex::DeactivateOperation operation) override;
    // A system added from code gets a renderer, so that it is drawn.
    void ResetAfterAdd() override;
    void AddRendererIfMissing();
    void CheckConsistency() override;

    // Playback.
    void Play(bool allowPrewarm = true);
    // Stops emitting; live particles play out.
    void Stop();
    void Clear(bool finishUpdate = true);
    void StartWithoutEmitting();
    void Emit(int count);
    void Simulate(float t, bool restart);
    void Prewarm();
    bool ComputeSimulationStart(float& simulationTime, float t);
    // The longest a particle of a sub-emitter chain lives after its first parent was born.
    float GetMaxSubEmitterLifetime(float parentLifetime) const;
    bool IsPlaying() const { return m_State.playing; }
    bool IsStopped() const { return !m_State.playing && m_State.needRestart; }
    bool IsPaused() const { return !m_State.playing && !m_State.needRestart; }
    bool IsAlive() const;

    // Culling while the renderer is invisible, caught up when it is seen again.
    bool CanUseProcedural() const;
    // Whether the settings allow a culled system to be caught up from its emission alone: local
    // space, a simple lifetime, time emission, and no module that depends on the surroundings
    // or on per-step randomness. Runs after every read.
    bool ComputeSupportsProcedural() const;
    void Cull();
    void TryCull();
    void Uncull();

    // Drawing: colour and size (and sheet position) of particles from..to-1 of particles, which
    // are this system's own or a gathered copy of them.
    void ComputeRenderValues(const ParticleArrays& particles, ParticleRenderArrays& out, size_t from,
                             size_t to) const;
    void GetTextureSheetTiles(int& tilesX, int& tilesY) const;
    // Both particle stores keep the rotation axis (mesh particles turn about it).
    void SetUsesAxisOfRotation();
    bool UsesTextureSheet() const;

    // The frame's pipeline over every listed system.
    static void BeginUpdateAll();
    static void EndUpdateAll();
    static void SyncJobs();

    // One system's pipeline.
    void PrepareUpdate(float dt, int stepMode);
    void Update(float dt, int stepMode, bool procedural, int raycastBudget);
    void FinishUpdate();
    void UpdateSynchronous(float dt, int stepMode, bool procedural, int raycastBudget);
    static float ComputeSubStep(int stepMode, float dt);
    void UpdateBounds();

    ParticleArrays& GetParticles() { return m_Particles; }
    const ParticleArrays& GetParticles() const { return m_Particles; }
    size_t GetParticleCount() const { return m_Particles.GetCount(); }
    ParticleMainSettings& GetMainSettings() { return m_MainSettings; }
    const ParticleMainSettings& GetMainSettings() const { return m_MainSettings; }
    const ParticleRunState& GetState() const { return m_State; }
    ParticleRunState& GetStateForChange() { return m_State; }
    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    ClampVelocityModule& GetClampVelocityModule() { return m_ClampVelocityModule; }
    VelocityModule& GetVelocityModule() { return m_VelocityModule; }
    ForceModule& GetForceModule() { return m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return m_ExternalForcesModule; }
    SizeModule& GetSizeModule() { return m_SizeModule; }
    RotationModule& GetRotationModule() { return m_RotationModule; }
    ColorModule& GetColorModule() { return m_ColorModule; }
    UVModule& GetUVModule() { return m_UVModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return m_ColorBySpeedModule; }
    CollisionModule& GetCollisionModule() { return m_CollisionModule; }
    SubModule& GetSubModule() { return m_SubModule; }

    // Sub-emitters. Resolves this update's sub-emitters (main thread) and answers their count.
    int PrepareSubEmitters(float dt, int stepMode);
    // A particle of this system triggers sub-emitter index of kind: emitted at once in a
    // synchronous update, queued in a threaded one.
    void TriggerSubEmitter(EmissionRunState& emission, const SubEmitterEmissionData& data, int kind, int index,
                           size_t i, float time, float dt, float duration);
    // On the sub-emitter: particles for one event, oriented along the parent particle's motion.
    void EmitSubEmitterParticles(const SubEmitterEvent& event, bool immediate);
    void ProcessPendingSubEmissions();
    const SubEmitterState& GetSubEmitterState() const { return m_SubEmitters; }
    const ParticleCollisionEvents& GetCollisionEvents() const { return m_CollisionEvents; }
    // This frame's share of the world-collision rays, as the budget pass left it.
    int32_t GetFrameRaycastBudget() const { return m_RaycastBudget; }
    // The initial and shape modules' generators from randomSeed (a fresh seed when it is 0).
    void ResetSeeds();
    bool IsInUpdateList() const { return m_UpdateListIndex != -1; }
    int GetUpdateListIndex() const { return m_UpdateListIndex; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    friend class ParticleSystemManager;

    bool IsActiveInHierarchy() const;
    void RefreshTransform();
    void AddToUpdateList();
    void RemoveFromUpdateList();
    void UpdateSteps(size_t from, float step, bool procedural);
    float MaxSubEmitterLifetime(float parentLifetime, const ParticleSystem** path, int depth) const;
    void StepModules(size_t from, float dt);
    void UpdateModulesPreSimulation(size_t from, size_t to, float dt);
    void UpdateLifetimeAndIntegrate(size_t from, float dt);
    void UpdateModulesPostSimulation(size_t from, float dt);
    void EmitParticles(float t, float dt, uint32_t rateCount, uint32_t total, uint32_t remaining);
    // The closed-form path: emissions are recorded, then the particles rebuilt from the record.
    void RecordEmission(float t, float dt, uint32_t rateCount, uint32_t total);
    void UpdateProcedural();
    void StartParticles(size_t first, const Matrix4x4f& matrix, float t, float dt, uint32_t rateCount,
                        uint32_t remaining);
    void KillParticle(size_t i);
    void MergeStagedParticles();
    static void UpdateJob(void* userData, unsigned index);
    static void KillParticleForModule(void* system, size_t i);
    static void CollidedForModule(void* system, size_t i);
    void UpdateBirthSubEmitters(size_t from, size_t to, float dt);
    void TriggerKind(int kind, size_t i, float time, float dt, float duration);
    size_t EstimateParticleSteps(float dt, int stepMode);
    static void DistributeRaycastBudgets(dynamic_array<ParticleSystem*>& list);

    ParticleArrays m_Particles;
    ParticleArrays m_StagedParticles;
    ParticleMainSettings m_MainSettings;
    ParticleRunState m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    SizeModule m_SizeModule;
    RotationModule m_RotationModule;
    ColorModule m_ColorModule;
    UVModule m_UVModule;
    VelocityModule m_VelocityModule;
    ForceModule m_ForceModule;
    ExternalForcesModule m_ExternalForcesModule;
    ClampVelocityModule m_ClampVelocityModule;
    SizeBySpeedModule m_SizeBySpeedModule;
    RotationBySpeedModule m_RotationBySpeedModule;
    ColorBySpeedModule m_ColorBySpeedModule;
    CollisionModule m_CollisionModule;
    SubModule m_SubModule;
    SubEmitterState m_SubEmitters;
    // The store the step functions work on: the staged one while a parent emits into this
    // system in the middle of its own update.
    ParticleArrays* m_Store = &m_Particles;
    ParticleCollisionEvents m_CollisionEvents;
    bool m_UsesCollisionEvents = false;
    // The budget pass's memory of this system between frames.
    RaycastBudgetEntry m_RaycastEntry;
    float m_FrameDeltaTime = 1.0f;
    int32_t m_RaycastBudget = 0;
    int32_t m_UpdateListIndex = -1;
};

template <class TransferFunction> void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MainSettings.lengthInSec, "lengthInSec");
    transfer.Transfer(m_MainSettings.startDelay, "startDelay");
    transfer.Transfer(m_MainSettings.speed, "speed");
    transfer.Transfer(m_MainSettings.randomSeed, "randomSeed");
    transfer.Transfer(m_MainSettings.looping, "looping");
    transfer.Transfer(m_MainSettings.prewarm, "prewarm");
    transfer.Transfer(m_MainSettings.playOnAwake, "playOnAwake");
    transfer.Transfer(m_MainSettings.moveWithTransform, "moveWithTransform");
    transfer.Align();
    m_MainSettings.CheckConsistency();
    transfer.Transfer(m_InitialModule, "InitialModule");
    m_InitialModule.CheckConsistency();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    m_ShapeModule.CheckConsistency();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    m_EmissionModule.CheckConsistency();
    transfer.Transfer(m_SizeModule, "SizeModule");
    transfer.Transfer(m_RotationModule, "RotationModule");
    transfer.Transfer(m_ColorModule, "ColorModule");
    transfer.Transfer(m_UVModule, "UVModule");
    m_UVModule.CheckConsistency();
    transfer.Transfer(m_VelocityModule, "VelocityModule");
    transfer.Transfer(m_ForceModule, "ForceModule");
    transfer.Transfer(m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(m_ClampVelocityModule, "ClampVelocityModule");
    m_ClampVelocityModule.CheckConsistency();
    transfer.Transfer(m_SizeBySpeedModule, "SizeBySpeedModule");
    m_SizeBySpeedModule.CheckConsistency();
    transfer.Transfer(m_RotationBySpeedModule, "RotationBySpeedModule");
    m_RotationBySpeedModule.CheckConsistency();
    transfer.Transfer(m_ColorBySpeedModule, "ColorBySpeedModule");
    m_ColorBySpeedModule.CheckConsistency();
    transfer.Transfer(m_CollisionModule, "CollisionModule");
    m_CollisionModule.CheckConsistency();
    transfer.Transfer(m_SubModule, "SubModule");
    if (transfer.IsReading())
    {
        m_State.supportsProcedural = ComputeSupportsProcedural();
        m_State.invalidateProcedural = true;
    }
}
