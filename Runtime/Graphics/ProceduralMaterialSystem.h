#pragma once
// The one coordinator between procedural materials on the main thread and the generation
// worker: the materials waiting to be packed, input changes waiting for a generation
// request, the requests, the one being worked on and the finished results, each list
// under its own lock. The main thread wakes the worker, advances "$time" of animated
// materials and integrates finished results, a bounded number a call.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Graphics/ProceduralMaterialTypes.h"

class ProceduralMaterial;
class ProceduralTexture;

// Input names ordered byte-wise.
struct ProceduralNameLess
{
    bool operator()(const std::string& a, const std::string& b) const { return a.compare(b) < 0; }
};

struct ProceduralWorkRecord
{
    ProceduralMaterial* material = nullptr;
    std::map<std::string, SubstanceValue, ProceduralNameLess> inputChanges;
    std::map<ProceduralTexture*, GeneratedOutput> outputs;
};

// A load's progress: the output (when present) receives current * weight / total.
struct ProceduralLoadProgress
{
    float* output = nullptr;
    float weight = 1.0f;
    float total = 0.0f;
    float current = 0.0f;
};

class ProceduralMaterialSystem
{
public:
    // Starts with load generation 0, empty lists and a generator context whose pixel
    // buffers come from the memory label "Substance".
    ProceduralMaterialSystem();
    // Frees every record left in the lists.
    ~ProceduralMaterialSystem();
    ProceduralMaterialSystem(const ProceduralMaterialSystem&) = delete;
    ProceduralMaterialSystem& operator=(const ProceduralMaterialSystem&) = delete;

    bool AreQueuesIdle();
    void WaitForIdle(ProceduralLoadProgress* progress);
    void Update(bool clearQueue);
    void QueueInputChange(ProceduralMaterial* material, const std::string& name, const SubstanceValue& value);
    void RequestGeneration(ProceduralMaterial* material);
    void QueueForInitialization(ProceduralMaterial* material);
    void RegisterAnimated(ProceduralMaterial* material);
    void RemoveMaterial(ProceduralMaterial* material);
    void RemoveTextureMaterial(ProceduralTexture* texture);

    // A load operation adds 1 when it starts.
    void BeginLoad() { ++m_LoadGeneration; }
    int32_t GetLoadGeneration() const { return m_LoadGeneration; }
    ptkGeneratorContext* GetSubstanceContext() const { return m_SubstanceContext; }
    // The material the worker is busy with, and the outside mutex guarding that pointer.
    void SetActiveMaterial(ProceduralMaterial* material, Mutex* guard);

    // The worker's side.
    Semaphore& GetWakeSemaphore() { return m_WakeSemaphore; }
    // Takes the wake back to 0; true when one was pending.
    bool TakeWake();
    // Signals the semaphore once per pending wake (the worker's shutdown uses it too).
    void Wake();
    // Copies the initialization queue (initialization lock). The materials stay queued, so
    // that the load waits for them, until FinishInitialization takes them out.
    void TakeMaterialsToInitialize(std::vector<ProceduralMaterial*>& materials);
    void FinishInitialization(const std::vector<ProceduralMaterial*>& materials);
    // The oldest request becomes the current job (queue lock, then job lock); null when none.
    ProceduralWorkRecord* BeginNextJob();
    // The current job goes to the results (job lock, then result lock); a removed material's
    // record is deleted instead.
    void FinishCurrentJob();
    // Held by the worker from taking materials to initialise until their requests are
    // queued, so that a removal waits for them.
    Mutex& GetRemovalLock() { return m_RemovalLock; }
    // True while the current job is generating with this material's packed generator.
    bool IsGeneratorInUse(const ProceduralMaterial* material);

    // Observed by tests.
    size_t GetInitializationQueueSize();
    size_t GetDeferredInputCount();
    size_t GetGenerationQueueSize();
    size_t GetResultCount();
    bool IsWaiting() const { return m_Waiting; }
    size_t GetAnimatedMaterialCount() const { return m_AnimatedMaterials.size(); }
    // Appends a finished record (as the worker does).
    void AddResult(ProceduralWorkRecord* record);
    ProceduralWorkRecord* FindQueuedRecord(const ProceduralMaterial* material);
    ProceduralWorkRecord* FindDeferredRecord(const ProceduralMaterial* material);

private:
    bool BelongsToCurrentLoad(const ProceduralMaterial* material) const;
    // Whether a list holds work or a job runs, each read under its lock.
    bool HasPendingWork();
    void DeleteRecord(ProceduralWorkRecord* record);

    ptkGeneratorContext* m_SubstanceContext;
    int32_t m_LoadGeneration;
    std::vector<ProceduralWorkRecord*> m_DeferredInputs;
    std::vector<ProceduralWorkRecord*> m_GenerationQueue;
    std::vector<ProceduralWorkRecord*> m_Results;
    std::vector<ProceduralMaterial*> m_InitializationQueue;
    Mutex m_QueueLock, m_ResultLock, m_JobLock, m_InitializationLock, m_DeferredLock;
    ProceduralWorkRecord* m_CurrentJob;
    ProceduralMaterial* m_ActiveMaterial;
    Mutex* m_ActiveMaterialGuard;
    std::vector<ProceduralMaterial*> m_AnimatedMaterials;
    Mutex m_AnimatedLock, m_RemovalLock;
    bool m_Waiting;
    Semaphore m_WakeSemaphore;
    std::atomic<int32_t> m_WakePending;
};

// The system, or null when none was installed (the frame loop and loading skip it then).
ProceduralMaterialSystem* GetProceduralMaterialSystem();
// Installs the system (null uninstalls); the caller keeps ownership.
void SetProceduralMaterialSystem(ProceduralMaterialSystem* system);

// Re-creates every procedural texture: on a texture reload and on a mip-level limit change.
void ReloadAllProceduralMaterials(bool unload, bool upload);
