#include "Runtime/ParticleSystem/ParticleSystem.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/ParticleSystem/ParticleSystemManager.h"
#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(ParticleSystem, &ParticleSystem::InitializeClass, nullptr,
                                          &DestroyParticleSystemManager)

namespace
{
constexpr float kMinFrameDelta = 0.0001f;
constexpr float kMinStep = 0.00001f;

float FixedTimestep()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

float TimeSinceLevelLoad()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
}

void HandleShapeMeshChanged(Object* receiver, int, MessageData*)
{
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().UpdateMeshData();
}

void HandleShapeMeshDeleted(Object* receiver, int, MessageData*)
{
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().ClearMeshCache();
}
} // namespace

void ParticleSystem::InitializeClass()
{
    CreateParticleSystemManager();
    RegisterMessageHandler(ClassID(ParticleSystem), kDidModifyMeshDelete, &HandleShapeMeshDeleted, ClassID(Mesh));
    RegisterMessageHandler(ClassID(ParticleSystem), kDidModifyMesh, &HandleShapeMeshChanged, 0);
}

ParticleSystem::ParticleSystem(MemoryLabel label) : Orvex::Component(label) {}

void ParticleSystem::CleanupBeforeDelete()
{
    m_ShapeModule.ReleaseMesh();
    Super::CleanupBeforeDelete();
}

ParticleSystem::~ParticleSystem()
{
    // A destroyed system must not stay behind in the update list.
    RemoveFromUpdateList();
}

bool ParticleSystem::IsActiveInHierarchy() const
{
    Orvex::GameObject* object = GetGameObjectPtr();
    return object != nullptr && object->IsActiveInHierarchy();
}

void ParticleSystem::AddToUpdateList()
{
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->Add(*this);
}

void ParticleSystem::RemoveFromUpdateList()
{
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->Remove(*this);
}

void ParticleSystem::RefreshTransform()
{
    Orvex::GameObject* object = GetGameObjectPtr();
    Transform* transform = object ? object->GetTransformPtr() : nullptr;
    if (transform == nullptr)
        return;
    m_State.localToWorld = transform->GetLocalToWorldMatrixNoScale();
    m_State.worldToLocal = transform->GetWorldToLocalMatrixNoScale();
    m_State.emitterScale = transform->GetLossyScale();
}

void ParticleSystem::ResetSeeds()
{
    m_InitialModule.ResetSeed(m_MainSettings);
    m_ShapeModule.ResetSeed(m_MainSettings);
}

void ParticleSystem::CheckConsistency()
{
    Super::CheckConsistency();
    m_MainSettings.CheckConsistency();
    m_InitialModule.CheckConsistency();
    m_ShapeModule.CheckConsistency();
    m_EmissionModule.CheckConsistency();
    m_ClampVelocityModule.CheckConsistency();
}

void ParticleSystem::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    m_InitialModule.ResetSeed(m_MainSettings);
    m_ShapeModule.AwakeFromLoad(this, m_MainSettings);
    if (mode == AfterLoadMode::Default || !IsActiveInHierarchy())
        return;
    RefreshTransform();
    m_State.invalidateProcedural = false;
    if (::IsPlaying() && m_MainSettings.playOnAwake && int(mode) != 16)
        Play(true);
    if (m_Particles.GetCount() > 0 || m_State.playing)
        AddToUpdateList();
}

void ParticleSystem::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AddRendererIfMissing();
}

void ParticleSystem::AddRendererIfMissing()
{
    Orvex::GameObject* object = GetGameObjectPtr();
    if (object == nullptr || GetParticleSystemRendererOf(*this) != nullptr)
        return;
    std::string error;
    Orvex::Component* added = AddComponentWithRequirements(*object, ClassID(ParticleSystemRenderer), nullptr, &error);
    if (!error.empty() || added == nullptr)
    {
        DebugLogMessage(error.empty() ? "Can't add a ParticleSystemRenderer." : error.c_str(), 0, __FILE__, __LINE__,
                        kLogModeLog, nullptr);
        return;
    }
    ParticleSystemRenderer& renderer = static_cast<ParticleSystemRenderer&>(*added);
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(), 0);
}

void ParticleSystem::Deactivate(Orvex::DeactivateOperation operation)
{
    Super::Deactivate(operation);
    SyncJobs();
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    Clear(false);
    RemoveFromUpdateList();
}

// Playback ----------------------------------------------------------------------------------

void ParticleSystem::Play(bool allowPrewarm)
{
    if (!IsActiveInHierarchy())
        return;
    if (m_State.isSubEmitter)
    {
        if (m_State.playing)
            return;
        m_State.playing = true;
        m_State.needRestart = true;
    }
    else
    {
        m_State.stopEmitting = false;
        m_State.playing = true;
        if (m_State.needRestart)
        {
            if (m_MainSettings.prewarm)
            {
                if (allowPrewarm)
                    Prewarm();
            }
            else
            {
                m_State.delayTimeLeft = m_MainSettings.startDelay;
            }
            m_State.playing = true;
            m_State.time = 0.0f;
            m_State.numLoops = 0;
            m_State.invalidateProcedural = false;
            m_State.accumulatedDeltaTime = 0.0f;
            m_State.emission = EmissionRunState();
        }
    }
    if (m_State.culled && CanUseProcedural())
    {
        Cull();
        return;
    }
    AddToUpdateList();
}

void ParticleSystem::Stop()
{
    m_State.stopEmitting = true;
    m_State.needRestart = true;
}

bool ParticleSystem::IsAlive() const
{
    return m_Particles.GetCount() > 0 || (m_State.playing && !m_State.stopEmitting);
}

void ParticleSystem::Clear(bool finishUpdate)
{
    m_Particles.Resize(0);
    m_StagedParticles.Resize(0);
    m_State.emissionHistory.clear();
    if (m_State.stopEmitting)
    {
        m_State.playing = false;
        RemoveFromUpdateList();
    }
    if (finishUpdate)
    {
        UpdateBounds();
        FinishUpdate();
    }
}

void ParticleSystem::StartWithoutEmitting()
{
    if (!IsActiveInHierarchy())
        return;
    m_State.playing = true;
    m_State.stopEmitting = true;
    AddToUpdateList();
}

void ParticleSystem::Emit(int count)
{
    if (count < 1)
        return;
    StartWithoutEmitting();
    const Matrix4x4f savedLocalToWorld = m_State.localToWorld;
    const Matrix4x4f savedWorldToLocal = m_State.worldToLocal;
    const Vector3f savedScale = m_State.emitterScale;
    RefreshTransform();
    EmitParticles(m_State.time, 0.0f, 0, uint32_t(count), 0);
    m_State.localToWorld = savedLocalToWorld;
    m_State.worldToLocal = savedWorldToLocal;
    m_State.emitterScale = savedScale;
}

void ParticleSystem::Prewarm()
{
    if (m_MainSettings.prewarm && m_MainSettings.looping)
        Simulate(0.0f, true);
}

void ParticleSystem::Simulate(float t, bool restart)
{
    if (!restart)
    {
        m_State.playing = true;
        UpdateSynchronous(t, 1, false, 0);
        m_State.playing = false;
        m_State.needRestart = false;
        RemoveFromUpdateList();
        return;
    }
    ResetSeeds();
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    Clear(true);
    Play(false);
    if (m_State.delayTimeLeft > 0.0f)
    {
        const float d = m_State.delayTimeLeft - t;
        t = d > 0.0f ? 0.0f : -d;
        m_State.delayTimeLeft = std::max(0.0f, d);
    }
    float simulationTime = 0.0f;
    if (ComputeSimulationStart(simulationTime, t))
    {
        UpdateSynchronous(simulationTime, 1, CanUseProcedural(), 0);
        m_State.playing = false;
        m_State.needRestart = false;
        RemoveFromUpdateList();
    }
    else
    {
        m_State.needRestart = true;
        m_State.stopEmitting = true;
        Clear(true);
    }
}

float ParticleSystem::GetMaxSubEmitterLifetime(float parentLifetime) const
{
    const ParticleSystem* path[16] = {this};
    return MaxSubEmitterLifetime(parentLifetime, path, 1);
}

float ParticleSystem::MaxSubEmitterLifetime(float parentLifetime, const ParticleSystem** path, int depth) const
{
    float result = 0.0f;
    for (const auto& kind : m_SubModule.emitters)
        for (const PPtr<ParticleSystem>& reference : kind)
        {
            const ParticleSystem* target = reference.Get();
            if (target == nullptr)
                continue;
            float lo, hi;
            target->m_InitialModule.startLifetime.GetRange(lo, hi);
            const float lifetime = hi + parentLifetime;
            result = std::max(result, lifetime);
            // A chain that comes back to a system already on it is not followed again.
            const bool onPath = std::find(path, path + depth, target) != path + depth;
            if (onPath || depth >= 16)
                continue;
            path[depth] = target;
            result = std::max(result, target->MaxSubEmitterLifetime(lifetime, path, depth + 1));
        }
    return result;
}

bool ParticleSystem::ComputeSimulationStart(float& simulationTime, float t)
{
    const float fixed = FixedTimestep();
    float lifetimeMin, lifetimeMax;
    m_InitialModule.startLifetime.GetRange(lifetimeMin, lifetimeMax);
    const float length = m_MainSettings.lengthInSec;
    if (!m_MainSettings.looping && lifetimeMax + length < t)
        return false;
    const float maxLifetime =
        m_SubModule.GetEnabled() ? std::max(lifetimeMax, GetMaxSubEmitterLifetime(lifetimeMax)) : lifetimeMax;
    const float phase = std::fmod(t, fixed);
    simulationTime = phase + maxLifetime;
    float start = t - maxLifetime - phase;
    float span = 0.0f;
    float sign = 1.0f;
    bool skipWrap = false;
    if (!m_MainSettings.prewarm)
    {
        simulationTime = std::min(simulationTime, t);
        if (start < 0.0f)
        {
            start = 0.0f;
            skipWrap = true;
        }
    }
    if (!skipWrap)
    {
        span = std::fabs(start);
        sign = start < 0.0f ? -1.0f : 1.0f;
        while (start < 0.0f)
            start += length;
    }
    m_State.time = std::fmod(start, length);
    const float end = span + start;
    if (!(fixed + start > start) || !(fixed + end > end))
    {
        DebugLogMessage("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                        "likely a too large value.",
                        0, __FILE__, __LINE__, kLogModeError, this);
        return false;
    }
    EmissionRunState emission;
    while (start + 0.0001f < end)
    {
        const float next = start + fixed;
        if (m_EmissionModule.GetEnabled())
        {
            uint32_t total, rateCount;
            m_EmissionModule.ComputeEmissionCount(emission, total, rateCount, Vector3f(0, 0, 0),
                                                  std::fmod(start, length), std::fmod(next, length), fixed, length);
        }
        start = next;
    }
    float accumulator = emission.toEmitAccumulator;
    if (sign <= 0.0f)
        accumulator = 1.0f - accumulator;
    m_State.emission.toEmitAccumulator = accumulator + 0.0001f;
    return true;
}

// Frame pipeline ----------------------------------------------------------------------------

void ParticleSystem::UpdateJob(void* userData, unsigned index)
{
    ParticleSystem* system = static_cast<ParticleSystem**>(userData)[index];
    system->Update(system->m_FrameDeltaTime, 0, false, system->m_RaycastBudget);
}

void ParticleSystem::BeginUpdateAll()
{
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    const TimeManager* time = GetTimeManagerPtr();
    if (manager == nullptr || time == nullptr)
        return;
    const float dt = time->GetDeltaTime();
    manager->frameDeltaTime = dt;
    if (dt < kMinFrameDelta)
        return;
    dynamic_array<ParticleSystem*>& list = manager->updateList;
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem* system = list[i];
        if (system->IsActiveInHierarchy())
        {
            system->m_State.threadedUpdate = true;
            system->PrepareUpdate(dt, 0);
            ++i;
        }
        else
        {
            manager->Remove(*system);
        }
    }
    manager->jobsOutstanding = true;
    DistributeRaycastBudgets(list);
    for (ParticleSystem* system : list)
        system->m_FrameDeltaTime = dt;
    if (list.empty())
        return;
    // Systems with collision first, as their own group, finished before LateUpdate scripts run.
    dynamic_array<ParticleSystem*>& jobs = manager->jobList;
    jobs.resize_uninitialized(0);
    for (ParticleSystem* system : list)
        if (system->m_CollisionModule.GetEnabled())
            jobs.push_back(system);
    const size_t colliding = jobs.size();
    for (ParticleSystem* system : list)
        if (!system->m_CollisionModule.GetEnabled())
            jobs.push_back(system);
    if (GetJobQueue() == nullptr)
    {
        for (unsigned i = 0; i < jobs.size(); ++i)
            UpdateJob(jobs.data(), i);
        return;
    }
    if (colliding > 0)
        ScheduleJobForEach(manager->collisionFence, &UpdateJob, jobs.data(), int(colliding));
    if (jobs.size() > colliding)
        ScheduleJobForEach(manager->otherFence, &UpdateJob, jobs.data() + colliding, int(jobs.size() - colliding));
    if (colliding > 0)
        SyncFence(manager->collisionFence);
}

void ParticleSystem::DistributeRaycastBudgets(dynamic_array<ParticleSystem*>& list)
{
    dynamic_array<RaycastBudgetEntry> entries(kMemTempAlloc);
    entries.resize_uninitialized(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        ParticleSystem& system = *list[i];
        RaycastBudgetEntry& entry = entries[i];
        entry = system.m_RaycastEntry;
        entry.active = system.IsActiveInHierarchy();
        entry.worldCollision = system.m_CollisionModule.GetEnabled() && system.m_CollisionModule.type == 1;
        entry.quality = system.m_CollisionModule.quality;
        entry.particleCount = int32_t(std::min<size_t>(system.GetParticleCount(), INT32_MAX));
    }
    const QualitySettings* quality = GetQualitySettingsPtr();
    DistributeRaycastBudget(entries.data(), entries.size(), quality != nullptr ? quality->GetCurrent().particleRaycastBudget : 0);
    for (size_t i = 0; i < list.size(); ++i)
    {
        list[i]->m_RaycastEntry = entries[i];
        list[i]->m_RaycastBudget = entries[i].raycastBudget;
    }
}

void ParticleSystem::SyncJobs()
{
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    if (manager == nullptr || !manager->jobsOutstanding)
        return;
    SyncFence(manager->otherFence);
    if (manager->frameDeltaTime < kMinFrameDelta)
        return;
    for (ParticleSystem* system : manager->updateList)
        system->FinishUpdate();
    manager->jobsOutstanding = false;
}

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    if (manager == nullptr)
        return;
    dynamic_array<ParticleSystem*>& list = manager->updateList;
    // Messages run scripts, which may change the list: send from a copy of the IDs.
    dynamic_array<InstanceID> senders(kMemTempAlloc);
    for (ParticleSystem* system : list)
        if (system->m_CollisionModule.collisionMessages && system->IsActiveInHierarchy())
            senders.push_back(system->GetInstanceID());
    for (InstanceID id : senders)
    {
        ParticleSystem* system = static_cast<ParticleSystem*>(Object::IDToPointer(id));
        if (system == nullptr || system->GetGameObjectPtr() == nullptr)
            continue;
        system->m_CollisionEvents.Swap();
        system->m_CollisionEvents.Send(*system->GetGameObjectPtr());
    }
    for (size_t i = 0; i < list.size();)
    {
        ParticleSystem* system = list[i];
        if (system->m_Particles.GetCount() == 0 && system->m_State.playing && system->m_State.stopEmitting)
        {
            system->m_State.playing = false;
            manager->Remove(*system);
        }
        else
        {
            ++i;
        }
    }
}

void ParticleSystem::PrepareUpdate(float dt, int stepMode)
{
    const Matrix4x4f old = m_State.localToWorld;
    const Vector3f oldTranslation(old.m_Data[12], old.m_Data[13], old.m_Data[14]);
    RefreshTransform();
    if (m_State.playing && dt > kMinFrameDelta)
    {
        if (m_MainSettings.moveWithTransform)
        {
            m_State.emitterVelocity = Vector3f(0, 0, 0);
        }
        else
        {
            const Matrix4x4f& now = m_State.localToWorld;
            const Vector3f position(now.m_Data[12], now.m_Data[13], now.m_Data[14]);
            m_State.emitterVelocity = (position - oldTranslation) * (1.0f / dt);
        }
    }
    MergeStagedParticles();
    const ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(*this);
    if (renderer != nullptr && renderer->GetSettings().renderMode == kParticleRenderMesh)
        SetUsesAxisOfRotation();
    if (m_RotationModule.GetEnabled() || m_RotationBySpeedModule.GetEnabled())
    {
        if (!m_Particles.UsesRotationalSpeed())
            m_Particles.SetUsesRotationalSpeed();
        if (!m_StagedParticles.UsesRotationalSpeed())
            m_StagedParticles.SetUsesRotationalSpeed();
    }
    PrepareSubEmitters(dt, stepMode);
    if (m_CollisionModule.GetEnabled())
        m_CollisionModule.PrepareCollisionPlanes(m_MainSettings, m_State);
    if (m_ExternalForcesModule.GetEnabled())
        ExternalForcesModule::PrepareWindZones(m_State, TimeSinceLevelLoad());
}

void ParticleSystem::SetUsesAxisOfRotation()
{
    if (!m_Particles.UsesAxisOfRotation())
        m_Particles.SetUsesAxisOfRotation();
    if (!m_StagedParticles.UsesAxisOfRotation())
        m_StagedParticles.SetUsesAxisOfRotation();
}

float ParticleSystem::ComputeSubStep(int stepMode, float dt)
{
    if (stepMode == 1)
        return FixedTimestep();
    if (dt <= 0.03f)
        return dt;
    return dt / std::ceil(dt / 0.03f);
}

void ParticleSystem::Update(float dt, int stepMode, bool procedural, int raycastBudget)
{
    m_State.raycastBudget = raycastBudget;
    const float scaledDt = std::max(0.0f, m_MainSettings.speed) * dt;
    const float step = ComputeSubStep(stepMode, scaledDt);
    if (!(step >= kMinStep))
        return;
    if (m_State.playing)
    {
        m_State.accumulatedDeltaTime += scaledDt;
        if (m_EmissionModule.GetEmissionType() == EmissionModule::kEmissionTypeDistance && !m_State.stopEmitting)
        {
            float tEnd = m_State.time + m_State.accumulatedDeltaTime;
            tEnd = m_MainSettings.looping ? std::fmod(tEnd, m_MainSettings.lengthInSec)
                                          : std::min(tEnd, m_MainSettings.lengthInSec);
            uint32_t total = 0, rateCount = 0;
            if (m_EmissionModule.GetEnabled())
                m_EmissionModule.ComputeEmissionCount(m_State.emission, total, rateCount, m_State.emitterVelocity,
                                                      m_State.time, tEnd, scaledDt, m_MainSettings.lengthInSec);
            EmitParticles(tEnd, scaledDt, rateCount, total, 0);
        }
        UpdateSteps(0, step, procedural);
        if (procedural)
            UpdateProcedural();
    }
    UpdateBounds();
}

void ParticleSystem::UpdateSteps(size_t from, float step, bool procedural)
{
    ParticleRunState& s = m_State;
    if (s.delayTimeLeft > 0.0f)
    {
        const float d = s.delayTimeLeft - s.accumulatedDeltaTime;
        s.accumulatedDeltaTime = d > 0.0f ? 0.0f : -d;
        s.delayTimeLeft = std::max(0.0f, d);
    }
    if (s.accumulatedDeltaTime < step)
        return;
    const uint32_t n = uint32_t(s.accumulatedDeltaTime / step);
    for (uint32_t k = 0; s.accumulatedDeltaTime >= step; ++k)
    {
        const float t0 = s.time;
        s.AdvanceTime(m_MainSettings, step);
        // Queued sub-emitter events age with the parent, so their particles are caught up.
        for (SubEmitterEvent& event : m_SubEmitters.queue)
            event.delay += step;
        const float t1 = s.time;
        const uint32_t remaining = n > k + 1 ? n - 1 - k : 0;
        if (!m_MainSettings.looping && t1 >= m_MainSettings.lengthInSec)
        {
            s.needRestart = true;
            s.stopEmitting = true;
        }
        if (procedural)
        {
            for (ProceduralEmissionRecord& record : s.emissionHistory)
                record.age += step;
        }
        else
        {
            StepModules(from, step);
        }
        if (m_EmissionModule.GetEmissionType() == EmissionModule::kEmissionTypeTime && !s.stopEmitting)
        {
            uint32_t total = 0, rateCount = 0;
            if (m_EmissionModule.GetEnabled())
                m_EmissionModule.ComputeEmissionCount(s.emission, total, rateCount, s.emitterVelocity, t0, t1, step,
                                                      m_MainSettings.lengthInSec);
            if (procedural)
                RecordEmission(t1, step, rateCount, total);
            else
                EmitParticles(t1, step, rateCount, total, remaining);
        }
        s.accumulatedDeltaTime -= step;
        MergeStagedParticles();
        // The wind zones are tested against the bounds of the particles as they are now.
        if (s.accumulatedDeltaTime >= step && m_ExternalForcesModule.GetEnabled())
            UpdateBounds();
    }
}

void ParticleSystem::StepModules(size_t from, float dt)
{
    UpdateModulesPreSimulation(from, m_Store->GetCount(), dt);
    UpdateLifetimeAndIntegrate(from, dt);
    UpdateModulesPostSimulation(from, dt);
}

void ParticleSystem::UpdateModulesPreSimulation(size_t from, size_t to, float dt)
{
    // A constant velocity over lifetime is written with the reset instead of in a pass of its own.
    Vector3f constantVelocity(0, 0, 0);
    const bool velocityFolded =
        m_VelocityModule.GetEnabled() && m_VelocityModule.GetConstantValue(m_MainSettings, m_State, constantVelocity);
    m_InitialModule.Update(m_MainSettings, m_State, *m_Store, from, to, dt, constantVelocity);
    if (m_RotationModule.GetEnabled())
        m_RotationModule.Update(*m_Store, from, to);
    if (m_VelocityModule.GetEnabled() && !velocityFolded)
        m_VelocityModule.Update(m_MainSettings, m_State, *m_Store, from, to);
    if (m_ForceModule.GetEnabled())
        m_ForceModule.Update(m_MainSettings, m_State, *m_Store, from, to, dt);
    if (m_ExternalForcesModule.GetEnabled())
        m_ExternalForcesModule.Update(m_MainSettings, m_State, *m_Store, from, to, dt);
    if (m_ClampVelocityModule.GetEnabled())
        m_ClampVelocityModule.Update(m_MainSettings, m_State, *m_Store, from, to);
    if (m_RotationBySpeedModule.GetEnabled())
        m_RotationBySpeedModule.Update(*m_Store, from, to);
}

void ParticleSystem::UpdateLifetimeAndIntegrate(size_t from, float dt)
{
    ParticleArrays& p = *m_Store;
    // Age everyone in one branch-free pass; the kill walk runs only when someone died. A
    // particle swapped into a freed slot has already been aged, so each ages once as before.
    float* lifetime = p.lifetime.data();
    size_t dead = 0;
    for (size_t i = from, n = p.GetCount(); i < n; ++i)
    {
        lifetime[i] -= dt;
        dead += lifetime[i] < 0.0f;
    }
    for (size_t i = from; dead > 0 && i < p.GetCount();)
    {
        if (p.lifetime[i] < 0.0f)
        {
            KillParticle(i);
            --dead;
        }
        else
        {
            ++i;
        }
    }
    const size_t count = p.GetCount();
    for (size_t i = from; i < count; ++i)
        p.position[i] += (p.velocity[i] + p.animatedVelocity[i]) * dt;
    if (p.UsesRotationalSpeed())
    {
        for (size_t i = from; i < count; ++i)
            p.rotation[i] += p.rotationalSpeed[i] * dt;
    }
}

void ParticleSystem::UpdateModulesPostSimulation(size_t from, float dt)
{
    // Turning messages off frees what was recorded.
    if (m_UsesCollisionEvents != m_CollisionModule.collisionMessages)
    {
        m_UsesCollisionEvents = m_CollisionModule.collisionMessages;
        if (!m_UsesCollisionEvents)
            m_CollisionEvents.Free();
    }
    if (m_SubModule.GetEnabled())
        UpdateBirthSubEmitters(from, m_Store->GetCount(), dt);
    if (m_CollisionModule.GetEnabled())
        m_CollisionModule.Update(m_MainSettings, m_State, *m_Store, m_UsesCollisionEvents ? &m_CollisionEvents : nullptr,
                                 from, dt, &KillParticleForModule,
                                 m_SubModule.GetEnabled() ? &CollidedForModule : nullptr, this);
}

void ParticleSystem::CollidedForModule(void* system, size_t i)
{
    static_cast<ParticleSystem*>(system)->TriggerKind(SubModule::kCollision, i, 0.0f, 0.0001f, 1.0f);
}

void ParticleSystem::TriggerKind(int kind, size_t i, float time, float dt, float duration)
{
    const std::vector<SubEmitterEmissionData>& list = m_SubEmitters.data[kind];
    for (size_t g = 0; g < list.size(); ++g)
    {
        EmissionRunState emission;
        TriggerSubEmitter(emission, list[g], kind, int(g), i, time, dt, duration);
    }
}

void ParticleSystem::UpdateBirthSubEmitters(size_t from, size_t to, float dt)
{
    ParticleArrays& p = *m_Store;
    to = std::min(to, p.GetCount());
    const std::vector<SubEmitterEmissionData>& list = m_SubEmitters.data[SubModule::kBirth];
    const size_t groups = std::min<size_t>(list.size(), size_t(p.GetNumEmitAccumulators()));
    for (size_t g = 0; g < groups; ++g)
    {
        const SubEmitterEmissionData& data = list[g];
        for (size_t i = from; i < to; ++i)
        {
            const float age = p.startLifetime[i] - p.lifetime[i];
            const float s = std::max(0.0f, age - dt) - data.startDelay;
            if (!(s >= 0.0f && s < data.duration))
                continue;
            EmissionRunState emission;
            emission.toEmitAccumulator = p.emitAccumulator[g][i];
            TriggerSubEmitter(emission, data, SubModule::kBirth, int(g), i, s, dt, data.duration);
            p.emitAccumulator[g][i] = emission.toEmitAccumulator;
        }
    }
}

int ParticleSystem::PrepareSubEmitters(float dt, int stepMode)
{
    m_SubEmitters.Free();
    if (!m_SubModule.GetEnabled())
        return 0;
    for (int kind = 0; kind < SubModule::kKindCount; ++kind)
    {
        ParticleSystem* systems[SubModule::kPerKind];
        const int count = m_SubModule.GetEmitters(kind, systems);
        for (int k = 0; k < count; ++k)
        {
            ParticleSystem& target = *systems[k];
            // A system cannot feed itself: each of its particles would emit more of them.
            if (&target == this)
                continue;
            SubEmitterEmissionData data;
            data.emission = target.m_EmissionModule;
            data.target = &target;
            if (kind == SubModule::kBirth)
            {
                data.startDelay = target.m_MainSettings.startDelay;
                data.duration = target.m_MainSettings.looping ? FLT_MAX : target.m_MainSettings.lengthInSec;
            }
            m_SubEmitters.data[kind].push_back(data);
            // It never emits on its own again: it lives on what its parents give it.
            target.m_State.stopEmitting = true;
            target.m_State.invalidateProcedural = true;
            target.m_State.isSubEmitter = true;
        }
    }
    const int births = int(m_SubEmitters.data[SubModule::kBirth].size());
    if (m_Particles.GetNumEmitAccumulators() != births)
    {
        m_Particles.SetNumEmitAccumulators(births);
        m_StagedParticles.SetNumEmitAccumulators(births);
    }
    const size_t total = m_SubEmitters.Count();
    if (m_State.threadedUpdate && total > 0)
    {
        const size_t steps = EstimateParticleSteps(dt, stepMode);
        m_SubEmitters.queueCapacity = std::min<size_t>(total * steps, 1024);
        m_SubEmitters.queue.reserve(m_SubEmitters.queueCapacity);
        m_SubEmitters.queueing = true;
    }
    return int(total);
}

size_t ParticleSystem::EstimateParticleSteps(float dt, int stepMode)
{
    const size_t count = m_Particles.GetCount();
    const float scaledDt = std::max(0.0f, m_MainSettings.speed) * dt;
    const float step = ComputeSubStep(stepMode, scaledDt);
    if (!(step >= kMinStep) || step > scaledDt)
        return count + 5;
    // The particles born over the coming sub-steps, counted on a copy of the emission state.
    EmissionRunState emission = m_State.emission;
    ParticleRunState state = m_State;
    uint64_t running = count, sum = 0;
    const uint32_t steps = uint32_t(std::min(scaledDt / step + 1.0f, 64.0f));
    for (uint32_t k = 0; k < steps; ++k)
    {
        const float t0 = state.time;
        state.AdvanceTime(m_MainSettings, step);
        uint32_t total = 0, rateCount = 0;
        if (m_EmissionModule.GetEnabled() && !m_State.stopEmitting)
            m_EmissionModule.ComputeEmissionCount(emission, total, rateCount, m_State.emitterVelocity, t0, state.time,
                                                  step, m_MainSettings.lengthInSec);
        running += total;
        sum += running;
    }
    return size_t(std::min<uint64_t>(sum + 5 + running, 1u << 20));
}

void ParticleSystem::TriggerSubEmitter(EmissionRunState& emission, const SubEmitterEmissionData& data, int kind,
                                       int index, size_t i, float time, float dt, float duration)
{
    const ParticleArrays& p = *m_Store;
    Vector3f position = p.position[i];
    Vector3f velocity = p.velocity[i] + p.animatedVelocity[i];
    if (m_MainSettings.moveWithTransform)
    {
        position = m_State.localToWorld.MultiplyPoint3(position);
        velocity = m_State.localToWorld.MultiplyVector3(velocity);
    }
    const float t1 = std::min(duration, time + dt);
    uint32_t total = 0, rateCount = 0;
    data.emission.ComputeEmissionCount(emission, total, rateCount, velocity, time, t1, dt, duration);
    if (total == 0)
        return;
    SubEmitterEvent event;
    event.emissionSpacing = emission.emissionSpacing;
    event.toEmitAccumulator = emission.toEmitAccumulator;
    event.position = position;
    event.velocity = velocity;
    event.kind = kind;
    event.index = index;
    event.numToEmit = int32_t(std::min<uint32_t>(total, INT32_MAX));
    event.rateCount = int32_t(std::min<uint32_t>(rateCount, INT32_MAX));
    event.dt = dt;
    event.time = time;
    event.delay = 0.0f;
    if (m_SubEmitters.queueing)
    {
        // A full queue drops the rest of this update's events.
        if (m_SubEmitters.queue.size() < m_SubEmitters.queueCapacity)
            m_SubEmitters.queue.push_back(event);
        return;
    }
    data.target->EmitSubEmitterParticles(event, true);
}

void ParticleSystem::EmitSubEmitterParticles(const SubEmitterEvent& event, bool immediate)
{
    // Chains of sub-emitters that trigger each other at once are cut short.
    static thread_local int depth = 0;
    if (event.numToEmit <= 0 || depth >= 4)
        return;
    const float speed = Magnitude(event.velocity);
    const Vector3f dir = speed > 0.00001f ? event.velocity / speed : Vector3f(0, 0, 0);
    const float d = dir.z;
    const Vector3f up = Vector3f(0, 0, 1) * (1.0f + d) - Vector3f(0, 1, 0) * d;
    Matrix3x3f rotation;
    if (!rotation.LookRotation(dir, up))
        rotation.SetIdentity();
    Matrix4x4f m;
    m.FromMatrix3x3(rotation);
    m.Get(0, 3) = event.position.x;
    m.Get(1, 3) = event.position.y;
    m.Get(2, 3) = event.position.z;
    Matrix4x4f emitter = m;
    Vector3f emitterVelocity = event.velocity;
    if (m_MainSettings.moveWithTransform)
    {
        MultiplyMatrices4x4(&m_State.worldToLocal, &m, &emitter);
        emitterVelocity = m_State.worldToLocal.MultiplyVector3(event.velocity);
    }
    float t = event.time;
    if (m_MainSettings.looping)
        t = std::fmod(t, m_MainSettings.lengthInSec);

    ParticleArrays* const previousStore = m_Store;
    m_Store = immediate ? &m_StagedParticles : &m_Particles;
    ParticleArrays& p = *m_Store;
    const size_t oldCount = p.GetCount();
    const uint64_t limit = uint64_t(std::max(0, m_InitialModule.maxNumParticles));
    const size_t newCount = size_t(std::min<uint64_t>(limit, uint64_t(oldCount) + uint64_t(event.numToEmit)));
    p.Resize(newCount);
    const size_t first = std::min(newCount, oldCount);
    const EmissionRunState savedEmission = m_State.emission;
    const Vector3f savedVelocity = m_State.emitterVelocity;
    m_State.emission.emissionSpacing = event.emissionSpacing;
    m_State.emission.toEmitAccumulator = event.toEmitAccumulator;
    m_State.emitterVelocity = emitterVelocity;
    ++depth;
    StartParticles(first, emitter, t, event.dt, uint32_t(event.rateCount), 0);
    if (first == 0)
        StartWithoutEmitting();
    const float fixed = FixedTimestep();
    if (fixed > 0.0001f)
        for (float delay = event.delay; delay >= fixed; delay -= fixed)
            StepModules(first, fixed);
    --depth;
    m_State.emission = savedEmission;
    m_State.emitterVelocity = savedVelocity;
    m_Store = previousStore;
}

void ParticleSystem::ProcessPendingSubEmissions()
{
    if (!m_SubEmitters.queue.empty())
    {
        ParticleSystem* systems[SubModule::kKindCount][SubModule::kPerKind];
        int counts[SubModule::kKindCount];
        for (int kind = 0; kind < SubModule::kKindCount; ++kind)
            counts[kind] = m_SubModule.GetEmitters(kind, systems[kind]);
        for (const SubEmitterEvent& event : m_SubEmitters.queue)
        {
            if (event.kind < 0 || event.kind >= SubModule::kKindCount || event.index < 0 ||
                event.index >= counts[event.kind])
                continue;
            ParticleSystem* target = systems[event.kind][event.index];
            if (target != this)
                target->EmitSubEmitterParticles(event, false);
        }
    }
    m_SubEmitters.Free();
}

void ParticleSystem::KillParticleForModule(void* system, size_t i)
{
    static_cast<ParticleSystem*>(system)->KillParticle(i);
}

void ParticleSystem::KillParticle(size_t i)
{
    if (m_SubModule.GetEnabled())
        TriggerKind(SubModule::kDeath, i, 0.0f, 0.0001f, 1.0f);
    const size_t last = m_Store->GetCount() - 1;
    if (i != last)
        m_Store->CopyParticle(i, last);
    m_Store->Resize(last);
}

void ParticleSystem::EmitParticles(float t, float dt, uint32_t rateCount, uint32_t total, uint32_t remaining)
{
    if (total == 0)
        return;
    const size_t oldCount = m_Particles.GetCount();
    const uint64_t limit = uint64_t(std::max(0, m_InitialModule.maxNumParticles));
    const size_t newCount = size_t(std::min<uint64_t>(limit, uint64_t(oldCount) + total));
    m_Particles.Resize(newCount);
    const size_t first = std::min(newCount, oldCount);
    const Matrix4x4f matrix = m_MainSettings.moveWithTransform ? Matrix4x4f::identity : m_State.localToWorld;
    StartParticles(first, matrix, t, dt, rateCount, remaining);
}

void ParticleSystem::RecordEmission(float t, float dt, uint32_t rateCount, uint32_t total)
{
    std::vector<ProceduralEmissionRecord>& history = m_State.emissionHistory;
    uint64_t recorded = 0;
    for (const ProceduralEmissionRecord& record : history)
        recorded += record.count;
    const uint64_t limit = uint64_t(std::max(0, m_InitialModule.maxNumParticles));
    const uint64_t n = std::min<uint64_t>(limit, recorded + total);
    // A full system (or one already over a lowered limit) records nothing.
    if (n <= recorded)
        return;
    ProceduralEmissionRecord record;
    record.emitTime = t;
    record.accumulator = m_State.emission.toEmitAccumulator;
    record.spacing = m_State.emission.emissionSpacing * dt;
    record.count = uint32_t(n - recorded);
    record.rateCount = rateCount;
    history.push_back(record);
}

void ParticleSystem::UpdateProcedural()
{
    ParticleArrays& p = m_Particles;
    p.Resize(0);
    const Matrix4x4f matrix = m_MainSettings.moveWithTransform ? Matrix4x4f::identity : m_State.localToWorld;
    const Vector3f g = m_InitialModule.GetGravity(m_MainSettings, m_State);
    std::vector<ProceduralEmissionRecord>& history = m_State.emissionHistory;
    for (size_t h = 0; h < history.size();)
    {
        const ProceduralEmissionRecord record = history[h];
        const size_t first = p.GetCount();
        m_InitialModule.GenerateProcedural(m_MainSettings, m_State, p, record);
        if (p.GetCount() == first)
        {
            // Every particle of the batch has died: it will never produce one again.
            history[h] = history.back();
            history.pop_back();
            continue;
        }
        if (m_ShapeModule.GetEnabled())
            m_ShapeModule.Start(m_MainSettings, m_State, p, matrix, first);
        const float u = record.emitTime / m_MainSettings.lengthInSec;
        for (size_t i = first, k = 0; i < p.GetCount(); ++i, ++k)
        {
            const float r = ParticleStreamFloat(p.randomSeed[i], ParticleSeedOffset::kStartSpeed);
            p.velocity[i] *= m_InitialModule.startSpeed.Evaluate(u, r);
            const float a =
                record.age + (k < record.rateCount ? (float(k) + record.accumulator) * record.spacing : 0.0f);
            p.position[i] += p.velocity[i] * a + g * (0.5f * a * a);
            p.velocity[i] += g * a;
        }
        ++h;
    }
    if (m_RotationModule.GetEnabled())
        m_RotationModule.UpdateProcedural(p);
    if (m_VelocityModule.GetEnabled())
        m_VelocityModule.UpdateProcedural(m_MainSettings, m_State, p);
    if (m_ForceModule.GetEnabled())
        m_ForceModule.UpdateProcedural(m_MainSettings, m_State, p);
}

void ParticleSystem::StartParticles(size_t first, const Matrix4x4f& matrix, float t, float dt, uint32_t rateCount,
                                    uint32_t remaining)
{
    ParticleArrays& p = *m_Store;
    m_InitialModule.Start(m_MainSettings, m_State, p, matrix, first, t);
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.Start(m_MainSettings, m_State, p, matrix, first);
    const float u = t / m_MainSettings.lengthInSec;
    const Vector3f inherited = m_State.emitterVelocity * m_InitialModule.inheritVelocity;
    for (size_t i = first; i < p.GetCount(); ++i)
    {
        const float r = ParticleStreamFloat(p.randomSeed[i], ParticleSeedOffset::kStartSpeed);
        p.velocity[i] *= m_InitialModule.startSpeed.Evaluate(u, r);
        p.velocity[i] += inherited;
    }
    const EmissionRunState& emission = m_State.emission;
    for (size_t i = first; i < p.GetCount();)
    {
        const size_t k = i - first;
        const float f = k < rateCount
                            ? std::clamp((float(k) + emission.toEmitAccumulator) * emission.emissionSpacing, 0.0f, 1.0f)
                            : 0.0f;
        const float pdt = f * dt;
        UpdateModulesPreSimulation(i, i + 1, pdt);
        p.position[i] -= m_State.emitterVelocity * ((f + float(remaining)) * dt);
        p.lifetime[i] -= pdt;
        if (p.lifetime[i] < 0.0f)
        {
            KillParticle(i);
            continue;
        }
        p.position[i] += (p.velocity[i] + p.animatedVelocity[i]) * pdt;
        if (p.UsesRotationalSpeed())
            p.rotation[i] += p.rotationalSpeed[i] * pdt;
        if (m_SubModule.GetEnabled())
            UpdateBirthSubEmitters(i, i + 1, pdt);
        ++i;
    }
}

void ParticleSystem::MergeStagedParticles()
{
    const size_t staged = m_StagedParticles.GetCount();
    if (staged == 0)
        return;
    const size_t n = m_Particles.GetCount();
    m_Particles.Resize(n + staged);
    m_Particles.AppendFrom(m_StagedParticles, n, m_Particles.UsesAxisOfRotation(),
                           m_Particles.GetNumEmitAccumulators() > 0);
    m_StagedParticles.Resize(0);
}

void ParticleSystem::FinishUpdate()
{
    MergeStagedParticles();
    m_CollisionModule.FreeCollisionPlanes();
    ExternalForcesModule::FreeWindZones(m_State);
    ProcessPendingSubEmissions();
    if (ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(*this))
    {
        const float inf = std::numeric_limits<float>::infinity();
        Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
        renderer->ComputeParticleBounds(*this, lo, hi, true);
        renderer->SetLocalAABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
}

void ParticleSystem::ComputeRenderValues(const ParticleArrays& particles, ParticleRenderArrays& out, size_t from,
                                         size_t to) const
{
    for (size_t i = from; i < to; ++i)
    {
        out.colors[i] = particles.color[i];
        out.sizes[i] = particles.size[i];
    }
    if (m_ColorModule.GetEnabled())
        m_ColorModule.Update(particles, out.colors.data(), from, to);
    if (m_ColorBySpeedModule.GetEnabled())
        m_ColorBySpeedModule.Update(particles, out.colors.data(), from, to);
    if (m_SizeModule.GetEnabled())
        m_SizeModule.Update(particles, out.sizes.data(), from, to);
    if (m_SizeBySpeedModule.GetEnabled())
        m_SizeBySpeedModule.Update(particles, out.sizes.data(), from, to);
    if (m_UVModule.GetEnabled())
    {
        out.AllocateSheetFrames();
        m_UVModule.Update(particles, out.sheetFrames.data(), from, to);
    }
    else if (out.hasSheetFrames)
    {
        // Another system of the same draw has a sheet: these particles show its first tile.
        for (size_t i = from; i < to; ++i)
            out.sheetFrames[i] = 0.0f;
    }
}

void ParticleSystem::GetTextureSheetTiles(int& tilesX, int& tilesY) const
{
    tilesX = tilesY = 1;
    if (m_UVModule.GetEnabled())
        m_UVModule.GetTiles(tilesX, tilesY);
}

bool ParticleSystem::UsesTextureSheet() const
{
    return m_UVModule.GetEnabled();
}

bool ParticleSystem::ComputeSupportsProcedural() const
{
    const int16_t lifetimeMode = m_InitialModule.startLifetime.minMaxState;
    if (!m_MainSettings.moveWithTransform || (lifetimeMode != kMMCScalar && lifetimeMode != kMMCCurve) ||
        m_EmissionModule.GetEmissionType() != EmissionModule::kEmissionTypeTime)
        return false;
    if (m_ExternalForcesModule.GetEnabled() || m_ClampVelocityModule.GetEnabled() ||
        m_RotationBySpeedModule.GetEnabled() || m_CollisionModule.GetEnabled() || m_SubModule.GetEnabled())
        return false;
    if (m_RotationModule.GetEnabled() && !m_RotationModule.curve.IsPolynomialValid())
        return false;
    const VelocityModule& v = m_VelocityModule;
    if (v.GetEnabled() && !(v.x.IsPolynomialValid() && v.y.IsPolynomialValid() && v.z.IsPolynomialValid()))
        return false;
    const ForceModule& f = m_ForceModule;
    if (f.GetEnabled() &&
        !(f.x.IsPolynomialValid() && f.y.IsPolynomialValid() && f.z.IsPolynomialValid() && !f.randomizePerFrame))
        return false;
    return true;
}

bool ParticleSystem::CanUseProcedural() const
{
    const ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(*this);
    if (renderer != nullptr && renderer->GetSettings().renderMode == kParticleRenderStretch)
        return false;
    return m_State.supportsProcedural && !m_State.invalidateProcedural;
}

void ParticleSystem::Cull()
{
    if (!::IsPlaying())
        return;
    m_State.culled = true;
    Clear(false);
    const TimeManager* time = GetTimeManagerPtr();
    m_State.cullTime = time != nullptr ? time->GetCurTime() : 0.0;
    RemoveFromUpdateList();
}

void ParticleSystem::TryCull()
{
    const ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(*this);
    if (renderer != nullptr && renderer->GetSceneHandle() != -1 && !m_State.culled && CanUseProcedural())
        Cull();
}

void ParticleSystem::Uncull()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    if (m_State.stopEmitting || !m_State.playing || !::IsPlaying() || !CanUseProcedural())
        return;
    const TimeManager* time = GetTimeManagerPtr();
    const double elapsed = (time != nullptr ? time->GetCurTime() : 0.0) - m_State.cullTime;
    if (!m_MainSettings.looping &&
        elapsed + m_State.time > m_MainSettings.lengthInSec + m_InitialModule.startLifetime.scalar)
    {
        // Everything would have died while it was not seen.
        m_State.needRestart = true;
        m_State.stopEmitting = true;
        Clear(true);
        return;
    }
    const float t = float(elapsed + (double(m_State.time) + double(m_State.numLoops) * m_MainSettings.lengthInSec));
    Simulate(t, true);
    Play(true);
}

void ParticleSystem::UpdateSynchronous(float dt, int stepMode, bool procedural, int raycastBudget)
{
    m_State.threadedUpdate = false;
    PrepareUpdate(dt, stepMode);
    Update(dt, stepMode, procedural, raycastBudget);
    FinishUpdate();
}

void ParticleSystem::UpdateBounds()
{
    const ParticleArrays& p = m_Particles;
    if (p.GetCount() == 0)
    {
        m_State.boundsMin = m_State.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
    if (!CanUseProcedural())
    {
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            lo = Min(lo, p.position[i]);
            hi = Max(hi, p.position[i]);
        }
        // Stretched billboards reach back along their velocity.
        const ParticleSystemRenderer* renderer = GetParticleSystemRendererOf(*this);
        if (renderer != nullptr && renderer->GetSettings().renderMode == kParticleRenderStretch)
        {
            const float velocityScale = renderer->GetSettings().velocityScale;
            const float lengthScale = renderer->GetSettings().lengthScale;
            for (size_t i = 0; i < p.GetCount(); ++i)
            {
                const Vector3f total = p.velocity[i] + p.animatedVelocity[i];
                const float speedSquared = SqrMagnitude(total);
                if (speedSquared <= 0.00001f)
                    continue;
                const Vector3f tail =
                    p.position[i] - p.velocity[i] * (velocityScale + lengthScale * p.size[i] / std::sqrt(speedSquared));
                lo = Min(lo, tail);
                hi = Max(hi, tail);
            }
        }
    }
    else
    {
        // Closed form: how far any particle can get over the longest lifetime.
        float lifetimeMin, lifetimeMax, speedMin, speedMax;
        m_InitialModule.startLifetime.GetRange(lifetimeMin, lifetimeMax);
        m_InitialModule.startSpeed.GetRange(speedMin, speedMax);
        const float near = lifetimeMax * speedMin, far = lifetimeMax * speedMax;
        lo = hi = Vector3f(0, 0, 0);
        lo = Min(lo, Vector3f(0, 0, near));
        hi = Max(hi, Vector3f(0, 0, near));
        lo = Min(lo, Vector3f(0, 0, far));
        hi = Max(hi, Vector3f(0, 0, far));
        if (m_ShapeModule.GetEnabled())
        {
            Vector3f shapeMin, shapeMax;
            m_ShapeModule.GetEmissionBounds(m_State.emitterScale, near, far, shapeMin, shapeMax);
            lo = Min(lo, shapeMin);
            hi = Max(hi, shapeMax);
        }
        const Vector3f g = m_InitialModule.GetGravity(m_MainSettings, m_State);
        const float fall = 0.5f * lifetimeMax * lifetimeMax;
        for (int k = 0; k < 3; ++k)
        {
            const float d = g[k] * fall;
            if (d > 0.0f)
                hi[k] += d;
            else
                lo[k] += d;
        }
        Matrix4x4f localToWorld = m_State.localToWorld;
        // The modules take the system's matrix without its scale.
        for (int c = 0; c < 3; ++c)
        {
            Vector3f column(localToWorld.Get(0, c), localToWorld.Get(1, c), localToWorld.Get(2, c));
            const float length = Magnitude(column);
            if (length > 0.0f)
                for (int r = 0; r < 3; ++r)
                    localToWorld.Get(r, c) /= length;
        }
        const MinMaxAABB* modules[2] = {nullptr, nullptr};
        MinMaxAABB velocityBox, forceBox;
        if (m_VelocityModule.GetEnabled())
        {
            m_VelocityModule.CalculateProceduralBounds(velocityBox, localToWorld, lifetimeMax);
            modules[0] = &velocityBox;
        }
        if (m_ForceModule.GetEnabled())
        {
            m_ForceModule.CalculateProceduralBounds(forceBox, localToWorld, lifetimeMax);
            modules[1] = &forceBox;
        }
        for (const MinMaxAABB* box : modules)
            if (box != nullptr)
            {
                lo += box->m_Min;
                hi += box->m_Max;
            }
    }
    float sizeMin, sizeMax;
    m_InitialModule.startSize.GetRange(sizeMin, sizeMax);
    float margin = 0.71f * sizeMax;
    float curveMin, curveMax;
    if (m_SizeModule.GetEnabled())
    {
        m_SizeModule.curve.GetRange(curveMin, curveMax);
        margin *= curveMax;
    }
    if (m_SizeBySpeedModule.GetEnabled())
    {
        m_SizeBySpeedModule.curve.GetRange(curveMin, curveMax);
        margin *= curveMax;
    }
    margin = std::max(0.0f, margin);
    m_State.boundsMin = lo - Vector3f(margin, margin, margin);
    m_State.boundsMax = hi + Vector3f(margin, margin, margin);
}
