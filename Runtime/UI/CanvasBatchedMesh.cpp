#include "Runtime/UI/CanvasBatchedMesh.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "Runtime/UI/CanvasBatching.h"

namespace UI
{
namespace
{
constexpr int kHideAndDontSave = 61;
// Position, normal, colour, both texture coordinates and tangent.
constexpr uint32_t kCanvasMeshChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                                         (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0) |
                                         (1u << kShaderChannelTexCoord1) | (1u << kShaderChannelTangent);

Mesh* NewBatchedMesh()
{
    Mesh* mesh = static_cast<Mesh*>(ConstructObject<Mesh>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(mesh);
    UnlockObjectCreation();
    mesh->Reset();
    mesh->AfterLoad(AfterLoadMode::CreatedFromCode);
    mesh->SetName("BatchedMesh");
    mesh->SetHideFlags(kHideAndDontSave);
    return mesh;
}

BatchedMeshRecord& EnsureRecord(BatchedMeshMap& meshes, int32_t index)
{
    BatchedMeshRecord& record = meshes[index];
    if (record.mesh.Get() == nullptr)
        record.mesh = PPtr<Mesh>(NewBatchedMesh());
    return record;
}

AABB BoundsOf(const Vector3f& minimum, const Vector3f& maximum, bool any)
{
    if (!any)
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    const Vector3f centre((minimum.x + maximum.x) * 0.5f, (minimum.y + maximum.y) * 0.5f,
                          (minimum.z + maximum.z) * 0.5f);
    return AABB(centre, Vector3f(maximum.x - centre.x, maximum.y - centre.y, maximum.z - centre.z));
}

void Grow(Vector3f& minimum, Vector3f& maximum, const Vector3f& p)
{
    minimum = Vector3f(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
    maximum = Vector3f(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
}

Vector3f MultiplyPoint(const Matrix4x4f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z + m.Get(0, 3),
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z + m.Get(1, 3),
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z + m.Get(2, 3));
}

void SetMaterialsAndBlocks(const CanvasBatch* batches, int batchCount, BatchedMeshRecord& record)
{
    record.materials.resize_uninitialized(size_t(batchCount));
    record.propertyBlocks.resize_uninitialized(size_t(batchCount));
    record.nestedFlags.resize_uninitialized(size_t(batchCount));
    static const int32_t mainTex = PropertyNameToIndex("_MainTex");
    for (int k = 0; k < batchCount; ++k)
    {
        const CanvasBatch& batch = batches[k];
        record.propertyBlocks[size_t(k)] = nullptr;
        record.nestedFlags[size_t(k)] = batch.drawable ? 0 : 1;
        record.materials[size_t(k)] = batch.drawable ? batch.firstElement->material : 0;
        if (!batch.drawable)
            continue;
        // Loaded when it is not yet in memory.
        Texture* texture = PPtr<Texture>(batch.firstElement->texture).Get();
        if (texture == nullptr)
            continue;
        ShaderPropertyBlock* block = ORVEX_NEW(ShaderPropertyBlock, kMemRenderer)();
        block->AddTexture(mainTex, texture->GetDimension(), texture->GetTextureID());
        record.propertyBlocks[size_t(k)] = block;
    }
}
} // namespace

void ClearBatchedMeshes(BatchedMeshMap& meshes)
{
    for (auto& entry : meshes)
    {
        BatchedMeshRecord& record = entry.second;
        if (Mesh* mesh = record.mesh.Get())
            DestroySingleObject(mesh);
        record.mesh = PPtr<Mesh>();
        for (ShaderPropertyBlock* block : record.propertyBlocks)
            if (block != nullptr)
                ORVEX_DELETE(block, kMemRenderer);
        record.propertyBlocks.clear();
        record.materials.clear();
    }
}

int CountBatches(const BatchedMeshMap& meshes)
{
    int count = 0;
    for (const auto& entry : meshes)
        count += int(entry.second.materials.size());
    return count;
}

void BuildCanvasBatches(const CanvasElement* elements, int count, float alpha, BatchedMeshMap& meshes)
{
    ClearBatchedMeshes(meshes);
    dynamic_array<CanvasElement> sorted(kMemTempAlloc);
    sorted.resize(size_t(count));
    const int placed = SortElementsByDepth(elements, count, sorted.data());
    dynamic_array<CanvasBatch> batches(kMemTempAlloc);
    GroupElementsIntoBatches(sorted.data(), placed, batches);
    EnsureRecord(meshes, 0);
    dynamic_array<CanvasMeshRange> ranges(kMemTempAlloc);
    SplitBatchesIntoMeshes(batches.data(), int(batches.size()), ranges);
    for (const CanvasMeshRange& range : ranges)
        FillBatchedMesh(batches.data() + range.firstBatch, range.batchCount, EnsureRecord(meshes, range.mesh), alpha);
}

void FillBatchedMesh(const CanvasBatch* batches, int batchCount, BatchedMeshRecord& record, float alpha)
{
    Mesh* mesh = record.mesh.Get();
    int64_t total = 0;
    for (int k = 0; k < batchCount; ++k)
        total += batches[k].vertexCount;
    if (total >= kCanvasMeshVertexLimit)
    {
        char message[96];
        std::snprintf(message, sizeof(message), "Canvas element contains more than %d vertices. This is not supported",
                      kCanvasMeshVertexLimit - 1);
        ErrorString(message);
        // The mesh keeps no geometry and no submesh, so its batches draw nothing; they still
        // count, and a nested canvas among them keeps its place.
        if (mesh != nullptr)
            mesh->Clear(false);
        SetMaterialsAndBlocks(batches, batchCount, record);
        return;
    }
    const bool linear = GetActiveColorSpace() == 1;
    const CanvasByteColors& byteColors = GetCanvasByteColors(linear);
    if (mesh == nullptr)
    {
        SetMaterialsAndBlocks(batches, batchCount, record);
        return;
    }
    // The buffer takes its six channels at once and the vertices are written in place: adding
    // the channels one by one would lay the whole buffer out again for each.
    mesh->Clear(false);
    mesh->ResizeVerticesDefault(uint32_t(total), kCanvasMeshChannels);
    StrideIterator<Vector3f> positions = mesh->GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    StrideIterator<Vector3f> normals = mesh->GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    StrideIterator<ColorRGBA32> colors = mesh->GetChannelIterator<ColorRGBA32>(kShaderChannelColor, kChannelFormatUNorm8, 4);
    StrideIterator<Vector2f> uv0 = mesh->GetChannelIterator<Vector2f>(kShaderChannelTexCoord0, kChannelFormatFloat, 2);
    StrideIterator<Vector2f> uv1 = mesh->GetChannelIterator<Vector2f>(kShaderChannelTexCoord1, kChannelFormatFloat, 2);
    StrideIterator<Vector4f> tangents = mesh->GetChannelIterator<Vector4f>(kShaderChannelTangent, kChannelFormatFloat, 4);
    if (total > 0 && (positions.IsNull() || normals.IsNull() || colors.IsNull() || uv0.IsNull() || uv1.IsNull() ||
                      tangents.IsNull()))
    {
        mesh->Clear(false);
        SetMaterialsAndBlocks(batches, batchCount, record);
        return;
    }
    dynamic_array<uint16_t> indices(kMemTempAlloc);
    indices.reserve(size_t(total / 4) * 6 + 6);
    dynamic_array<uint32_t> indexEnds(kMemTempAlloc);
    indexEnds.resize_uninitialized(size_t(batchCount));
    uint32_t written = 0;
    Vector3f meshMin, meshMax;
    bool meshAny = false;
    for (int k = 0; k < batchCount; ++k)
    {
        const CanvasBatch& batch = batches[k];
        const uint32_t first = written;
        for (int e = 0; batch.drawable && e < batch.elementCount; ++e)
        {
            const CanvasElement& element = batch.firstElement[e];
            if (element.vertexCount <= 0 || element.vertices == nullptr)
                continue;
            const ColorRGBAf multiplier = CanvasColorMultiplier(element.color, element.alpha, alpha, linear);
            const Matrix4x4f& m = element.matrix;
            const float columnLength = std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
            const float normalScale = columnLength > 1e-6f ? 1.0f / columnLength : 1.0f;
            // The upper 3x3 over the first column's length, for normals and tangents.
            const float n[9] = {m.Get(0, 0) * normalScale, m.Get(0, 1) * normalScale, m.Get(0, 2) * normalScale,
                                m.Get(1, 0) * normalScale, m.Get(1, 1) * normalScale, m.Get(1, 2) * normalScale,
                                m.Get(2, 0) * normalScale, m.Get(2, 1) * normalScale, m.Get(2, 2) * normalScale};
            const auto direction = [&n](float x, float y, float z) {
                return Vector3f(n[0] * x + n[1] * y + n[2] * z, n[3] * x + n[4] * y + n[5] * z,
                                n[6] * x + n[7] * y + n[8] * z);
            };
            for (int v = 0; v < element.vertexCount; ++v, ++written)
            {
                const CanvasVertex& source = element.vertices[v];
                const Vector3f p = MultiplyPoint(m, source.position);
                positions[written] = p;
                normals[written] = direction(source.normal.x, source.normal.y, source.normal.z);
                colors[written] = MultiplyCanvasVertexColor(source.color, multiplier, byteColors);
                uv0[written] = Vector2f(source.uv0[0], source.uv0[1]);
                uv1[written] = Vector2f(source.uv1[0], source.uv1[1]);
                const Vector3f t = direction(source.tangent[0], source.tangent[1], source.tangent[2]);
                tangents[written] = Vector4f(t.x, t.y, t.z, source.tangent[3]);
                if (!meshAny)
                    meshMin = meshMax = p;
                meshAny = true;
                Grow(meshMin, meshMax, p);
            }
        }
        // Whole quads of this batch only: a trailing partial quad draws nothing. Each submesh's
        // bounds come from the vertices its indices reach.
        for (uint32_t q = first; q + 4 <= written; q += 4)
        {
            const uint16_t base = uint16_t(q);
            const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                      uint16_t(base + 3), base};
            indices.insert(indices.end(), quad, quad + 6);
        }
        indexEnds[size_t(k)] = uint32_t(indices.size());
    }
    mesh->SetSubMeshCount(batchCount, false);
    uint32_t indexStart = 0;
    for (int k = 0; k < batchCount; ++k)
    {
        const uint32_t count = indexEnds[size_t(k)] - indexStart;
        mesh->SetIndices(count == 0 ? nullptr : indices.data() + indexStart, count, k, kMeshTopologyTriangles,
                         kMeshIndices16Bit);
        indexStart = indexEnds[size_t(k)];
    }
    mesh->SetBounds(BoundsOf(meshMin, meshMax, meshAny));
    mesh->SetChannelsDirty(kCanvasMeshChannels, true);
    SetMaterialsAndBlocks(batches, batchCount, record);
}
} // namespace UI
