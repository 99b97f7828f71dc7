#pragma once
// The kit's update manager: the table of systems, probe sets, cube maps and lights, a FIFO of
// commands that change them in order with the updates, and a deterministic solver whose work
// is spread over the host's thread group, one task per thread. A system's output 0 is
// ((environment mean + light colour sum) × albedo mean + emission mean) × indirect output scale,
// RGBM over 5, in every texel; output 1 the environment's L1 direction.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include "Platform/GIKit/GeoGuid.h"
#include "Platform/GIKit/Systems.h"

namespace Enlighten
{
class IGpuTextureAllocator;
class IThreadGroup;
class MultithreadCpuUpdateManager;

struct UpdateManagerProperties
{
    IGpuTextureAllocator* m_TextureAllocator;
    int32_t m_Values0[9];
    IThreadGroup* m_ThreadGroup;
    int32_t m_Values1[5];
    bool m_Flag;
};

struct WorkerProperties
{
    int32_t m_Mode;
    float m_IndirectOutputScale;
    float m_BounceScale;
    float m_Value3;
    float m_TemporalCoherenceThreshold;
    float m_Value5;
    float m_Value6;
    uint8_t m_Bytes[6];
};

// Runs on the manager's side in queue order.
class Command
{
public:
    virtual ~Command() {}
    virtual void Execute(MultithreadCpuUpdateManager& manager) const = 0;
    virtual Command* Clone() const = 0;
};

// Calls a member of the object of that identifier; an unknown identifier does nothing.
template <class Target, class Parameter>
class SetParameterCommand : public Command
{
public:
    typedef void (Target::*Setter)(const Parameter&);
    SetParameterCommand(const Geo::GeoGuid& id, Setter setter, const Parameter& value)
        : m_Id(id), m_Setter(setter), m_Value(value)
    {
    }
    void Execute(MultithreadCpuUpdateManager& manager) const override;
    Command* Clone() const override { return new SetParameterCommand(*this); }

private:
    Geo::GeoGuid m_Id;
    Setter m_Setter;
    Parameter m_Value;
};

template <class Parameter>
class WorkerFunctionParameterCommand : public Command
{
public:
    typedef void (MultithreadCpuUpdateManager::*Function)(const Parameter&);
    WorkerFunctionParameterCommand(Function function, const Parameter& value) : m_Function(function), m_Value(value) {}
    void Execute(MultithreadCpuUpdateManager& manager) const override { (manager.*m_Function)(m_Value); }
    Command* Clone() const override { return new WorkerFunctionParameterCommand(*this); }

private:
    Function m_Function;
    Parameter m_Value;
};

// Copies a system's input lighting (one RGBA float per instance) to destination.
struct CopyInputLightingBufferInfo
{
    Geo::GeoGuid systemId;
    float* destination;
    int32_t capacity; // instances destination holds
};

class MultithreadCpuUpdateManager
{
public:
    explicit MultithreadCpuUpdateManager(const UpdateManagerProperties& properties);
    virtual ~MultithreadCpuUpdateManager();
    MultithreadCpuUpdateManager(const MultithreadCpuUpdateManager&) = delete;
    MultithreadCpuUpdateManager& operator=(const MultithreadCpuUpdateManager&) = delete;

    // The system factory: the object made for a new system.
    virtual CpuSystem* CreateSystem(const RadSystemCore* core, const InputWorkspace* workspace,
                                    const VisibilityData* visibility);

    // Null for a core without outputs or when the factory makes nothing; the caller adds or
    // releases it.
    BaseSystem* AllocateSystem(const RadSystemCore* core, const InputWorkspace* workspace,
                               const VisibilityData* visibility, int32_t flags);
    // False for a null system or one whose identifier is taken.
    bool AddSystem(BaseSystem* system);
    void RemoveSystem(const Geo::GeoGuid& id);
    static void ReleaseSystem(BaseSystem* system);

    BaseProbeSet* AllocateProbeSet(const RadProbeSetCore* core, int32_t outputType, float* output);
    bool AddProbeSet(BaseProbeSet* probeSet);
    void RemoveProbeSet(const Geo::GeoGuid& id);
    static void ReleaseProbeSet(BaseProbeSet* probeSet);

    // The cube map's texture comes from the texture allocator (faces of the core's width).
    BaseCubeMap* AllocateCubeMap(const RadCubeMapCore* core);
    bool AddCubeMap(BaseCubeMap* cubeMap);
    void RemoveCubeMap(const Geo::GeoGuid& id);
    static void ReleaseCubeMap(BaseCubeMap* cubeMap);

    void SetLight(const Geo::GeoGuid& id, const InputLight& light, bool enabled);
    void RemoveLight(const Geo::GeoGuid& id);
    // Six faces (+X, −X, +Y, −Y, +Z, −Z) of resolution² RGBA floats, or null for none.
    void SetEnvironment(const Geo::GeoGuid& id, int32_t resolution, const float* data);
    void UpdateEnvironment();

    // Copies the command; it runs at the next flush or update, after every earlier one.
    void EnqueueCommand(const Command& command);
    void FlushCommands();
    // Runs the queued commands, then solves every system and probe set on the thread group.
    void Update();
    // Marks everything to be solved again; -1 for all frames to come.
    void UpdateAll(int32_t frames);
    bool SetWorkerProperties(const WorkerProperties& properties);
    // The two shutdown steps: let queued work finish, then stop taking more.
    void FinishWork();
    void Stop();

    BaseSystem* FindSystem(const Geo::GeoGuid& id) const;
    BaseProbeSet* FindProbeSet(const Geo::GeoGuid& id) const;
    BaseCubeMap* FindCubeMap(const Geo::GeoGuid& id) const;
    template <class Target>
    Target* Find(const Geo::GeoGuid& id) const;
    size_t GetSystemCount() const { return m_Systems.size(); }
    size_t GetProbeSetCount() const { return m_ProbeSets.size(); }
    size_t GetLightCount() const { return m_Lights.size(); }
    const WorkerProperties& GetWorkerProperties() const { return m_WorkerProperties; }
    uint64_t GetSolveCount() const { return m_SolveCount; }
    bool IsStopped() const { return m_Stopped; }
    void CopyInputLighting(const CopyInputLightingBufferInfo& info);

    // What the solver took from the inputs in its last update.
    struct Inputs
    {
        float environmentMean[3];
        float lightSum[3];
        float ambientL1[12];
    };
    const Inputs& GetLastInputs() const { return m_Inputs; }

private:
    class Worker;
    void Solve();

    UpdateManagerProperties m_Properties;
    WorkerProperties m_WorkerProperties = {};
    std::map<Geo::GeoGuid, BaseSystem*> m_Systems;
    std::map<Geo::GeoGuid, BaseProbeSet*> m_ProbeSets;
    std::map<Geo::GeoGuid, BaseCubeMap*> m_CubeMaps;
    std::map<Geo::GeoGuid, InputLight> m_Lights;
    std::deque<std::unique_ptr<Command>> m_Commands;
    Geo::GeoGuid m_EnvironmentId = {};
    int32_t m_EnvironmentResolution = 0;
    const float* m_Environment = nullptr;
    bool m_EnvironmentDirty = true;
    int32_t m_UpdateAllFrames = 0;
    uint64_t m_SolveCount = 0;
    bool m_Stopped = false;
    Inputs m_Inputs = {};
};

template <>
inline BaseSystem* MultithreadCpuUpdateManager::Find<BaseSystem>(const Geo::GeoGuid& id) const
{
    return FindSystem(id);
}
template <>
inline BaseProbeSet* MultithreadCpuUpdateManager::Find<BaseProbeSet>(const Geo::GeoGuid& id) const
{
    return FindProbeSet(id);
}
template <>
inline BaseCubeMap* MultithreadCpuUpdateManager::Find<BaseCubeMap>(const Geo::GeoGuid& id) const
{
    return FindCubeMap(id);
}

template <class Target, class Parameter>
void SetParameterCommand<Target, Parameter>::Execute(MultithreadCpuUpdateManager& manager) const
{
    if (Target* target = manager.Find<Target>(m_Id))
        (target->*m_Setter)(m_Value);
}
} // namespace Enlighten
