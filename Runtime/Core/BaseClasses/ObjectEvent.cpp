#include "Runtime/Core/BaseClasses/ObjectEvent.h"
#include "Runtime/Core/BaseClasses/MainThreadEdit.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/StaticPool.h"
#include "Runtime/Core/Containers/MemoryPool.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
constinit StaticPool gObjectEventPool(kMemPoolAlloc, sizeof(ObjectEvent), 4096);

struct ObjectEventPoolDeclaration
{
    ObjectEventPoolDeclaration()
    {
        StaticPool::Init(&gObjectEventPool, "BaseObject", "EventManager", StaticPool::kCreateOnStartup, 0);
    }
} gObjectEventPoolDeclaration;

// The pool takes no lock of its own, and objects may be destroyed (their entries returned)
// on another thread than the one adding events to other objects.
Mutex& GetObjectEventPoolLock()
{
    static Mutex lock;
    return lock;
}

ObjectEvent* AllocateObjectEvent()
{
    Mutex::AutoLock lock(GetObjectEventPoolLock());
    MemoryPool* pool = gObjectEventPool.Get();
    return pool != nullptr ? static_cast<ObjectEvent*>(pool->Allocate()) : nullptr;
}

void FreeObjectEvents(ObjectEvent* first)
{
    Mutex::AutoLock lock(GetObjectEventPoolLock());
    MemoryPool* pool = gObjectEventPool.Get();
    while (first != nullptr)
    {
        ObjectEvent* next = first->next;
        if (pool != nullptr)
            pool->Deallocate(first);
        first = next;
    }
}
} // namespace

void Object::AddEvent(ObjectEventCallback callback, void* userData)
{
    if (!CheckMainThreadEdit("The event list", *this))
        return;
    ObjectEvent* entry = AllocateObjectEvent();
    if (entry == nullptr)
    {
        ErrorString("Object event could not be added: the event pool is not available");
        return;
    }
    entry->userData = userData;
    entry->callback = callback;
    entry->next = m_EventList;
    m_EventList = entry;
}

void Object::RemoveEvent(ObjectEventCallback callback, void* userData)
{
    if (!CheckMainThreadEdit("The event list", *this))
        return;
    for (ObjectEvent** link = &m_EventList; *link != nullptr; link = &(*link)->next)
    {
        ObjectEvent* entry = *link;
        if (entry->callback == callback && entry->userData == userData)
        {
            *link = entry->next;
            entry->next = nullptr;
            FreeObjectEvents(entry);
            return;
        }
    }
}

bool Object::HasEvent(ObjectEventCallback callback, void* userData) const
{
    for (const ObjectEvent* entry = m_EventList; entry != nullptr; entry = entry->next)
    {
        if (entry->callback == callback && entry->userData == userData)
            return true;
    }
    return false;
}

void Object::InvokeEvent(ObjectEventKind kind)
{
    for (ObjectEvent* entry = m_EventList; entry != nullptr;)
    {
        ObjectEvent* next = entry->next;
        entry->callback(entry->userData, this, kind);
        entry = next;
    }
}

// The list is taken off the object before the walk: a callback that adds or removes events
// of this object works on a fresh list, so the walk never meets an entry freed under it,
// and what the callbacks added is freed with the rest afterwards.
void Object::InvokeDestroyEventAndFreeEvents()
{
    ObjectEvent* walked = m_EventList;
    m_EventList = nullptr;
    for (ObjectEvent* entry = walked; entry != nullptr;)
    {
        ObjectEvent* next = entry->next;
        entry->callback(entry->userData, this, kObjectEventWillDestroy);
        entry = next;
    }
    FreeObjectEvents(walked);
    FreeObjectEvents(m_EventList);
    m_EventList = nullptr;
}
