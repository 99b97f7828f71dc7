#include "Runtime/Core/BaseClasses/StaticPool.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/MemoryPool.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include <cstring>

namespace
{
void CopyName(char (&target)[StaticPool::kNameSize], const char* source)
{
    size_t length = source != nullptr ? std::strlen(source) : 0;
    if (length > StaticPool::kNameSize - 1)
        length = StaticPool::kNameSize - 1;
    if (length != 0)
        std::memcpy(target, source, length);
    target[length] = '\0';
}
} // namespace

void StaticPool::Init(StaticPool* pool, const char* areaName, const char* objectName, CreationMode mode,
                      int order)
{
    CopyName(pool->m_AreaName, areaName);
    CopyName(pool->m_ObjectName, objectName);
    pool->m_Mode = mode;
    if (mode == kCreateNow)
        Create(pool);
    RegisterStaticInitCleanup(mode == kCreateOnStartup ? &CreateIfMissing : nullptr, &Destroy, order, pool);
}

void StaticPool::Create(StaticPool* pool)
{
    pool->m_Pool = ORVEX_NEW(MemoryPool, pool->m_Label)(false, pool->m_ObjectName, pool->m_BlockSize,
                                                        pool->m_BubbleSize, pool->m_Label, pool->m_Alignment);
}

void StaticPool::CreateIfMissing(void* userData)
{
    StaticPool* pool = static_cast<StaticPool*>(userData);
    if (pool->m_Pool == nullptr)
        Create(pool);
}

void StaticPool::Destroy(void* userData)
{
    StaticPool* pool = static_cast<StaticPool*>(userData);
    MemoryPool* memoryPool = pool->m_Pool;
    pool->m_Pool = nullptr;
    ORVEX_DELETE(memoryPool, pool->m_Label);
}
