#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include <algorithm>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"

namespace
{
ProceduralMaterialSystem* gProceduralMaterialSystem = nullptr;

// A generation's results integrated by one update: the first, then up to this many more.
constexpr int kIntegrationBudget = 40;

void* AllocateSubstancePixels(size_t size, void*)
{
    return AllocateWithLabel(size, kMemSubstance, 32, __FILE__, __LINE__);
}

void FreeSubstancePixels(void* memory, void*)
{
    FreeWithLabel(memory, kMemSubstance);
}

template <class List> typename List::iterator FindRecordOf(List& list, const ProceduralMaterial* material)
{
    return std::find_if(list.begin(), list.end(),
                        [material](const ProceduralWorkRecord* record) { return record->material == material; });
}
} // namespace

ProceduralMaterialSystem* GetProceduralMaterialSystem()
{
    return gProceduralMaterialSystem;
}

void SetProceduralMaterialSystem(ProceduralMaterialSystem* system)
{
    gProceduralMaterialSystem = system;
}

ProceduralMaterialSystem::ProceduralMaterialSystem()
    : m_SubstanceContext(nullptr), m_LoadGeneration(0), m_CurrentJob(nullptr), m_ActiveMaterial(nullptr),
      m_ActiveMaterialGuard(nullptr), m_Waiting(false), m_WakePending(0)
{
    const ptkAllocator allocator = {&AllocateSubstancePixels, &FreeSubstancePixels, nullptr};
    if (ptkCreateGeneratorContext(&m_SubstanceContext, &allocator) != ptkOk)
        m_SubstanceContext = nullptr;
}

ProceduralMaterialSystem::~ProceduralMaterialSystem()
{
    for (ProceduralWorkRecord* record : m_DeferredInputs)
        DeleteRecord(record);
    for (ProceduralWorkRecord* record : m_GenerationQueue)
        DeleteRecord(record);
    for (ProceduralWorkRecord* record : m_Results)
        DeleteRecord(record);
    DeleteRecord(m_CurrentJob);
    if (m_SubstanceContext)
        ptkReleaseGeneratorContext(m_SubstanceContext);
    if (gProceduralMaterialSystem == this)
        gProceduralMaterialSystem = nullptr;
}

void ProceduralMaterialSystem::DeleteRecord(ProceduralWorkRecord* record)
{
    if (!record)
        return;
    for (auto& output : record->outputs)
        ptkFreePixels(m_SubstanceContext, output.second.pixels);
    delete record;
}

bool ProceduralMaterialSystem::BelongsToCurrentLoad(const ProceduralMaterial* material) const
{
    return material && material->GetLoadGenerationStamp() == m_LoadGeneration;
}

bool ProceduralMaterialSystem::AreQueuesIdle()
{
    {
        Mutex::AutoLock lock(m_InitializationLock);
        for (const ProceduralMaterial* material : m_InitializationQueue)
            if (BelongsToCurrentLoad(material))
                return false;
    }
    {
        Mutex::AutoLock lock(m_DeferredLock);
        for (const ProceduralWorkRecord* record : m_DeferredInputs)
            if (BelongsToCurrentLoad(record->material))
                return false;
    }
    {
        Mutex::AutoLock lock(m_QueueLock);
        for (const ProceduralWorkRecord* record : m_GenerationQueue)
            if (BelongsToCurrentLoad(record->material))
                return false;
    }
    {
        Mutex::AutoLock lock(m_JobLock);
        if (m_CurrentJob && BelongsToCurrentLoad(m_CurrentJob->material))
            return false;
    }
    Mutex::AutoLock lock(m_ResultLock);
    for (const ProceduralWorkRecord* record : m_Results)
        if (BelongsToCurrentLoad(record->material))
            return false;
    return true;
}

void ProceduralMaterialSystem::Wake()
{
    int32_t expected = 0;
    if (m_WakePending.compare_exchange_strong(expected, 1, std::memory_order_seq_cst))
        m_WakeSemaphore.Signal();
}

bool ProceduralMaterialSystem::TakeWake()
{
    return m_WakePending.exchange(0, std::memory_order_seq_cst) != 0;
}

namespace
{
template <class List> bool EmptyUnder(Mutex& lock, const List& list)
{
    Mutex::AutoLock held(lock);
    return list.empty();
}
} // namespace

bool ProceduralMaterialSystem::HasPendingWork()
{
    if (!EmptyUnder(m_InitializationLock, m_InitializationQueue) || !EmptyUnder(m_DeferredLock, m_DeferredInputs) ||
        !EmptyUnder(m_QueueLock, m_GenerationQueue) || !EmptyUnder(m_ResultLock, m_Results))
        return true;
    Mutex::AutoLock lock(m_JobLock);
    return m_CurrentJob != nullptr;
}

void ProceduralMaterialSystem::Update(bool clearQueue)
{
    // 1. Wake the worker when anything waits. Each list under its own lock, one at a time: the
    // worker changes them meanwhile, and a stale answer only delays the wake by a frame.
    if (HasPendingWork())
        Wake();

    // 2. Input changes no generation request picked up this frame are dropped.
    {
        Mutex::AutoLock lock(m_DeferredLock);
        while (!m_DeferredInputs.empty())
        {
            DeleteRecord(m_DeferredInputs.back());
            m_DeferredInputs.pop_back();
        }
    }

    // 3. "$time" of the animated materials (no clock, no animation).
    TimeSourceInterface* time = GetTimeSource();
    if (!m_Waiting && !clearQueue && time)
    {
        Mutex::AutoLock lock(m_AnimatedLock);
        const float now = float(time->GetCurTime());
        for (size_t i = 0; i < m_AnimatedMaterials.size(); ++i)
            m_AnimatedMaterials[i]->UpdateAnimation(now);
    }

    // 4. Finished results, a bounded number this call. The worker appends under the lock.
    bool anyResults;
    {
        Mutex::AutoLock lock(m_ResultLock);
        anyResults = !m_Results.empty();
    }
    if (anyResults)
    {
        int budget = kIntegrationBudget;
        for (;;)
        {
            ProceduralWorkRecord* record = nullptr;
            {
                Mutex::AutoLock lock(m_ResultLock);
                if (m_Results.empty())
                    break;
                record = m_Results.front();
                m_Results.erase(m_Results.begin());
            }
            for (auto& output : record->outputs)
                output.first->UploadGeneratedOutput(output.second);
            DeleteRecord(record);
            bool more;
            {
                Mutex::AutoLock lock(m_ResultLock);
                more = !m_Results.empty();
            }
            if (budget == 0 || !more)
                break;
            --budget;
        }
    }

    // 5.
    if (clearQueue)
    {
        Mutex::AutoLock lock(m_QueueLock);
        for (ProceduralWorkRecord* record : m_GenerationQueue)
            DeleteRecord(record);
        m_GenerationQueue.clear();
    }
}

void ProceduralMaterialSystem::WaitForIdle(ProceduralLoadProgress* progress)
{
    m_Waiting = true;
    size_t n = GetInitializationQueueSize();
    if (progress)
        progress->total += float(n);
    while (!AreQueuesIdle())
    {
        if (Thread::CurrentThreadIsMainThread())
            Update(false);
        if (progress)
        {
            const size_t now = GetInitializationQueueSize();
            progress->current = std::min(progress->current + (float(n) - float(now)), progress->total);
            if (progress->output)
                *progress->output = progress->total == 0.0f ? 1.0f : progress->current * progress->weight / progress->total;
            n = now;
        }
        Thread::Sleep(0.001);
    }
    m_Waiting = false;
}

void ProceduralMaterialSystem::QueueInputChange(ProceduralMaterial* material, const std::string& name,
                                                const SubstanceValue& value)
{
    if (material->HasFlag(kProceduralBroken))
        return;
    if (material->GetGeneratorHandle() == nullptr)
    {
        material->SetInputValue(name, value);
        return;
    }
    {
        Mutex::AutoLock lock(m_QueueLock);
        const auto queued = FindRecordOf(m_GenerationQueue, material);
        if (queued != m_GenerationQueue.end())
        {
            (*queued)->inputChanges[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_DeferredLock);
        const auto deferred = FindRecordOf(m_DeferredInputs, material);
        if (deferred != m_DeferredInputs.end())
        {
            (*deferred)->inputChanges[name] = value;
            return;
        }
    }
    {
        Mutex::AutoLock lock(m_InitializationLock);
        if (std::find(m_InitializationQueue.begin(), m_InitializationQueue.end(), material) != m_InitializationQueue.end())
        {
            material->SetInputValue(name, value);
            return;
        }
    }
    ProceduralWorkRecord* record = new ProceduralWorkRecord();
    record->material = material;
    record->inputChanges[name] = value;
    Mutex::AutoLock lock(m_DeferredLock);
    m_DeferredInputs.push_back(record);
}

void ProceduralMaterialSystem::RequestGeneration(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralBroken))
        return;
    if (material->GetGeneratorHandle() != nullptr)
    {
        {
            Mutex::AutoLock lock(m_QueueLock);
            if (!m_GenerationQueue.empty() && FindRecordOf(m_GenerationQueue, material) != m_GenerationQueue.end())
                return;
        }
        {
            Mutex::AutoLock deferredLock(m_DeferredLock);
            const auto deferred = FindRecordOf(m_DeferredInputs, material);
            if (deferred != m_DeferredInputs.end())
            {
                Mutex::AutoLock queueLock(m_QueueLock);
                m_GenerationQueue.push_back(*deferred);
                m_DeferredInputs.erase(deferred);
                return;
            }
        }
        ProceduralWorkRecord* record = new ProceduralWorkRecord();
        record->material = material;
        Mutex::AutoLock lock(m_QueueLock);
        m_GenerationQueue.push_back(record);
        return;
    }
    const int32_t behavior = material->GetLoadingBehavior();
    if (IsPlaying() && (behavior == kProceduralDoNothing || behavior == kProceduralDoNothingAndCache))
        material->SetFlag(kProceduralGenerateWhilePlaying);
    QueueForInitialization(material);
}

void ProceduralMaterialSystem::QueueForInitialization(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralBroken) || material->GetGeneratorHandle() != nullptr)
        return;
    {
        Mutex::AutoLock lock(m_DeferredLock);
        const auto deferred = FindRecordOf(m_DeferredInputs, material);
        if (deferred != m_DeferredInputs.end())
        {
            ProceduralWorkRecord* record = *deferred;
            m_DeferredInputs.erase(deferred);
            for (const auto& change : record->inputChanges)
                material->SetInputValue(change.first, change.second);
            DeleteRecord(record);
        }
    }
    Mutex::AutoLock lock(m_InitializationLock);
    if (std::find(m_InitializationQueue.begin(), m_InitializationQueue.end(), material) == m_InitializationQueue.end())
        m_InitializationQueue.push_back(material);
}

void ProceduralMaterialSystem::RegisterAnimated(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralAnimated) &&
        std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(material);
}

void ProceduralMaterialSystem::RemoveMaterial(ProceduralMaterial* material)
{
    if (material->HasFlag(kProceduralRemoved))
        return;
    if (material->HasFlag(kProceduralAnimated))
    {
        Mutex::AutoLock lock(m_AnimatedLock);
        m_AnimatedMaterials.erase(std::remove(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material),
                                  m_AnimatedMaterials.end());
    }
    {
        Mutex::AutoLock animated(m_AnimatedLock);
        Mutex::AutoLock removal(m_RemovalLock);
        Mutex::AutoLock initialization(m_InitializationLock);
        m_InitializationQueue.erase(std::remove(m_InitializationQueue.begin(), m_InitializationQueue.end(), material),
                                    m_InitializationQueue.end());
    }
    {
        Mutex::AutoLock lock(m_QueueLock);
        for (auto it = m_GenerationQueue.begin(); it != m_GenerationQueue.end();)
            if ((*it)->material == material)
            {
                DeleteRecord(*it);
                it = m_GenerationQueue.erase(it);
            }
            else
                ++it;
    }
    // The worker may be generating with a generator this material shares.
    m_JobLock.Lock();
    while (m_CurrentJob && m_CurrentJob->material->GetPackedData() == material->GetPackedData())
    {
        m_JobLock.Unlock();
        Thread::Sleep(0.001);
        m_JobLock.Lock();
    }
    m_JobLock.Unlock();
    // Every finished result of the material goes, not only the first: a later integration
    // would otherwise reach a deleted material's textures.
    {
        Mutex::AutoLock lock(m_ResultLock);
        for (auto it = m_Results.begin(); it != m_Results.end();)
            if ((*it)->material == material)
            {
                DeleteRecord(*it);
                it = m_Results.erase(it);
            }
            else
                ++it;
    }
    {
        Mutex::AutoLock deferred(m_DeferredLock);
        for (auto it = m_DeferredInputs.begin(); it != m_DeferredInputs.end();)
            if ((*it)->material == material)
            {
                DeleteRecord(*it);
                it = m_DeferredInputs.erase(it);
            }
            else
                ++it;
    }
    if (m_ActiveMaterialGuard)
    {
        Mutex::AutoLock lock(*m_ActiveMaterialGuard);
        if (m_ActiveMaterial == material)
            m_ActiveMaterial = nullptr;
    }
    else if (m_ActiveMaterial == material)
        m_ActiveMaterial = nullptr;
    material->SetFlag(kProceduralRemoved);
}

void ProceduralMaterialSystem::RemoveTextureMaterial(ProceduralTexture* texture)
{
    if (ProceduralMaterial* material = texture->GetOwnerMaterial())
        RemoveMaterial(material);
}

void ProceduralMaterialSystem::SetActiveMaterial(ProceduralMaterial* material, Mutex* guard)
{
    m_ActiveMaterial = material;
    m_ActiveMaterialGuard = guard;
}

void ProceduralMaterialSystem::TakeMaterialsToInitialize(std::vector<ProceduralMaterial*>& materials)
{
    Mutex::AutoLock lock(m_InitializationLock);
    materials = m_InitializationQueue;
}

void ProceduralMaterialSystem::FinishInitialization(const std::vector<ProceduralMaterial*>& materials)
{
    Mutex::AutoLock lock(m_InitializationLock);
    for (ProceduralMaterial* material : materials)
        m_InitializationQueue.erase(std::remove(m_InitializationQueue.begin(), m_InitializationQueue.end(), material),
                                    m_InitializationQueue.end());
}

ProceduralWorkRecord* ProceduralMaterialSystem::BeginNextJob()
{
    Mutex::AutoLock queue(m_QueueLock);
    if (m_GenerationQueue.empty())
        return nullptr;
    Mutex::AutoLock job(m_JobLock);
    m_CurrentJob = m_GenerationQueue.front();
    m_GenerationQueue.erase(m_GenerationQueue.begin());
    return m_CurrentJob;
}

void ProceduralMaterialSystem::FinishCurrentJob()
{
    Mutex::AutoLock job(m_JobLock);
    if (!m_CurrentJob)
        return;
    if (m_CurrentJob->material->HasFlag(kProceduralRemoved))
        DeleteRecord(m_CurrentJob);
    else
    {
        Mutex::AutoLock result(m_ResultLock);
        m_Results.push_back(m_CurrentJob);
    }
    m_CurrentJob = nullptr;
}

bool ProceduralMaterialSystem::IsGeneratorInUse(const ProceduralMaterial* material)
{
    Mutex::AutoLock job(m_JobLock);
    return m_CurrentJob && material->GetPackedData() && m_CurrentJob->material->GetPackedData() == material->GetPackedData();
}

void ProceduralMaterialSystem::AddResult(ProceduralWorkRecord* record)
{
    Mutex::AutoLock lock(m_ResultLock);
    m_Results.push_back(record);
}

ProceduralWorkRecord* ProceduralMaterialSystem::FindQueuedRecord(const ProceduralMaterial* material)
{
    Mutex::AutoLock lock(m_QueueLock);
    const auto it = FindRecordOf(m_GenerationQueue, material);
    return it != m_GenerationQueue.end() ? *it : nullptr;
}

ProceduralWorkRecord* ProceduralMaterialSystem::FindDeferredRecord(const ProceduralMaterial* material)
{
    Mutex::AutoLock lock(m_DeferredLock);
    const auto it = FindRecordOf(m_DeferredInputs, material);
    return it != m_DeferredInputs.end() ? *it : nullptr;
}

size_t ProceduralMaterialSystem::GetInitializationQueueSize()
{
    Mutex::AutoLock lock(m_InitializationLock);
    return m_InitializationQueue.size();
}

size_t ProceduralMaterialSystem::GetDeferredInputCount()
{
    Mutex::AutoLock lock(m_DeferredLock);
    return m_DeferredInputs.size();
}

size_t ProceduralMaterialSystem::GetGenerationQueueSize()
{
    Mutex::AutoLock lock(m_QueueLock);
    return m_GenerationQueue.size();
}

size_t ProceduralMaterialSystem::GetResultCount()
{
    Mutex::AutoLock lock(m_ResultLock);
    return m_Results.size();
}

void ReloadAllProceduralMaterials(bool unload, bool upload)
{
    ProceduralMaterialSystem* system = GetProceduralMaterialSystem();
    std::vector<InstanceID> materials;
    FindLiveProceduralMaterials(materials);
    if (materials.empty())
        return;
    if (system)
        system->WaitForIdle(nullptr);
    for (InstanceID id : materials)
    {
        ProceduralMaterial* material = ResolveProceduralMaterial(id);
        if (!material)
            continue;
        bool reload = upload;
        if (unload)
            for (ProceduralTexture* texture : material->GetTextureObjects())
            {
                if (!texture)
                    continue;
                if (texture->GetUploadState() == kProceduralBakedUploaded ||
                    texture->GetUploadState() == kProceduralGeneratedUploaded)
                {
                    texture->ResetUploadParameters();
                    texture->UnloadFromGfxDevice();
                }
                else
                    reload = false;
            }
        if (!reload)
            continue;
        if (material->GetLoadingBehavior() != kProceduralBaked)
            material->RebuildTextures();
        else
            for (ProceduralTexture* texture : material->GetTextureObjects())
                if (texture)
                    texture->UploadToGfxDevice();
    }
    if (system)
        system->WaitForIdle(nullptr);
}
