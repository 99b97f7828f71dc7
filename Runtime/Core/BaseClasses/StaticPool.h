#pragma once
// A process-wide MemoryPool declared as a static record and created through the static
// init/cleanup registry.
#include "Runtime/Core/Allocator/MemoryLabels.h"

class MemoryPool;

class StaticPool
{
public:
    enum
    {
        kNameSize = 32,
        kAlignment = 16,
    };

    enum CreationMode
    {
        // Created at once by Init.
        kCreateNow = 0,
        // Created by the registry's init pass when it does not exist yet.
        kCreateOnStartup = 1,
    };

    constexpr StaticPool(MemoryLabel label, int blockSize, int bubbleSize)
        : m_Pool(nullptr), m_AreaName(), m_ObjectName(), m_Label(label), m_Alignment(kAlignment),
          m_Mode(kCreateNow), m_BlockSize(blockSize), m_BubbleSize(bubbleSize)
    {
    }
    StaticPool(const StaticPool&) = delete;
    StaticPool& operator=(const StaticPool&) = delete;

    // Names are cut to 31 characters; null gives "". Either mode registers the cleanup
    // that destroys the pool.
    static void Init(StaticPool* pool, const char* areaName, const char* objectName, CreationMode mode,
                     int order);
    static void Create(StaticPool* pool);
    static void CreateIfMissing(void* pool);
    static void Destroy(void* pool);

    // Null until created and after destruction.
    MemoryPool* Get() const { return m_Pool; }
    const char* GetAreaName() const { return m_AreaName; }
    const char* GetObjectName() const { return m_ObjectName; }
    MemoryLabel GetLabel() const { return m_Label; }
    int GetAlignment() const { return m_Alignment; }
    CreationMode GetMode() const { return m_Mode; }

private:
    MemoryPool* m_Pool;
    char m_AreaName[kNameSize];
    char m_ObjectName[kNameSize];
    MemoryLabel m_Label;
    int m_Alignment;
    CreationMode m_Mode;
    int m_BlockSize;
    int m_BubbleSize;
};
