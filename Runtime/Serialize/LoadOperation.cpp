#include "Runtime/Serialize/LoadOperation.h"
#include <cstring>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Utilities/TickConversion.h"
#include "Platform/Posix/TickClock.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
// Reading moves the progress up to this share; the rest is integration.
constexpr float kReadingWeight = 0.9f;
}

LoadOperationServices& GetLoadOperationServices()
{
    static LoadOperationServices services;
    return services;
}

LoadOperation::LoadOperation(const InstanceID* instanceIDs, int count) : m_InstanceIDs(kMemSerialization)
{
    if (instanceIDs != nullptr && count > 0 && m_InstanceIDs.resize_uninitialized(size_t(count)))
        std::memcpy(m_InstanceIDs.data(), instanceIDs, size_t(count) * sizeof(InstanceID));
}

LoadOperation::~LoadOperation() {}

bool LoadOperation::NeedsEarlyIntegration(int classID)
{
    return IsDerivedFromClassID(classID, ClassID(AnimationClip)) || IsDerivedFromClassID(classID, ClassID(Texture)) ||
           IsDerivedFromClassID(classID, ClassID(Mesh));
}

bool LoadOperation::NeedsEarlySceneIntegration(int classID)
{
    return IsDerivedFromClassID(classID, ClassID(Material)) || IsDerivedFromClassID(classID, ClassID(Sprite)) ||
           NeedsEarlyIntegration(classID);
}

void LoadOperation::QueueIfEarly(Object& object, void* idQueue)
{
    if (NeedsEarlyIntegration(object.GetClassID()))
        static_cast<InstanceIDQueue*>(idQueue)->Push(object.GetInstanceID());
}

void LoadOperation::BeginProceduralLoad()
{
    if (GetLoadOperationServices().beginProceduralLoad != nullptr)
        GetLoadOperationServices().beginProceduralLoad();
}

void LoadOperation::RunOnLoadingThread()
{
    BeginProceduralLoad();
    LoadProgress progress;
    progress.progress = &m_Progress;
    progress.weight = kReadingWeight;
    progress.total = float(m_InstanceIDs.size());
    progress.done = 0.0f;
    progress.callback = &LoadOperation::QueueIfEarly;
    progress.userData = &m_IDQueue;

    if (PersistentManager* manager = GetPersistentManager())
    {
        manager->Lock();
        manager->LoadObjectsOfList(m_InstanceIDs.data(), int(m_InstanceIDs.size()), &progress);
        manager->CopyQueuedIDs(m_IDQueue);
        manager->Unlock();
    }
    m_InstanceIDs.clear();
    m_Progress.store(1.0f);
}

bool LoadOperation::IntegrateSome(int budgetMilliseconds)
{
    PersistentManager* manager = GetPersistentManager();
    if (!m_IDQueue.IsEmpty() && manager != nullptr)
    {
        // Never wait on the loading thread unless everything is asked for: a busy lock
        // only postpones the work.
        const bool all = budgetMilliseconds == kIntegrateAll;
        const auto lock = [&] {
            if (!all)
                return manager->TryLockActivationQueue();
            manager->LockActivationQueue();
            return true;
        };
        if (!lock())
            return false;
        const uint64_t start = TickClockNow();
        for (;;)
        {
            const uint64_t elapsedMilliseconds = TicksToNanoseconds(TickClockNow() - start) / 1000000u;
            if (!all && int64_t(elapsedMilliseconds) >= int64_t(budgetMilliseconds))
                break;
            InstanceID instanceID = 0;
            if (!m_IDQueue.Pop(instanceID))
                break;
            manager->IntegrateQueuedObject(instanceID);
            if (!lock())
                return false;
        }
        manager->UnlockActivationQueue();
        return false;
    }
    // Done only once the procedural textures this load started are generated.
    if (GetLoadOperationServices().proceduralQueuesIdle != nullptr)
        return GetLoadOperationServices().proceduralQueuesIdle();
    return true;
}

void LoadOperation::Finish()
{
    if (GetLoadOperationServices().uploadQueuedTextures != nullptr)
        GetLoadOperationServices().uploadQueuedTextures();
    m_IDQueue.FreeAll();
}
