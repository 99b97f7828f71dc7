#include "Runtime/UI/CanvasBatchedMesh.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "Runtime/UI/CanvasBatching.h"

namespace UI
{
namespace
{
constexpr int kHideAndDontSave = 61;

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

Vector3f MultiplyNormal(const Matrix4x4f& m, float scale, const Vector3f& v)
{
    return Vector3f((m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z) * scale,
                    (m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z) * scale,
                    (m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z) * scale);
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
        Object* object = Object::IDToPointer(batch.firstElement->texture);
        if (object == nullptr || !object->IsDerivedFrom(ClassID(Texture)))
            continue;
        Texture* texture = static_cast<Texture*>(object);
        ShaderPropertyBlock* block = new ShaderPropertyBlock();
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
            delete block;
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
        // Its submeshes must draw nothing: the mesh keeps no geometry.
        if (mesh != nullptr)
            mesh->Clear(false);
        SetMaterialsAndBlocks(batches, 0, record);
        record.nestedFlags.clear();
        return;
    }
    const bool linear = GetActiveColorSpace() == 1;
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0, uv1;
    std::vector<Vector4f> tangents;
    positions.reserve(size_t(total));
    std::vector<std::vector<uint16_t>> indices(static_cast<size_t>(batchCount));
    Vector3f meshMin, meshMax;
    bool meshAny = false;
    for (int k = 0; k < batchCount; ++k)
    {
        const CanvasBatch& batch = batches[k];
        const size_t first = positions.size();
        for (int e = 0; batch.drawable && e < batch.elementCount; ++e)
        {
            const CanvasElement& element = batch.firstElement[e];
            if (element.vertexCount <= 0 || element.vertices == nullptr)
                continue;
            const ColorRGBAf multiplier = CanvasColorMultiplier(element.color, element.alpha, alpha, linear);
            const Matrix4x4f& m = element.matrix;
            const float columnLength = std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
            const float normalScale = columnLength > 1e-6f ? 1.0f / columnLength : 1.0f;
            for (int v = 0; v < element.vertexCount; ++v)
            {
                const CanvasVertex& source = element.vertices[v];
                const Vector3f p = MultiplyPoint(m, source.position);
                positions.push_back(p);
                normals.push_back(MultiplyNormal(m, normalScale, source.normal));
                colors.push_back(MultiplyCanvasVertexColor(source.color, multiplier, linear));
                uv0.push_back(Vector2f(source.uv0[0], source.uv0[1]));
                uv1.push_back(Vector2f(source.uv1[0], source.uv1[1]));
                const Vector3f t = MultiplyNormal(m, normalScale, Vector3f(source.tangent[0], source.tangent[1], source.tangent[2]));
                tangents.push_back(Vector4f(t.x, t.y, t.z, source.tangent[3]));
                if (!meshAny)
                    meshMin = meshMax = p;
                meshAny = true;
                Grow(meshMin, meshMax, p);
            }
        }
        // Whole quads of this batch only: a trailing partial quad draws nothing. Each submesh's
        // bounds come from the vertices its indices reach.
        const size_t written = positions.size() - first;
        for (size_t q = 0; q + 4 <= written; q += 4)
        {
            const uint16_t base = uint16_t(first + q);
            const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                      uint16_t(base + 3), base};
            indices[size_t(k)].insert(indices[size_t(k)].end(), quad, quad + 6);
        }
    }
    if (mesh != nullptr)
    {
        const uint32_t count = uint32_t(positions.size());
        mesh->Clear(false);
        mesh->SetVertices(positions.data(), count);
        mesh->SetNormals(normals.data(), count);
        mesh->SetColors32(colors.data(), count);
        mesh->SetUv2D(0, uv0.data(), count);
        mesh->SetUv2D(1, uv1.data(), count);
        mesh->SetTangents(tangents.data(), count);
        mesh->SetSubMeshCount(batchCount, false);
        for (int k = 0; k < batchCount; ++k)
        {
            const std::vector<uint16_t>& list = indices[size_t(k)];
            mesh->SetIndices(list.empty() ? nullptr : list.data(), uint32_t(list.size()), k, kMeshTopologyTriangles,
                             kMeshIndices16Bit);
            mesh->RecalculateSubMeshVertexRange(k);
        }
        mesh->SetBounds(BoundsOf(meshMin, meshMax, meshAny));
    }
    SetMaterialsAndBlocks(batches, batchCount, record);
}
} // namespace UI
