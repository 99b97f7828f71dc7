#include "Runtime/Core/GameObjects/ActivationQueues.h"
#include <algorithm>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

ActivationQueues::ActivationQueues(MemoryLabel label)
    : m_Queues{dynamic_array<Entry>(label), dynamic_array<Entry>(label), dynamic_array<Entry>(label),
               dynamic_array<Entry>(label), dynamic_array<Entry>(label), dynamic_array<Entry>(label),
               dynamic_array<Entry>(label), dynamic_array<Entry>(label), dynamic_array<Entry>(label)}
{
}

int ActivationQueues::QueueOfClass(int classID)
{
    if (classID == ClassID(Animator))
        return 6;
    if (classID == ClassID(MonoBehaviour))
        return 8;
    // No class of this ID is registered in the player: the queue stays empty.
    if (classID == 156)
        return 7;
    if (classID == ClassID(Rigidbody2D) || classID == ClassID(Rigidbody))
        return 2;
    if (IsDerivedFromClassID(classID, ClassID(Collider2D)))
        return 3;
    if (classID == ClassID(GameObject))
        return 5;
    if (classID == ClassID(Canvas))
        return 4;
    if (IsDerivedFromClassID(classID, ClassID(Component)))
        return 5;
    if (IsDerivedFromClassID(classID, ClassID(GameManager)))
        return 0;
    return 1;
}

void ActivationQueues::Add(Object& object)
{
    const int classID = object.GetClassID();
    m_Queues[QueueOfClass(classID)].push_back(Entry{&object, object.GetInstanceID(), classID});
}

void ActivationQueues::AwakeAll(AfterLoadMode loadMode, bool checkConsistency)
{
    for (int q = 0; q < kQueueCount; ++q)
    {
        dynamic_array<Entry>& queue = m_Queues[q];
        if (q == 8)
            std::stable_sort(queue.begin(), queue.end(),
                             [](const Entry& a, const Entry& b) { return a.instanceID > b.instanceID; });
        if (checkConsistency)
        {
            for (size_t i = 0; i < queue.size(); ++i)
            {
                if (Object* object = Object::IDToPointer(queue[i].instanceID))
                    object->CheckConsistency();
            }
        }
        for (size_t i = 0; i < queue.size(); ++i)
        {
            if (Object* object = Object::IDToPointer(queue[i].instanceID))
                object->AfterLoad(loadMode);
        }
    }
}
