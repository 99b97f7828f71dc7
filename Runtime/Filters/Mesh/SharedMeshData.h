#pragma once
// What the render thread reads of a mesh: vertex data, index bytes, bind poses, skin and the
// skinning caches, reference counted so the device can hold one version while the main
// thread builds the next. Nobody changes it while another holder keeps it.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/Filters/Mesh/MeshStoredRecords.h"
#include "Runtime/Filters/Mesh/StoredByteArray.h"
#include "Runtime/Filters/Mesh/VertexData.h"

class HandleAllocator;

struct alignas(16) TwoBoneSkinEntry
{
    uint8_t bytes[16];
};

class SharedMeshData : public ThreadSharedObject
{
public:
    explicit SharedMeshData(MemoryLabel label);
    // A copy with count 1; each array keeps its source's label.
    explicit SharedMeshData(const SharedMeshData& source);
    ~SharedMeshData() override;

    // A new object under VertexData; the reference the caller gets is the only one.
    static SharedMeshData* Create(MemoryLabel label);
    static SharedMeshData* Clone(const SharedMeshData& source);

    VertexData m_VertexData;
    StoredByteArray m_IndexBuffer;
    dynamic_array<Matrix4x4f> m_BindPose;
    dynamic_array<BoneInfluence> m_Skin;
    dynamic_array<TwoBoneSkinEntry> m_TwoBoneSkinCache;
    dynamic_array<uint32_t> m_OneBoneSkinCache;

    uint16_t* GetIndices() { return reinterpret_cast<uint16_t*>(m_IndexBuffer.data()); }
    const uint16_t* GetIndices() const { return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data()); }
    uint32_t GetIndexCount() const { return uint32_t(m_IndexBuffer.size() / 2); }
};

// The process-wide source of mesh indices (never 0); null before the static initialisations.
HandleAllocator* GetMeshIndexAllocator();
