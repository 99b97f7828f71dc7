#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Core/GameObjects/ActivationQueues.h"
#include <algorithm>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

namespace
{
ScriptExecutionOrderFunction gScriptExecutionOrder = nullptr;

bool IsQueueIndex(int index)
{
    return index >= 0 && index < LoadedObjectQueues::kQueueCount;
}

void SortByInstanceID(dynamic_array<LoadedObjectQueues::Entry>& queue)
{
    std::stable_sort(queue.begin(), queue.end(),
                     [](const LoadedObjectQueues::Entry& a, const LoadedObjectQueues::Entry& b) {
                         return a.instanceID < b.instanceID;
                     });
}
} // namespace

void SetScriptExecutionOrderFunction(ScriptExecutionOrderFunction function)
{
    gScriptExecutionOrder = function;
}

LoadedObjectQueues::LoadedObjectQueues(MemoryLabel label)
{
    Init(label);
}

void LoadedObjectQueues::Init(MemoryLabel label)
{
    for (dynamic_array<Entry>& queue : m_Queues)
        queue = dynamic_array<Entry>(label);
}

void LoadedObjectQueues::Reserve(size_t n)
{
    for (int q = 1; q < kQueueCount; ++q)
        m_Queues[q].reserve(n);
}

int LoadedObjectQueues::QueueOfClass(int classID)
{
    // One class-to-queue rule for the core's activation queues and these.
    return ActivationQueues::QueueOfClass(classID);
}

void LoadedObjectQueues::Add(Object& object)
{
    const int classID = object.GetClassID();
    m_Queues[QueueOfClass(classID)].push_back(Entry{&object, object.GetInstanceID(), classID});
}

void LoadedObjectQueues::RegisterInstanceIDs()
{
    LockObjectCreation();
    for (dynamic_array<Entry>& queue : m_Queues)
        for (Entry& entry : queue)
            Object::RegisterInstanceIDNoLock(entry.object);
    UnlockObjectCreation();
}

int LoadedObjectQueues::ExecutionOrderOf(InstanceID instanceID)
{
    if (gScriptExecutionOrder == nullptr)
        return 0;
    Object* object = Object::IDToPointer(instanceID);
    if (object == nullptr || !object->IsDerivedFrom(ClassID(MonoBehaviour)))
        return 0;
    return gScriptExecutionOrder(*object);
}

void LoadedObjectQueues::AwakeEntries(dynamic_array<Entry>& queue, AfterLoadMode loadMode)
{
    // Entries whose object is gone by now are skipped.
    for (size_t i = 0; i < queue.size(); ++i)
    {
        if (Object* object = PPtrToObject(queue[i].instanceID))
            object->AfterLoad(loadMode);
    }
}

void LoadedObjectQueues::AwakeAll(AfterLoadMode loadMode, bool checkConsistency)
{
    for (int q = 0; q < kQueueCount; ++q)
    {
        dynamic_array<Entry>& queue = m_Queues[q];
        if (q == kScriptQueue && queue.size() > 1)
        {
            struct Keyed
            {
                int order;
                Entry entry;
            };
            dynamic_array<Keyed> keyed(queue.get_label());
            keyed.reserve(queue.size());
            for (const Entry& entry : queue)
                keyed.push_back(Keyed{ExecutionOrderOf(entry.instanceID), entry});
            std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
                if (a.order != b.order)
                    return a.order < b.order;
                return a.entry.instanceID > b.entry.instanceID;
            });
            for (size_t i = 0; i < queue.size(); ++i)
                queue[i] = keyed[i].entry;
        }
        if (checkConsistency)
        {
            for (size_t i = 0; i < queue.size(); ++i)
            {
                if (Object* object = PPtrToObject(queue[i].instanceID))
                    object->CheckConsistency();
            }
        }
        AwakeEntries(queue, loadMode);
    }
}

void LoadedObjectQueues::AwakeAllSortedByInstanceID()
{
    for (dynamic_array<Entry>& queue : m_Queues)
    {
        SortByInstanceID(queue);
        AwakeEntries(queue, AfterLoadMode::LoadedFromFile);
    }
}

void LoadedObjectQueues::AwakeQueue(int queueIndex, AfterLoadMode loadMode)
{
    if (!IsQueueIndex(queueIndex))
        return;
    SortByInstanceID(m_Queues[queueIndex]);
    AwakeEntries(m_Queues[queueIndex], loadMode);
}

void LoadedObjectQueues::FreeQueue(int queueIndex)
{
    if (IsQueueIndex(queueIndex))
        m_Queues[queueIndex].clear();
}

void LoadedObjectQueues::FreeAll()
{
    for (dynamic_array<Entry>& queue : m_Queues)
        queue.clear();
}
