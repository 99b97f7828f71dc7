#include "Platform/Posix/DispatchSemaphore.h"
#include <cerrno>
#include <new>
#include <semaphore.h>

struct DispatchSemaphoreObject
{
    sem_t semaphore;
};

bool DispatchSemaphoreCreate(DispatchSemaphore* slot)
{
    *slot = nullptr;
    DispatchSemaphoreObject* object = new (std::nothrow) DispatchSemaphoreObject;
    if (object == nullptr)
        return false;
    if (sem_init(&object->semaphore, 0, 0) != 0)
    {
        delete object;
        return false;
    }
    *slot = object;
    return true;
}

void DispatchSemaphoreWait(DispatchSemaphore* slot)
{
    if (*slot == nullptr)
        return;
    // A signal handler interrupting the wait is not a wake-up.
    while (sem_wait(&(*slot)->semaphore) != 0 && errno == EINTR)
    {
    }
}

void DispatchSemaphoreSignal(DispatchSemaphore* slot)
{
    if (*slot != nullptr)
        sem_post(&(*slot)->semaphore);
}

void DispatchSemaphoreRelease(DispatchSemaphore* slot)
{
    if (*slot == nullptr)
        return;
    sem_destroy(&(*slot)->semaphore);
    delete *slot;
    *slot = nullptr;
}

bool DispatchSemaphoreReset(DispatchSemaphore* slot)
{
    DispatchSemaphoreRelease(slot);
    return DispatchSemaphoreCreate(slot);
}
