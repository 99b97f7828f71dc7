#pragma once
// Counting semaphores kept in handle slots (one pointer, null when none), over POSIX semaphores.

struct DispatchSemaphoreObject;
typedef DispatchSemaphoreObject* DispatchSemaphore;

// Creates a semaphore with count 0 in the slot; true on success (the slot stays null otherwise).
bool DispatchSemaphoreCreate(DispatchSemaphore* slot);
// Waits without a time limit; an empty slot returns at once.
void DispatchSemaphoreWait(DispatchSemaphore* slot);
void DispatchSemaphoreSignal(DispatchSemaphore* slot);
// Releases the semaphore and clears the slot; an empty slot is left as it is.
void DispatchSemaphoreRelease(DispatchSemaphore* slot);
// Releases the slot's semaphore and puts a new one with count 0 in it, so pending signals are
// dropped; true on success.
bool DispatchSemaphoreReset(DispatchSemaphore* slot);
