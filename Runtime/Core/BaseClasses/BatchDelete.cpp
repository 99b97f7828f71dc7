#include "Runtime/Core/BaseClasses/BatchDelete.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
constexpr uint32_t kStreamSize = 524288;

struct BatchDeleteWorker
{
    Thread thread;
    CommandStreamBuffer stream;
    // Batches submitted by the main thread and batches the worker has finished; waiting
    // for the two to meet is how callers know every committed object is freed.
    std::mutex progressMutex;
    std::condition_variable progressChanged;
    uint64_t submitted = 0;
    uint64_t finished = 0;
};

BatchDeleteWorker* gWorker = nullptr;

void FreeDetachedObject(Object* object)
{
    const MemoryLabel label = object->GetMemoryLabel();
    void* memory = dynamic_cast<void*>(object);
    object->~Object();
    FreeWithLabel(memory, label);
}

void* BatchDeleteLoop(void* userData)
{
    BatchDeleteWorker& worker = *static_cast<BatchDeleteWorker*>(userData);
    for (;;)
    {
        const uint32_t count = worker.stream.ReadValueType<uint32_t>();
        if (count == 0)
        {
            worker.stream.ReleaseRead();
            break;
        }
        Object* const* items = static_cast<Object* const*>(
            worker.stream.GetReadDataPointer(count * uint32_t(sizeof(Object*)), alignof(Object*)));
        for (uint32_t i = 0; i < count; ++i)
        {
            if (items[i] != nullptr)
                FreeDetachedObject(items[i]);
        }
        worker.stream.ReleaseRead();
        {
            std::lock_guard<std::mutex> lock(worker.progressMutex);
            ++worker.finished;
        }
        worker.progressChanged.notify_all();
    }
    return nullptr;
}
} // namespace

void StartBatchDeleteThread()
{
    if (gWorker != nullptr)
        return;
    gWorker = ORVEX_NEW(BatchDeleteWorker, kMemThread)();
    gWorker->stream.Create(CommandStreamBuffer::kModeThreaded, kStreamSize);
    gWorker->thread.SetName("BatchDeleteObjects");
    gWorker->thread.SetPriority(1);
    gWorker->thread.Run(&BatchDeleteLoop, gWorker);
}

void StopBatchDeleteThread()
{
    if (gWorker == nullptr)
        return;
    gWorker->stream.WriteValueType<uint32_t>(0);
    gWorker->stream.SubmitWrite();
    gWorker->thread.WaitForExit(false);
    gWorker->stream.Destroy();
    ORVEX_DELETE(gWorker, kMemThread);
    gWorker = nullptr;
}

bool IsBatchDeleteThreadRunning()
{
    return gWorker != nullptr;
}

void BeginDeletionBatch(DeletionBatch& batch, int count)
{
    batch.capacity = std::clamp(count, 1, DeletionBatch::kMaxCapacity);
    batch.count = 0;
    const uint32_t bytes = uint32_t(batch.capacity) * uint32_t(sizeof(Object*));
    if (gWorker != nullptr)
    {
        gWorker->stream.WriteValueType<uint32_t>(uint32_t(batch.capacity));
        batch.items = static_cast<Object**>(gWorker->stream.GetWriteDataPointer(bytes, alignof(Object*)));
    }
    else
    {
        batch.items = static_cast<Object**>(ORVEX_MALLOC(kMemTempAlloc, bytes));
    }
}

void QueueForDeletion(Object* object, DeletionBatch& batch)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        if (PersistentManagerInterface* persistentManager = GetPersistentManagerInterface())
            persistentManager->DetachObjectFromFile(object->GetInstanceID(), true);
    }
    if (batch.count == batch.capacity)
    {
        CommitDeletionBatch(batch);
        BeginDeletionBatch(batch, DeletionBatch::kMaxCapacity);
    }
    batch.items[batch.count++] = object;
}

void CommitDeletionBatch(DeletionBatch& batch)
{
    if (batch.items == nullptr)
        return;
    LockObjectCreation();
    for (int i = 0; i < batch.count; ++i)
        batch.items[i]->CleanupBeforeFree();
    std::fill(batch.items + batch.count, batch.items + batch.capacity, nullptr);
    UnlockObjectCreation();

    if (gWorker != nullptr)
    {
        {
            std::lock_guard<std::mutex> lock(gWorker->progressMutex);
            ++gWorker->submitted;
        }
        gWorker->stream.SubmitWrite();
    }
    else
    {
        for (int i = 0; i < batch.count; ++i)
            FreeDetachedObject(batch.items[i]);
        ORVEX_FREE(kMemTempAlloc, batch.items);
    }
    batch.items = nullptr;
    batch.count = 0;
    batch.capacity = 0;
}

void BatchDeleteObjectsByInstanceID(const InstanceID* instanceIDs, int count)
{
    for (int start = 0; start < count; start += DeletionBatch::kMaxCapacity)
    {
        const int chunk = std::min(DeletionBatch::kMaxCapacity, count - start);
        DeletionBatch batch;
        BeginDeletionBatch(batch, chunk);
        // Looked up and filled under the lock so no other thread deletes an object between
        // the lookup and its cleanup; an ID without a live object leaves a null slot.
        LockObjectCreation();
        int filled = 0;
        for (int i = 0; i < chunk; ++i)
        {
            Object* object = Object::IDToPointer(instanceIDs[start + i]);
            // A repeated ID must not queue its object twice (a double free on the worker).
            if (object != nullptr && std::find(batch.items, batch.items + filled, object) == batch.items + filled)
                batch.items[filled++] = object;
        }
        batch.count = filled;
        CommitDeletionBatch(batch);
        UnlockObjectCreation();
    }
}

void WaitForBatchDeletion()
{
    if (gWorker == nullptr)
        return;
    std::unique_lock<std::mutex> lock(gWorker->progressMutex);
    const uint64_t target = gWorker->submitted;
    gWorker->progressChanged.wait(lock, [&] { return gWorker->finished >= target; });
}
