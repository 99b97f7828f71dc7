#pragma once
// Instance IDs handed from the loading thread (one producer) to the main thread (one
// consumer) without a lock: a chain of power-of-two byte rings, the first of 4096 bytes;
// when the last ring is full after a push a new one as large as the queue's capacity so far
// is appended, so the capacity doubles. A drained ring is freed once another follows it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class InstanceIDQueue
{
public:
    enum { kFirstChunkBytes = 4096 };

    InstanceIDQueue();
    ~InstanceIDQueue();
    InstanceIDQueue(const InstanceIDQueue&) = delete;
    InstanceIDQueue& operator=(const InstanceIDQueue&) = delete;

    // Producer. False (the allocator reports it) when no ring could be made for the ID.
    bool Push(InstanceID instanceID);
    // Consumer: false when no whole ID is readable in the head ring.
    bool Pop(InstanceID& instanceID);
    bool IsEmpty() const { return m_Size.load(std::memory_order_seq_cst) == 0; }
    // Bytes queued. Counted before an ID is readable and after it is taken, so it never
    // understates what is readable.
    size_t GetSize() const { return m_Size.load(std::memory_order_seq_cst); }
    // Bytes of all rings appended since the queue was created or last freed.
    size_t GetCapacity() const { return m_Capacity.load(std::memory_order_acquire); }
    // Frees every ring; only when neither side is using the queue. The next push starts
    // again with a first ring.
    void FreeAll();

private:
    struct Chunk;
    static Chunk* NewChunk(size_t bytes);
    static void FreeChunk(Chunk* chunk);
    // Producer: appends a ring as large as the capacity so far.
    bool AppendChunk();

    // Written by the consumer, and by the producer only while the queue has no ring.
    std::atomic<Chunk*> m_Head{nullptr};
    // Producer only.
    Chunk* m_Tail = nullptr;
    std::atomic<size_t> m_Size{0};
    std::atomic<size_t> m_Capacity{0};
};
