#pragma once
// The geometry asset: vertex channels, 16-bit indices grouped into submeshes of one topology
// each, blend shapes, bind poses, bone weights and a local box. What the render thread reads
// lives in a reference-counted SharedMeshData that is copied before any change while another
// holder keeps it.
#include <cstdint>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Geometry/CollisionMeshCache.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Filters/Mesh/MeshStoredRecords.h"
#include "Runtime/Filters/Mesh/MeshUserList.h"
#include "Runtime/Filters/Mesh/SharedMeshData.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class IndexBuffer;
class MeshVertexFormat;
class VertexBuffer;
class VertexDeclaration;
struct ColorRGBA32;
struct ColorRGBAf;
struct Vector2f;
struct Vector4f;
struct VertexDataView;

enum MeshTopology : int32_t
{
    kMeshTopologyTriangles = 0,
    kMeshTopologyTriangleStrip = 1,
    kMeshTopologyQuads = 2,
    kMeshTopologyLines = 3,
    kMeshTopologyLineStrip = 4,
    kMeshTopologyPoints = 5,
};

// Flags of Mesh::SetIndices.
enum
{
    kMeshIndices16Bit = 1,
    kMeshIndicesMarkCollisionStale = 4,
    kMeshIndicesReserveOnly = 8,
    kMeshIndicesNoBounds = 32,
};

enum
{
    kMeshMaxVertexCount = 65535,
};

// What Mesh::GetMeshBuffers hands a draw: the index buffer, the streams (the mesh's, the
// additional mesh's, then default streams), and the declaration.
struct MeshBuffers
{
    enum
    {
        kMaxStreams = 4
    };
    IndexBuffer* indexBuffer = nullptr;
    uint32_t streamCount = 0;
    VertexStreamSource streams[kMaxStreams];
    VertexDeclaration* vertexDecl = nullptr;
};

// A typed walk over one channel of the vertex bytes, one stride per step.
template <class T> struct StrideIterator
{
    uint8_t* pointer = nullptr;
    uint32_t stride = 0;

    bool IsNull() const { return pointer == nullptr; }
    T& operator*() const { return *reinterpret_cast<T*>(pointer); }
    T* operator->() const { return reinterpret_cast<T*>(pointer); }
    T& operator[](uint32_t i) const { return *reinterpret_cast<T*>(pointer + size_t(i) * stride); }
    StrideIterator& operator++()
    {
        pointer += stride;
        return *this;
    }
};

class Mesh : public NamedObject
{
    REGISTER_DERIVED_CLASS(Mesh, NamedObject)
public:
    explicit Mesh(MemoryLabel label);
    ~Mesh() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    bool TypeFlag() const override { return true; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    // Shared data.
    void DetachSharedData();
    SharedMeshData& GetSharedData() { return *m_SharedData; }
    const SharedMeshData& GetSharedData() const { return *m_SharedData; }
    // The shared data with one reference added for the caller.
    SharedMeshData* AcquireSharedData();
    VertexData& GetVertexData() { return m_SharedData->m_VertexData; }
    const VertexData& GetVertexData() const { return m_SharedData->m_VertexData; }
    uint32_t GetVertexCount() const { return GetVertexData().GetVertexCount(); }
    uint32_t GetAvailableChannels() const { return GetVertexData().GetChannelMask(); }
    bool HasVertexData() const { return GetVertexData().GetDataPtr() != nullptr; }

    // Submeshes and indices.
    int GetSubMeshCount() const { return int(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const { return m_SubMeshes[size_t(index)]; }
    const dynamic_array<uint8_t>& GetIndexBuffer() const { return m_SharedData->m_IndexBuffer; }
    const uint16_t* GetSubMeshIndexPointer(int subMesh) const;
    DrawBuffersRange GetSubMeshForDrawing(int subMesh, int stripMode) const;
    int GetPrimitiveCount() const;
    // 0 on success, 1 out of range, 2 lines or points.
    int GetTriangles(int subMesh, dynamic_array<uint32_t>& triangles) const;
    void GetAllTriangles(dynamic_array<uint32_t>& triangles) const;
    bool SetIndices(const void* indices, uint32_t count, int subMesh, int topology, uint32_t flags);
    bool SetIndicesFromScript(const int32_t* indices, uint32_t count, int subMesh, int topology);
    void SetSubMeshCount(int count, bool recomputeBounds);
    void ByteSwapIndices();

    // Bounds.
    const AABB& GetBounds() const { return m_LocalAABB; }
    void SetBounds(const AABB& bounds);
    void RecalculateBounds();
    void RecalculateBoundsAndNotify();
    void RecalculateSubMeshBounds(int subMesh);
    void RecalculateSubMeshVertexRange(int subMesh);

    void Clear(bool keepVertexLayout);
    void SetChannelsDirty(uint32_t channelMask, bool indicesChanged);
    void MarkDynamic() { m_Dynamic = true; }
    bool IsDynamic() const { return m_Dynamic; }

    // Vertex channels.
    void SetVertices(const Vector3f* positions, uint32_t count);
    void SetNormals(const Vector3f* normals, uint32_t count);
    void SetTangents(const Vector4f* tangents, uint32_t count);
    void SetUv(int index, const float* values, int components, uint32_t count);
    void SetUv2D(int index, const Vector2f* values, uint32_t count);
    void SetColors32(const ColorRGBA32* colors, uint32_t count);
    void SetColors(const ColorRGBAf* colors, uint32_t count);
    // The caller's arrays hold the vertex count.
    void GetVertices(Vector3f* output) const;
    void GetColors(ColorRGBAf* output) const;
    void GetUv(int index, float* output, int components) const;
    bool ResizeVertices(uint32_t count, uint32_t channels, uint32_t reformat,
                        const VertexChannelFormat16 formats[kShaderChannelCount],
                        const uint32_t streamMasks[kMaxVertexStreams]);
    bool ResizeVerticesDefault(uint32_t count, uint32_t channels, uint32_t reformat = 0,
                               const VertexChannelFormat16* formats = nullptr);
    void SetChannelFormat(int channel, int format, int dimension);
    void GetStreamMasks(uint32_t out[kMaxVertexStreams]) const;
    void ConvertUnsupportedChannelFormats();
    void ApplyDeviceColorOrder();
    void RestoreStoredColorOrder();
    bool IsColorInDeviceOrder() const { return m_ColorInDeviceOrder; }
    void RecalculateNormals();
    static void CopyTransformed(Mesh& destination, const Mesh& source, const Matrix4x4f& matrix);

    // The channel's bytes when it has the format and at least the dimension; else {null, 0}.
    VertexChannelPointer GetChannelPointerChecked(int channel, int format, int minimumDimension) const;
    template <class T> StrideIterator<T> GetChannelIterator(int channel, int format, int minimumDimension)
    {
        const VertexChannelPointer p = GetChannelPointerChecked(channel, format, minimumDimension);
        return StrideIterator<T>{p.pointer, p.stride};
    }

    // Skin, bind poses and blend shapes.
    const dynamic_array<BoneInfluence>& GetSkin() const { return m_SharedData->m_Skin; }
    bool SetBoneWeights(const BoneInfluence* weights, uint32_t count);
    const dynamic_array<Matrix4x4f>& GetBindposes() const { return m_SharedData->m_BindPose; }
    void SetBindposes(const Matrix4x4f* poses, uint32_t count);
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    BlendShapeData& GetWriteBlendShapeData() { return m_Shapes; }
    const dynamic_array<uint32_t>& GetBoneNameHashes() const { return m_BoneNameHashes; }
    uint32_t GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void ClearSkinCaches();
    int GetMaxBoneIndex() const { return m_MaxBoneIndex; }
    // Skinning: whether every influence's bone is below count (cached); the influences for 1, 2
    // or 4 bones per vertex (null without skin or for another kind); their device buffer.
    bool CheckBoneIndicesBelow(int count);
    const void* GetSkinInfluences(int bonesPerVertex);
    VertexBuffer* GetSkinWeightBuffer(int bonesPerVertex);

    // Stored settings.
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetKeepVertices() const { return m_KeepVertices; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    uint32_t GetMeshIndex() const { return m_MeshIndex; }

    // Collision meshes: cooked on demand by the physics module, or made by it from baked bytes
    // when the mesh is read.
    KitMesh* GetTriangleCollisionMesh() { return m_CollisionMesh.GetKind0(*this); }
    KitMesh* GetConvexCollisionMesh() { return m_CollisionMesh.GetKind1(*this); }
    CollisionMeshCache& GetCollisionMeshCache() { return m_CollisionMesh; }
    bool IsCollisionMeshStale() const { return m_CollisionMeshStale; }

    // Users that receive "OnDidModifyMesh", "OnDidModifyMeshBounds", "OnDidModifyMeshDelete".
    void AddUser(MeshUserNode& node) { m_Users.InsertAtFront(node); }
    void AddOneFrameUser(MeshOneFrameUser& user) { m_OneFrameUsers.InsertAtFront(user); }

    // The filter's own copy (instantiated from `mesh` when that is not already it).
    static Mesh* GetInstantiatedMesh(Mesh* mesh, Object& owner);
    int32_t GetOwnerInstanceID() const { return m_OwnerInstanceID; }

    // Device buffers.
    bool GetMeshBuffers(MeshBuffers& buffers, uint32_t requestedChannels, const Mesh* additionalStreams, int mode);
    void UploadBuffers();
    void ReleaseVertexBuffer(int slot);
    void ReleaseIndexBuffer();
    void ReleaseBuffers();
    void ReleaseSkinBuffers();
    void GetVertexBufferInfo(VertexDataView& out) const;
    IndexBuffer* GetIndexBufferObject() const { return m_IndexBufferObject; }
    VertexBuffer* GetVertexBufferObject(int slot) const { return m_VertexBuffers[slot].buffer; }
    MeshVertexFormat* GetVertexFormat() const { return m_VertexFormat; }
    bool IsVertexDataDirty() const { return m_VertexDataDirty; }
    bool IsIndexDataDirty() const { return m_IndexDataDirty; }

    // Checks the geometry after a read: submesh ranges inside the index bytes, indices below
    // the vertex count, the skin as long as the vertices. A failing mesh keeps no geometry.
    bool ValidateLoadedGeometry();

private:
    friend class CompressedMesh;
    template <class TransferFunction> void TransferGeometry(TransferFunction& transfer);
    void NotifyUsers(int messageKind);
    void NotifyBoundsChanged();
    void SetIndexData(int subMesh, uint32_t count, int topology);
    bool SetChannelData(int channel, int format, int dimension, const void* values, uint32_t count,
                        const char* outOfBoundsName);
    void RemoveChannel(int channel);
    void SetFloatChannelOrRemove(int channel, int dimension, const void* values, uint32_t count, const char* name);
    void DropGeometry();
    void CreateBakedCollisionMeshes(const dynamic_array<uint8_t>& convex, const dynamic_array<uint8_t>& triangle);

    SharedMeshData* m_SharedData;
    uint8_t m_MeshCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    uint32_t m_MeshIndex = 0;
    int32_t m_MeshUsageFlags = 0;
    dynamic_array<SubMesh> m_SubMeshes;
    BlendShapeData m_Shapes;
    dynamic_array<uint32_t> m_BoneNameHashes;
    uint32_t m_RootBoneNameHash = 0;
    dynamic_array<uint8_t> m_DerivedCache;
    VertexBuffer* m_SkinBuffers[3] = {nullptr, nullptr, nullptr};
    int32_t m_MaxBoneIndex = -1;
    AABB m_LocalAABB;
    CollisionMeshCache m_CollisionMesh;
    bool m_CollisionMeshStale = false;
    MeshUserList m_Users;
    MeshOneFrameUserList m_OneFrameUsers;
    int32_t m_OwnerInstanceID = 0;

    IndexBuffer* m_IndexBufferObject = nullptr;
    VertexStreamSource m_VertexBuffers[kMaxVertexStreams];
    MeshVertexFormat* m_VertexFormat = nullptr;
    bool m_VertexDataDirty = true;
    bool m_IndexDataDirty = true;
    bool m_Dynamic = false;
    bool m_ColorInDeviceOrder = false;
};

// A new mesh made from code (the scripting host's constructor), its after-load run with `mode`.
Mesh* CreateMeshObject(AfterLoadMode mode, MemoryLabel label);

// 1 for normal and tangent (the normal-tangent stream), 0 for every other channel.
int GetDefaultStreamKind(int channel);
// Appends the device's default streams for requested channels that none of the streams holds.
void AddDefaultStreamsForMissingChannels(MeshBuffers& buffers, uint32_t vertexCount, uint32_t requested,
                                         uint32_t available);
// The triangle-list copies of strip and quad submeshes, appended to the indices.
void AppendTriangleListCopies(dynamic_array<SubMesh>& subMeshes, dynamic_array<uint16_t>& indices);
