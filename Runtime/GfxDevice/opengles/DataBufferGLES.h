#pragma once
// GL buffer objects and the process-wide pool that recycles them by size and usage, so a
// buffer the GPU may still read is never overwritten in place.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class BufferManagerGLES;

// Pool usages: 3 and 4 are the index usages, 6 the uniform-buffer skinning usage.
enum
{
    kDataBufferUsageCount = 9,
};

class DataBufferGLES
{
public:
    DataBufferGLES(BufferManagerGLES& manager, int size, int usage);
    ~DataBufferGLES();
    DataBufferGLES(const DataBufferGLES&) = delete;
    DataBufferGLES& operator=(const DataBufferGLES&) = delete;

    void RecreateStorage(int size, const void* data);
    void EnsureSize(int size);
    void Upload(int offset, int size, const void* data);
    void* Map(int offset, int size, uint32_t accessFlags);
    void FlushMappedRange(int offset, int size);
    void Unmap();
    void CopySubData(const DataBufferGLES& source, int sourceOffset, int destOffset, int size);
    void RecordUpdate();
    void RecordRender();

    uint32_t GetBuffer() const { return m_Buffer; }
    int GetCapacity() const { return m_Capacity; }
    int GetUsage() const { return m_Usage; }
    uint32_t GetGLUsage() const { return m_GLUsage; }
    bool IsInUse() const;
    uint32_t GetLastRenderFrame() const { return m_LastRender; }
    bool HasStorage() const { return m_StorageAllocated; }

private:
    BufferManagerGLES& m_Manager;
    uint32_t m_Buffer = 0;
    int32_t m_Capacity;
    int32_t m_Usage;
    uint32_t m_GLUsage;
    bool m_StorageAllocated = false;
    bool m_ReadOnlyMapping = false;
    bool m_EverRendered = false;
    uint32_t m_LastAllocation = 0;
    uint32_t m_LastUpdate = 0;
    uint32_t m_LastRender = 0;
};

class BufferManagerGLES
{
public:
    BufferManagerGLES() {}
    ~BufferManagerGLES();
    BufferManagerGLES(const BufferManagerGLES&) = delete;
    BufferManagerGLES& operator=(const BufferManagerGLES&) = delete;

    DataBufferGLES* Acquire(int size, int usage);
    void Release(DataBufferGLES* buffer);
    void AdvanceFrame();
    void Clear();

    uint32_t GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    size_t GetFreeCount(int usage) const { return m_Free[usage].size(); }

private:
    void Prune();

    uint32_t m_Frame = 0;
    std::vector<DataBufferGLES*> m_Pending;
    std::multimap<int, DataBufferGLES*> m_Free[kDataBufferUsageCount];
};

BufferManagerGLES& GetBufferManagerGLES();
