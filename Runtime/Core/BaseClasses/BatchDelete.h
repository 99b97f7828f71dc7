#pragma once
// Deleting many objects in two steps: the main thread takes each object out of the object
// model under the object lock, and the "BatchDeleteObjects" worker runs the destructors and
// frees the memory later, off the main thread.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class Object;

struct DeletionBatch
{
    static constexpr int kMaxCapacity = 256;
    int capacity = 0;
    int count = 0;
    // Slots inside the worker's command stream (or the local fallback buffer).
    Object** items = nullptr;
};

// Engine initialisation / shutdown. Without the worker, committed batches are deleted at
// once on the calling thread.
void StartBatchDeleteThread();
void StopBatchDeleteThread();
bool IsBatchDeleteThreadRunning();

void BeginDeletionBatch(DeletionBatch& batch, int count);
// A persistent object is first detached from its file so it is not loaded again; a full
// batch is committed and a new one of 256 begun.
void QueueForDeletion(Object* object, DeletionBatch& batch);
void CommitDeletionBatch(DeletionBatch& batch);

// Unloads the live objects among the IDs; persistent ones keep their file identity.
void BatchDeleteObjectsByInstanceID(const InstanceID* instanceIDs, int count);

// Blocks until the worker has freed everything committed so far (tests, shutdown paths).
void WaitForBatchDeletion();
