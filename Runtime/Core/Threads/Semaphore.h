#pragma once
// A small object holding one platform counting semaphore, created with count 0.
#include "Platform/Posix/DispatchSemaphore.h"

class Semaphore
{
public:
    Semaphore();
    // Releases the platform semaphore.
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal();
    // Waits without a time limit until a signal is pending and takes it.
    void WaitForSignal();

private:
    DispatchSemaphore m_Semaphore;
};
