#include "Runtime/Filters/Mesh/SharedMeshData.h"
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/HandleAllocator.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

SharedMeshData::SharedMeshData(MemoryLabel label)
    : m_IndexBuffer(kMemVertexData), m_BindPose(label), m_Skin(label), m_TwoBoneSkinCache(label),
      m_OneBoneSkinCache(label)
{
}

SharedMeshData::SharedMeshData(const SharedMeshData& source)
    : ThreadSharedObject(), m_VertexData(source.m_VertexData), m_IndexBuffer(source.m_IndexBuffer),
      m_BindPose(source.m_BindPose), m_Skin(source.m_Skin), m_TwoBoneSkinCache(source.m_TwoBoneSkinCache),
      m_OneBoneSkinCache(source.m_OneBoneSkinCache)
{
}

SharedMeshData::~SharedMeshData() = default;

SharedMeshData* SharedMeshData::Create(MemoryLabel label)
{
    return ORVEX_NEW(SharedMeshData, kMemVertexData)(label);
}

SharedMeshData* SharedMeshData::Clone(const SharedMeshData& source)
{
    void* memory = ORVEX_MALLOC_ALIGNED(kMemVertexData, sizeof(SharedMeshData), 16);
    try
    {
        return new (memory) SharedMeshData(source);
    }
    catch (...)
    {
        ORVEX_FREE(kMemVertexData, memory);
        throw;
    }
}

namespace
{
struct MeshIndexAllocatorHolder
{
    HandleAllocator* object = nullptr;
    MemoryLabel label = kMemResource;
    int alignment = 16;
    char areaName[32] = {};
    char objectName[32] = {};
};

MeshIndexAllocatorHolder gMeshIndexAllocator;

void CreateMeshIndexAllocator(void*)
{
    if (gMeshIndexAllocator.object == nullptr)
        gMeshIndexAllocator.object = new (ORVEX_MALLOC_ALIGNED(gMeshIndexAllocator.label, sizeof(HandleAllocator),
                                                               size_t(gMeshIndexAllocator.alignment)))
            HandleAllocator(kMemDynamicArray);
}

void DestroyMeshIndexAllocator(void*)
{
    ORVEX_DELETE(gMeshIndexAllocator.object, gMeshIndexAllocator.label);
    gMeshIndexAllocator.object = nullptr;
}

const StaticInitCleanupRegistration gMeshIndexAllocatorRegistration(CreateMeshIndexAllocator,
                                                                    DestroyMeshIndexAllocator, 0);
} // namespace

HandleAllocator* GetMeshIndexAllocator()
{
    return gMeshIndexAllocator.object;
}
