#pragma once
// Instance IDs handed from the loading thread (one producer) to the main thread (one
// consumer) without a lock: a chain of power-of-two byte rings, the first of 4096 bytes;
// when the last ring fills up a new one as large as the whole queue is appended.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class InstanceIDQueue
{
public:
    InstanceIDQueue();
    ~InstanceIDQueue();
    InstanceIDQueue(const InstanceIDQueue&) = delete;
    InstanceIDQueue& operator=(const InstanceIDQueue&) = delete;

    // Producer.
    void Push(InstanceID instanceID);
    // Consumer: false when no whole ID is readable in the head ring.
    bool Pop(InstanceID& instanceID);
    bool IsEmpty() const { return m_Size.load(std::memory_order_acquire) == 0; }
    // Bytes queued.
    size_t GetSize() const { return m_Size.load(std::memory_order_acquire); }
    size_t GetCapacity() const;
    // Frees every ring; only when neither side is using the queue.
    void FreeAll();

private:
    struct Chunk;
    Chunk* NewChunk(size_t bytes);

    Chunk* m_Head = nullptr;
    Chunk* m_Tail = nullptr;
    std::atomic<size_t> m_Size{0};
    size_t m_Capacity = 0;
};
