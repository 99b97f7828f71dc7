#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Logging/LogAssert.h"

Semaphore::Semaphore() : m_Semaphore(nullptr)
{
    if (!DispatchSemaphoreCreate(&m_Semaphore))
        ErrorString("Failed to create a platform semaphore");
}

Semaphore::~Semaphore()
{
    DispatchSemaphoreRelease(&m_Semaphore);
}

void Semaphore::Signal()
{
    DispatchSemaphoreSignal(&m_Semaphore);
}

void Semaphore::WaitForSignal()
{
    DispatchSemaphoreWait(&m_Semaphore);
}
