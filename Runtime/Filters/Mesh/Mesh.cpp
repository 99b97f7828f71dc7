#include "Runtime/Filters/Mesh/Mesh.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/HandleAllocator.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Graphics/TriangleStripConversion.h"
#include "Runtime/Serialize/TransferUtility.h"

namespace
{
enum
{
    kNotifyModified = 0,
    kNotifyBounds = 1,
    kNotifyDelete = 2,
};

AABB BoxOf(const Vector3f& minimum, const Vector3f& maximum)
{
    return AABB((minimum + maximum) * 0.5f, (maximum - minimum) * 0.5f);
}

uint32_t ReadIndex(const void* indices, uint32_t i, bool is16Bit)
{
    return is16Bit ? static_cast<const uint16_t*>(indices)[i] : static_cast<const uint32_t*>(indices)[i];
}
} // namespace

Mesh::Mesh(MemoryLabel label)
    : NamedObject(label), m_SharedData(SharedMeshData::Create(label)), m_SubMeshes(kMemGeometry), m_Shapes(label),
      m_BoneNameHashes(label), m_DerivedCache(label)
{
    m_SubMeshes.push_back(SubMesh());
}

Mesh::~Mesh()
{
    m_CollisionMesh.Release();
    ReleaseBuffers();
    ReleaseSkinBuffers();
    if (m_SharedData != nullptr)
        m_SharedData->Release(kMemVertexData);
    m_SharedData = nullptr;
    if (m_MeshIndex != 0 && GetMeshIndexAllocator() != nullptr)
        GetMeshIndexAllocator()->Free(m_MeshIndex);
    m_MeshIndex = 0;
}

void Mesh::Reset()
{
    Super::Reset();
}

void Mesh::DetachSharedData()
{
    if (m_SharedData->GetRefCount() == 1)
        return;
    SharedMeshData* copy = SharedMeshData::Clone(*m_SharedData);
    m_SharedData->Release(kMemVertexData);
    m_SharedData = copy;
}

SharedMeshData* Mesh::AcquireSharedData()
{
    m_SharedData->AddRef();
    return m_SharedData;
}

void Mesh::NotifyUsers(int kind)
{
    const MessageIdentifier& message =
        kind == kNotifyModified ? kDidModifyMesh : (kind == kNotifyBounds ? kDidModifyMeshBounds : kDidModifyMeshDelete);
    const MessageHandlers* handlers = GetMessageHandlers();
    m_Users.ForEach([&](MeshUserNode& node) {
        if (handlers == nullptr || node.user == nullptr)
            return;
        const int classID = node.user->GetClassIDVirtual();
        if (!handlers->WillHandle(node.user, classID, message.messageID))
            return;
        MessageData data;
        if (kind == kNotifyDelete)
            data.SetPointer(ClassID(Mesh), this);
        handlers->Invoke(node.user, classID, message.messageID, &data);
    });
}

void Mesh::NotifyBoundsChanged()
{
    NotifyUsers(kNotifyBounds);
    m_OneFrameUsers.ForEach([](MeshOneFrameUser& user) { user.OnMeshBoundsChanged(); });
}

void Mesh::CleanupBeforeDelete()
{
    NotifyUsers(kNotifyDelete);
    m_Users.UnlinkAll();
    m_OneFrameUsers.ForEach([](MeshOneFrameUser& user) { user.OnMeshDeleted(); });
    m_OneFrameUsers.UnlinkAll();
    m_CollisionMesh.Release();
    ReleaseBuffers();
    ReleaseSkinBuffers();
    m_VertexDataDirty = true;
    m_IndexDataDirty = true;
    // The object stays usable until it is freed: it keeps an empty data object of its own.
    m_SharedData->Release(kMemVertexData);
    m_SharedData = SharedMeshData::Create(kMemVertexData);
    if (m_MeshIndex != 0 && GetMeshIndexAllocator() != nullptr)
        GetMeshIndexAllocator()->Free(m_MeshIndex);
    m_MeshIndex = 0;
    Super::CleanupBeforeDelete();
}

void Mesh::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    ClearSkinCaches();
    ConvertUnsupportedChannelFormats();
    UploadBuffers();
    if (!m_IsReadable && m_SharedData->m_Skin.empty())
    {
        DetachSharedData();
        if (!m_KeepVertices)
            GetVertexData().Deallocate();
        if (!m_KeepIndices)
            m_SharedData->m_IndexBuffer.clear();
    }
    if (m_MeshIndex == 0 && GetMeshIndexAllocator() != nullptr)
        m_MeshIndex = GetMeshIndexAllocator()->AllocateIndex();
    // Collision meshes the usage flags ask for are cooked by the physics module when there is
    // one, unless the read already made them from baked bytes.
    if (mode == AfterLoadMode::LoadedFromFile && GetPhysicsInterface() != nullptr)
        m_CollisionMesh.PrepareAfterRead(*this, uint32_t(m_MeshUsageFlags));
}

void Mesh::CreateBakedCollisionMeshes(const dynamic_array<uint8_t>& convex, const dynamic_array<uint8_t>& triangle)
{
    IPhysics* physics = GetPhysicsInterface();
    if (physics == nullptr)
        return;
    if (!convex.empty())
        m_CollisionMesh.Adopt(physics->CreateKitMeshFromBytes(1, convex.data(), convex.size()), true);
    if (!triangle.empty())
        m_CollisionMesh.Adopt(physics->CreateKitMeshFromBytes(0, triangle.data(), triangle.size()), false);
}

const uint16_t* Mesh::GetSubMeshIndexPointer(int subMesh) const
{
    const dynamic_array<uint8_t>& bytes = GetIndexBuffer();
    if (subMesh < 0 || subMesh >= GetSubMeshCount() || bytes.empty() ||
        m_SubMeshes[size_t(subMesh)].firstByte >= bytes.size())
        return nullptr;
    return reinterpret_cast<const uint16_t*>(bytes.data() + m_SubMeshes[size_t(subMesh)].firstByte);
}

DrawBuffersRange Mesh::GetSubMeshForDrawing(int subMesh, int stripMode) const
{
    const SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    DrawBuffersRange range;
    range.topology = sub.topology;
    range.firstIndexByte = sub.firstByte;
    range.indexCount = sub.indexCount;
    range.baseVertex = sub.baseVertex;
    range.firstVertex = sub.firstVertex;
    range.vertexCount = sub.vertexCount;
    range.reserved = sub.instanceCount;
    if ((stripMode == 1 && sub.topology == kMeshTopologyTriangleStrip) ||
        (stripMode != 1 && sub.topology == kMeshTopologyQuads))
    {
        range.topology = kMeshTopologyTriangles;
        range.firstIndexByte = sub.triangulatedFirstByte;
        range.indexCount = sub.triangulatedIndexCount;
    }
    return range;
}

int Mesh::GetPrimitiveCount() const
{
    int total = 0;
    for (const SubMesh& sub : m_SubMeshes)
    {
        const int count = int(sub.indexCount);
        switch (sub.topology)
        {
        case kMeshTopologyTriangles: total += count / 3; break;
        case kMeshTopologyTriangleStrip: total += count - 2; break;
        case kMeshTopologyQuads: total += (count / 4) * 2; break;
        case kMeshTopologyLines: total += count / 2; break;
        case kMeshTopologyLineStrip: total += count - 1; break;
        case kMeshTopologyPoints: total += count; break;
        default: break;
        }
    }
    return total;
}

int Mesh::GetTriangles(int subMesh, dynamic_array<uint32_t>& triangles) const
{
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
        return 1;
    const SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    const uint32_t count = indices != nullptr ? sub.indexCount : 0;
    switch (sub.topology)
    {
    case kMeshTopologyTriangles:
        for (uint32_t i = 0; i < count; ++i)
            triangles.push_back(indices[i]);
        return 0;
    case kMeshTopologyTriangleStrip:
        if (count > 0)
            AppendStripAsTriangles32(indices, int(count), triangles);
        return 0;
    case kMeshTopologyQuads:
        for (uint32_t q = 0; q + 4 <= count; q += 4)
        {
            const uint32_t quad[6] = {indices[q], indices[q + 1], indices[q + 2],
                                      indices[q], indices[q + 2], indices[q + 3]};
            for (uint32_t v : quad)
                triangles.push_back(v);
        }
        return 0;
    default:
        return 2;
    }
}

void Mesh::GetAllTriangles(dynamic_array<uint32_t>& triangles) const
{
    triangles.clear();
    for (int i = 0; i < GetSubMeshCount(); ++i)
    {
        const int result = GetTriangles(i, triangles);
        if (result == 1)
            ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", this);
        else if (result == 2)
            ErrorStringObject("Failed getting triangles. Submesh topology is lines or points.", this);
    }
}

void Mesh::SetIndexData(int subMesh, uint32_t count, int topology)
{
    dynamic_array<uint8_t>& bytes = m_SharedData->m_IndexBuffer;
    SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    const uint32_t oldBytes = sub.indexCount * 2;
    const uint32_t newBytes = count * 2;
    const uint32_t start = std::min<uint32_t>(sub.firstByte, uint32_t(bytes.size()));
    const uint32_t oldEnd = std::min<uint32_t>(start + oldBytes, uint32_t(bytes.size()));
    if (newBytes > oldBytes)
    {
        const size_t grow = newBytes - (oldEnd - start);
        const size_t tail = bytes.size() - oldEnd;
        bytes.resize_uninitialized(bytes.size() + grow);
        std::memmove(bytes.data() + oldEnd + grow, bytes.data() + oldEnd, tail);
        std::memset(bytes.data() + oldEnd, 0, grow);
    }
    else if (newBytes < oldEnd - start)
        bytes.erase(bytes.begin() + start, bytes.begin() + start + (oldEnd - start - newBytes));
    sub.firstByte = start;
    sub.indexCount = count;
    sub.topology = topology;
    for (size_t i = size_t(subMesh) + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + 2 * m_SubMeshes[i - 1].indexCount;
}

bool Mesh::SetIndices(const void* indices, uint32_t count, int subMesh, int topology, uint32_t flags)
{
    DetachSharedData();
    const bool reserveOnly = (flags & kMeshIndicesReserveOnly) != 0;
    const bool is16Bit = (flags & kMeshIndices16Bit) != 0;
    if (indices == nullptr && count != 0 && !reserveOnly)
    {
        ErrorStringObject("failed setting triangles. triangles is NULL", this);
        return false;
    }
    if (subMesh < 0 || subMesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", this);
        return false;
    }
    if (topology == kMeshTopologyTriangles && count % 3 != 0)
    {
        ErrorStringObject("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                          this);
        return false;
    }
    if (!reserveOnly)
    {
        const uint32_t vertexCount = GetVertexCount();
        for (uint32_t i = 0; i < count; ++i)
        {
            if (ReadIndex(indices, i, is16Bit) >= vertexCount)
            {
                char message[200];
                std::snprintf(message, sizeof(message),
                              "Failed setting triangles. Some indices are referencing out of bounds vertices. "
                              "IndexCount: %u, VertexCount: %u",
                              count, vertexCount);
                ErrorStringObject(message, this);
                return false;
            }
        }
    }
    SetIndexData(subMesh, count, topology);
    if (!reserveOnly)
    {
        uint16_t* out = reinterpret_cast<uint16_t*>(m_SharedData->m_IndexBuffer.data() +
                                                    m_SubMeshes[size_t(subMesh)].firstByte);
        for (uint32_t i = 0; i < count; ++i)
            out[i] = uint16_t(ReadIndex(indices, i, is16Bit));
    }
    RecalculateSubMeshVertexRange(subMesh);
    if ((flags & kMeshIndicesNoBounds) == 0)
    {
        RecalculateSubMeshBounds(subMesh);
        NotifyBoundsChanged();
    }
    if ((flags & kMeshIndicesMarkCollisionStale) != 0)
        m_CollisionMeshStale = true;
    SetChannelsDirty(0, true);
    return true;
}

bool Mesh::SetIndicesFromScript(const int32_t* indices, uint32_t count, int subMesh, int topology)
{
    return SetIndices(indices, count, subMesh, topology, kMeshIndicesMarkCollisionStale);
}

void Mesh::SetSubMeshCount(int count, bool recomputeBounds)
{
    DetachSharedData();
    if (count < 0)
        return;
    dynamic_array<uint8_t>& bytes = m_SharedData->m_IndexBuffer;
    if (count == 0)
    {
        bytes.clear();
        m_SubMeshes.clear();
        return;
    }
    if (size_t(count) < m_SubMeshes.size())
    {
        bytes.resize_uninitialized(std::min<size_t>(bytes.size(), m_SubMeshes[size_t(count)].firstByte));
        m_SubMeshes.resize(size_t(count));
        return;
    }
    if (size_t(count) == m_SubMeshes.size())
        return;
    while (m_SubMeshes.size() < size_t(count))
    {
        SubMesh sub;
        sub.topology = kMeshTopologyTriangles;
        sub.firstByte = uint32_t(bytes.size());
        m_SubMeshes.push_back(sub);
    }
    if (recomputeBounds)
    {
        RecalculateBounds();
        NotifyBoundsChanged();
    }
}

void Mesh::ByteSwapIndices()
{
    dynamic_array<uint8_t>& bytes = m_SharedData->m_IndexBuffer;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

void Mesh::RecalculateBounds()
{
    const VertexData& vertices = GetVertexData();
    const VertexChannelPointer positions = GetChannelPointerChecked(kShaderChannelVertex, kChannelFormatFloat, 3);
    const uint32_t count = vertices.GetVertexCount();
    if (count == 0 || positions.pointer == nullptr)
        m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    else
    {
        MinMaxAABB box;
        const uint8_t* p = positions.pointer;
        for (uint32_t i = 0; i < count; ++i, p += positions.stride)
            box.Encapsulate(*reinterpret_cast<const Vector3f*>(p));
        for (const BlendShapeVertex& shapeVertex : m_Shapes.vertices)
        {
            if (shapeVertex.index >= count)
                continue;
            const Vector3f& base =
                *reinterpret_cast<const Vector3f*>(positions.pointer + size_t(shapeVertex.index) * positions.stride);
            box.Encapsulate(base + shapeVertex.vertex);
        }
        m_LocalAABB = BoxOf(box.m_Min, box.m_Max);
    }
    for (int i = 0; i < GetSubMeshCount(); ++i)
        RecalculateSubMeshBounds(i);
}

void Mesh::RecalculateBoundsAndNotify()
{
    RecalculateBounds();
    NotifyBoundsChanged();
}

void Mesh::RecalculateSubMeshBounds(int subMesh)
{
    SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    const VertexChannelPointer positions = GetChannelPointerChecked(kShaderChannelVertex, kChannelFormatFloat, 3);
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    const uint32_t vertexCount = GetVertexCount();
    MinMaxAABB box;
    bool any = false;
    if (positions.pointer != nullptr && indices != nullptr)
    {
        for (uint32_t i = 0; i < sub.indexCount; ++i)
        {
            if (indices[i] >= vertexCount)
                continue;
            box.Encapsulate(*reinterpret_cast<const Vector3f*>(positions.pointer + size_t(indices[i]) * positions.stride));
            any = true;
        }
    }
    sub.localAABB = any ? BoxOf(box.m_Min, box.m_Max) : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void Mesh::RecalculateSubMeshVertexRange(int subMesh)
{
    SubMesh& sub = m_SubMeshes[size_t(subMesh)];
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    if (sub.indexCount == 0 || indices == nullptr)
    {
        sub.firstVertex = 0;
        sub.vertexCount = 0;
        return;
    }
    uint32_t low = 0xFFFF, high = 0;
    for (uint32_t i = 0; i < sub.indexCount; ++i)
    {
        low = std::min<uint32_t>(low, indices[i]);
        high = std::max<uint32_t>(high, indices[i]);
    }
    sub.firstVertex = low;
    sub.vertexCount = high - low + 1;
}

void Mesh::Clear(bool keepVertexLayout)
{
    DetachSharedData();
    const uint32_t oldChannels = GetAvailableChannels();
    m_SubMeshes.clear();
    m_SubMeshes.push_back(SubMesh());
    m_Shapes.Clear();
    m_SharedData->m_IndexBuffer.clear();
    if (GetVertexCount() != 0)
    {
        if (keepVertexLayout)
        {
            VertexChannelFormat16 formats[kShaderChannelCount];
            uint32_t masks[kMaxVertexStreams];
            GetVertexData().GetChannelFormats(formats);
            GetVertexData().GetStreamMasks(masks);
            ResizeVertices(0, oldChannels, 0, formats, masks);
        }
        else
        {
            VertexData empty;
            GetVertexData().Swap(empty);
            m_VertexDataDirty = true;
        }
    }
    m_SharedData->m_Skin.clear();
    m_ColorInDeviceOrder = false;
    ClearSkinCaches();
    SetChannelsDirty(oldChannels, true);
}

void Mesh::SetChannelsDirty(uint32_t channelMask, bool indicesChanged)
{
    if (channelMask != 0)
        m_VertexDataDirty = true;
    if (indicesChanged)
        m_IndexDataDirty = true;
    if ((channelMask & (1u << kShaderChannelVertex)) != 0 || indicesChanged)
    {
        m_CollisionMeshStale = true;
        m_CollisionMesh.MarkChanged();
        m_DerivedCache.clear();
    }
    NotifyUsers(kNotifyModified);
}

bool Mesh::SetBoneWeights(const BoneInfluence* weights, uint32_t count)
{
    DetachSharedData();
    if (count != 0 && count != GetVertexCount())
    {
        ErrorStringObject("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                          "Mesh.vertices array.",
                          this);
        return false;
    }
    m_SharedData->m_Skin.clear();
    for (uint32_t i = 0; i < count; ++i)
        m_SharedData->m_Skin.push_back(weights[i]);
    ClearSkinCaches();
    m_VertexDataDirty = true;
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* poses, uint32_t count)
{
    DetachSharedData();
    m_SharedData->m_BindPose.clear();
    for (uint32_t i = 0; i < count; ++i)
        m_SharedData->m_BindPose.push_back(poses[i]);
}

void Mesh::ClearSkinCaches()
{
    m_SharedData->m_TwoBoneSkinCache.clear();
    m_SharedData->m_OneBoneSkinCache.clear();
    m_MaxBoneIndex = -1;
    m_DerivedCache.clear();
    ReleaseSkinBuffers();
}

namespace
{
Mesh* AllocateMesh(MemoryLabel label)
{
    return static_cast<Mesh*>(Object::AllocateAndRegisterInstanceID(ORVEX_NEW(Mesh, label)(label)));
}
} // namespace

Mesh* Mesh::GetInstantiatedMesh(Mesh* mesh, Object& owner)
{
    if (mesh != nullptr && mesh->m_OwnerInstanceID == owner.GetInstanceID())
        return mesh;
    if (!IsPlaying())
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                          "Please use MeshFilter.sharedMesh instead.",
                          &owner);
    if (mesh != nullptr && mesh->HasVertexData())
    {
        Mesh* copy = AllocateMesh(kMemBaseObject);
        CopySerialized(*mesh, *copy);
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->m_OwnerInstanceID = owner.GetInstanceID();
        return copy;
    }
    if (mesh == nullptr)
        mesh = AllocateMesh(kMemBaseObject);
    mesh->Reset();
    mesh->SetName(owner.GetName());
    mesh->m_OwnerInstanceID = owner.GetInstanceID();
    mesh->AfterLoad(AfterLoadMode::CreatedFromCode);
    return mesh;
}

Mesh* CreateMeshObject(AfterLoadMode mode, MemoryLabel label)
{
    Mesh* mesh = AllocateMesh(label);
    mesh->Reset();
    mesh->AfterLoad(mode);
    return mesh;
}

bool Mesh::ValidateLoadedGeometry()
{
    const uint32_t vertexCount = GetVertexCount();
    const dynamic_array<uint8_t>& bytes = GetIndexBuffer();
    char message[320];
    message[0] = '\0';
    if (GetVertexData().WasRefused())
        std::snprintf(message, sizeof(message), "Mesh '%s' is refused: its stored vertex data does not match its layout",
                      GetName());
    if (message[0] == '\0' && (bytes.size() % 2) != 0)
        std::snprintf(message, sizeof(message), "Mesh '%s' is refused: its index buffer holds an odd number of bytes",
                      GetName());
    for (size_t i = 0; i < m_SubMeshes.size() && message[0] == '\0'; ++i)
    {
        const SubMesh& sub = m_SubMeshes[i];
        const uint64_t end = uint64_t(sub.firstByte) + uint64_t(sub.indexCount) * 2;
        if ((sub.firstByte % 2) != 0 || end > bytes.size())
        {
            std::snprintf(message, sizeof(message),
                          "Mesh '%s' is refused: submesh %zu (first byte %u, %u indices) lies outside its %zu index "
                          "bytes",
                          GetName(), i, sub.firstByte, sub.indexCount, bytes.size());
            break;
        }
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(bytes.data() + sub.firstByte);
        for (uint32_t k = 0; k < sub.indexCount; ++k)
        {
            if (indices[k] >= vertexCount)
            {
                std::snprintf(message, sizeof(message),
                              "Mesh '%s' is refused: submesh %zu references vertex %u of %u vertices", GetName(), i,
                              unsigned(indices[k]), vertexCount);
                break;
            }
        }
    }
    if (message[0] == '\0' && !m_SharedData->m_Skin.empty() && m_SharedData->m_Skin.size() != vertexCount)
        std::snprintf(message, sizeof(message), "Mesh '%s' is refused: it has %zu bone weights for %u vertices",
                      GetName(), m_SharedData->m_Skin.size(), vertexCount);
    for (size_t i = 0; i < m_Shapes.vertices.size() && message[0] == '\0'; ++i)
        if (m_Shapes.vertices[i].index >= vertexCount)
            std::snprintf(message, sizeof(message),
                          "Mesh '%s' is refused: blend shape vertex %zu references vertex %u of %u vertices", GetName(),
                          i, m_Shapes.vertices[i].index, vertexCount);
    if (message[0] == '\0')
        return true;
    ErrorStringObject(message, this);
    DropGeometry();
    return false;
}

void Mesh::DropGeometry()
{
    VertexData empty;
    GetVertexData().Swap(empty);
    m_SharedData->m_IndexBuffer.clear();
    m_SharedData->m_Skin.clear();
    m_SharedData->m_BindPose.clear();
    m_SubMeshes.clear();
    m_SubMeshes.push_back(SubMesh());
    m_Shapes.Clear();
    m_VertexDataDirty = true;
    m_IndexDataDirty = true;
}
