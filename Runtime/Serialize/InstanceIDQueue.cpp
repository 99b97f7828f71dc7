#include "Runtime/Serialize/InstanceIDQueue.h"
#include <cstring>
#include <new>
#include "Runtime/Core/Allocator/Memory.h"

// Positions count bytes from the ring's creation; the slot is position & (size - 1). IDs are
// 4 bytes and rings at least 4096, so an ID never straddles the end of a ring.
struct InstanceIDQueue::Chunk
{
    std::atomic<size_t> readPosition{0};
    std::atomic<size_t> writePosition{0};
    // Set by the producer once it writes no more to this ring.
    std::atomic<Chunk*> next{nullptr};
    size_t size = 0;

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this + 1); }
};

InstanceIDQueue::InstanceIDQueue() {}

InstanceIDQueue::~InstanceIDQueue()
{
    FreeAll();
}

InstanceIDQueue::Chunk* InstanceIDQueue::NewChunk(size_t bytes)
{
    void* memory = ORVEX_MALLOC(kMemSerialization, sizeof(Chunk) + bytes);
    if (memory == nullptr)
        return nullptr;
    Chunk* chunk = new (memory) Chunk();
    chunk->size = bytes;
    return chunk;
}

void InstanceIDQueue::FreeChunk(Chunk* chunk)
{
    chunk->~Chunk();
    ORVEX_FREE(kMemSerialization, chunk);
}

bool InstanceIDQueue::AppendChunk()
{
    const size_t capacity = m_Capacity.load(std::memory_order_relaxed);
    Chunk* chunk = NewChunk(capacity);
    if (chunk == nullptr)
        return false;
    m_Capacity.store(capacity + chunk->size, std::memory_order_release);
    // Everything written to the old ring is visible before the consumer may free it.
    m_Tail->next.store(chunk, std::memory_order_seq_cst);
    m_Tail = chunk;
    return true;
}

bool InstanceIDQueue::Push(InstanceID instanceID)
{
    if (m_Tail == nullptr)
    {
        Chunk* first = NewChunk(kFirstChunkBytes);
        if (first == nullptr)
            return false;
        m_Capacity.store(first->size, std::memory_order_release);
        m_Tail = first;
        m_Head.store(first, std::memory_order_seq_cst);
    }
    Chunk* tail = m_Tail;
    size_t write = tail->writePosition.load(std::memory_order_relaxed);
    // Full only when appending failed after the last push; try again now.
    if (write - tail->readPosition.load(std::memory_order_acquire) == tail->size)
    {
        if (!AppendChunk())
            return false;
        tail = m_Tail;
        write = 0;
    }
    std::memcpy(tail->Bytes() + (write & (tail->size - 1)), &instanceID, sizeof(instanceID));
    m_Size.fetch_add(sizeof(instanceID), std::memory_order_seq_cst);
    tail->writePosition.store(write + sizeof(instanceID), std::memory_order_seq_cst);
    if (write + sizeof(instanceID) - tail->readPosition.load(std::memory_order_acquire) == tail->size)
    {
        // A failure leaves the full ring last; the next push retries.
        AppendChunk();
    }
    return true;
}

bool InstanceIDQueue::Pop(InstanceID& instanceID)
{
    Chunk* head = m_Head.load(std::memory_order_acquire);
    while (head != nullptr)
    {
        const size_t read = head->readPosition.load(std::memory_order_relaxed);
        if (head->writePosition.load(std::memory_order_acquire) - read >= sizeof(instanceID))
        {
            std::memcpy(&instanceID, head->Bytes() + (read & (head->size - 1)), sizeof(instanceID));
            head->readPosition.store(read + sizeof(instanceID), std::memory_order_seq_cst);
            m_Size.fetch_sub(sizeof(instanceID), std::memory_order_seq_cst);
            // A ring drained for good goes at once, so the head is the ring that holds data.
            Chunk* next = head->next.load(std::memory_order_acquire);
            if (next != nullptr && head->writePosition.load(std::memory_order_acquire) == read + sizeof(instanceID))
            {
                m_Head.store(next, std::memory_order_release);
                FreeChunk(head);
            }
            return true;
        }
        Chunk* next = head->next.load(std::memory_order_acquire);
        if (next == nullptr)
            return false;
        // The producer wrote its last ID to this ring before it linked the next one.
        if (head->writePosition.load(std::memory_order_acquire) != read)
            continue;
        m_Head.store(next, std::memory_order_release);
        FreeChunk(head);
        head = next;
    }
    return false;
}

void InstanceIDQueue::FreeAll()
{
    Chunk* chunk = m_Head.load(std::memory_order_acquire);
    while (chunk != nullptr)
    {
        Chunk* next = chunk->next.load(std::memory_order_acquire);
        FreeChunk(chunk);
        chunk = next;
    }
    m_Head.store(nullptr, std::memory_order_release);
    m_Tail = nullptr;
    m_Size.store(0, std::memory_order_seq_cst);
    m_Capacity.store(0, std::memory_order_release);
}
