#include "Runtime/UI/CanvasBatchedMesh.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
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

// Four lanes, such as a matrix column (rows 0..3): lane j of col0 * x + col1 * y + col2 * z is
// row j of the matrix times (x, y, z), added in the same order as one row at a time.
typedef float Float4 __attribute__((vector_size(16)));

// The mesh's six channels, interleaved as a canvas vertex. Each part is stored where it goes,
// four lanes at once: the fourth lane of the position and of the normal lands where the next
// part is stored after it, and the tangent's fourth lane is the source's.
struct InterleavedVertices
{
    uint8_t* bytes;
    void Write(uint32_t w, const Float4& position, const Float4& normal, ColorRGBA32 color,
               const CanvasVertex& source, const Float4& tangent) const
    {
        uint8_t* out = bytes + size_t(w) * sizeof(CanvasVertex);
        std::memcpy(out + offsetof(CanvasVertex, position), &position, sizeof(Float4));
        std::memcpy(out + offsetof(CanvasVertex, normal), &normal, sizeof(Float4));
        std::memcpy(out + offsetof(CanvasVertex, color), &color, sizeof(ColorRGBA32));
        std::memcpy(out + offsetof(CanvasVertex, uv0), source.uv0, sizeof(source.uv0) + sizeof(source.uv1));
        std::memcpy(out + offsetof(CanvasVertex, tangent), &tangent, sizeof(Float4));
        std::memcpy(out + offsetof(CanvasVertex, tangent) + 3 * sizeof(float), &source.tangent[3], sizeof(float));
    }
};
static_assert(offsetof(CanvasVertex, normal) == 12 && offsetof(CanvasVertex, color) == 24 &&
                  offsetof(CanvasVertex, uv0) == 28 && offsetof(CanvasVertex, uv1) == 36 &&
                  offsetof(CanvasVertex, tangent) == 44 && sizeof(CanvasVertex) == 60,
              "each part's four-lane store ends inside the vertex, before the part stored after it");

// Any other layout: one channel at a time.
struct ChannelVertices
{
    StrideIterator<Vector3f> positions, normals;
    StrideIterator<ColorRGBA32> colors;
    StrideIterator<Vector2f> uv0, uv1;
    StrideIterator<Vector4f> tangents;
    void Write(uint32_t w, const Float4& position, const Float4& normal, ColorRGBA32 color,
               const CanvasVertex& source, const Float4& tangent) const
    {
        positions[w] = Vector3f(position[0], position[1], position[2]);
        normals[w] = Vector3f(normal[0], normal[1], normal[2]);
        colors[w] = color;
        uv0[w] = Vector2f(source.uv0[0], source.uv0[1]);
        uv1[w] = Vector2f(source.uv1[0], source.uv1[1]);
        tangents[w] = Vector4f(tangent[0], tangent[1], tangent[2], source.tangent[3]);
    }
};

template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Neighbouring elements mostly share their colour and alpha, and a quad's vertices their
// colour: the multiplier and the last colour written are kept while their inputs stay the same.
struct VertexColorCache
{
    ColorRGBAf elementColor;
    float elementAlpha = 0.0f;
    bool haveMultiplier = false;
    ColorRGBAf multiplier;
    bool haveColor = false;
    ColorRGBA32 source;
    ColorRGBA32 result;

    void SetElement(const CanvasElement& element, float alpha, bool linear)
    {
        if (haveMultiplier && SameBits(element.color, elementColor) && SameBits(element.alpha, elementAlpha))
            return;
        elementColor = element.color;
        elementAlpha = element.alpha;
        multiplier = CanvasColorMultiplier(element.color, element.alpha, alpha, linear);
        haveMultiplier = true;
        haveColor = false;
    }
    ColorRGBA32 Multiply(ColorRGBA32 color, const CanvasByteColors& bytes)
    {
        if (!haveColor || !SameBits(color, source))
        {
            source = color;
            result = MultiplyCanvasVertexColor(color, multiplier, bytes);
            haveColor = true;
        }
        return result;
    }
};

Float4 LoadColumn(const Matrix4x4f& m, int column)
{
    Float4 c;
    std::memcpy(&c, m.GetPtr() + column * 4, sizeof(c));
    return c;
}

Float4 Splat(float x)
{
    return Float4{x, x, x, x};
}

Vector3f ToVector3(const Float4& v)
{
    return Vector3f(v[0], v[1], v[2]);
}

// One over the length of the matrix's first column (1 when it is about 0), kept while the
// first column stays the same: elements mostly share their rotation and scale.
struct NormalScaleCache
{
    float column[3];
    float scale;
    bool have = false;

    float Of(const Matrix4x4f& m)
    {
        if (have && std::memcmp(column, m.GetPtr(), sizeof(column)) == 0)
            return scale;
        std::memcpy(column, m.GetPtr(), sizeof(column));
        const float columnLength =
            std::sqrt(m.Get(0, 0) * m.Get(0, 0) + m.Get(1, 0) * m.Get(1, 0) + m.Get(2, 0) * m.Get(2, 0));
        scale = columnLength > 1e-6f ? 1.0f / columnLength : 1.0f;
        have = true;
        return scale;
    }
};

// The smallest and largest written positions, lane by lane as std::min and std::max take them
// (a position that does not compare leaves them as they are).
struct PositionBounds
{
    Float4 minimum{}, maximum{};
    bool any = false;

    void Add(const Float4& p)
    {
        if (!any)
            minimum = maximum = p;
        any = true;
        minimum = p < minimum ? p : minimum;
        maximum = maximum < p ? p : maximum;
    }
};

// Writes the batch's vertices from out[written] on and grows the mesh's bounds by them.
template <class Out>
void WriteBatchVertices(const CanvasBatch& batch, const Out& out, uint32_t& written, VertexColorCache& colors,
                        NormalScaleCache& normalScales, float alpha, bool linear, const CanvasByteColors& byteColors,
                        PositionBounds& bounds)
{
    for (int e = 0; batch.drawable && e < batch.elementCount; ++e)
    {
        const CanvasElement& element = batch.firstElement[e];
        if (element.vertexCount <= 0 || element.vertices == nullptr)
            continue;
        colors.SetElement(element, alpha, linear);
        const Matrix4x4f& m = element.matrix;
        const Float4 c0 = LoadColumn(m, 0), c1 = LoadColumn(m, 1), c2 = LoadColumn(m, 2), c3 = LoadColumn(m, 3);
        // The upper 3x3 over the first column's length, for normals and tangents.
        const Float4 scale = Splat(normalScales.Of(m));
        const Float4 n0 = c0 * scale, n1 = c1 * scale, n2 = c2 * scale;
        for (int v = 0; v < element.vertexCount; ++v, ++written)
        {
            const CanvasVertex& source = element.vertices[v];
            const Float4 p = c0 * Splat(source.position.x) + c1 * Splat(source.position.y) +
                             c2 * Splat(source.position.z) + c3;
            const Float4 normal =
                n0 * Splat(source.normal.x) + n1 * Splat(source.normal.y) + n2 * Splat(source.normal.z);
            const Float4 tangent =
                n0 * Splat(source.tangent[0]) + n1 * Splat(source.tangent[1]) + n2 * Splat(source.tangent[2]);
            out.Write(written, p, normal, colors.Multiply(source.color, byteColors), source, tangent);
            bounds.Add(p);
        }
    }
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
    // Every element the sort places is written before it is read.
    dynamic_array<CanvasElement> sorted(kMemTempAlloc);
    sorted.resize_uninitialized(size_t(count));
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
    const ChannelVertices channels{
        mesh->GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3),
        mesh->GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3),
        mesh->GetChannelIterator<ColorRGBA32>(kShaderChannelColor, kChannelFormatUNorm8, 4),
        mesh->GetChannelIterator<Vector2f>(kShaderChannelTexCoord0, kChannelFormatFloat, 2),
        mesh->GetChannelIterator<Vector2f>(kShaderChannelTexCoord1, kChannelFormatFloat, 2),
        mesh->GetChannelIterator<Vector4f>(kShaderChannelTangent, kChannelFormatFloat, 4)};
    if (total > 0 && (channels.positions.IsNull() || channels.normals.IsNull() || channels.colors.IsNull() ||
                      channels.uv0.IsNull() || channels.uv1.IsNull() || channels.tangents.IsNull()))
    {
        mesh->Clear(false);
        SetMaterialsAndBlocks(batches, batchCount, record);
        return;
    }
    uint8_t* const first = channels.positions.pointer;
    const auto at = [first](const uint8_t* p, size_t offset, uint32_t stride) {
        return p == first + offset && stride == sizeof(CanvasVertex);
    };
    // A new mesh lays its six channels out as one canvas vertex after another.
    const bool interleaved =
        at(channels.positions.pointer, offsetof(CanvasVertex, position), channels.positions.stride) &&
        at(channels.normals.pointer, offsetof(CanvasVertex, normal), channels.normals.stride) &&
        at(channels.colors.pointer, offsetof(CanvasVertex, color), channels.colors.stride) &&
        at(channels.uv0.pointer, offsetof(CanvasVertex, uv0), channels.uv0.stride) &&
        at(channels.uv1.pointer, offsetof(CanvasVertex, uv1), channels.uv1.stride) &&
        at(channels.tangents.pointer, offsetof(CanvasVertex, tangent), channels.tangents.stride);
    dynamic_array<uint16_t> indices(kMemTempAlloc);
    indices.resize_uninitialized(size_t(total / 4) * 6);
    dynamic_array<uint32_t> indexEnds(kMemTempAlloc);
    indexEnds.resize_uninitialized(size_t(batchCount));
    uint32_t written = 0;
    size_t indexCount = 0;
    PositionBounds bounds;
    VertexColorCache colors;
    NormalScaleCache normalScales;
    for (int k = 0; k < batchCount; ++k)
    {
        const uint32_t firstVertex = written;
        if (interleaved)
            WriteBatchVertices(batches[k], InterleavedVertices{first}, written, colors, normalScales, alpha, linear,
                               byteColors, bounds);
        else
            WriteBatchVertices(batches[k], channels, written, colors, normalScales, alpha, linear, byteColors,
                               bounds);
        // Whole quads of this batch only: a trailing partial quad draws nothing. Each submesh's
        // bounds come from the vertices its indices reach.
        for (uint32_t q = firstVertex; q + 4 <= written; q += 4, indexCount += 6)
        {
            const uint16_t base = uint16_t(q);
            uint16_t* quad = indices.data() + indexCount;
            quad[0] = base, quad[1] = uint16_t(base + 1), quad[2] = uint16_t(base + 2);
            quad[3] = uint16_t(base + 2), quad[4] = uint16_t(base + 3), quad[5] = base;
        }
        indexEnds[size_t(k)] = uint32_t(indexCount);
    }
    // Submeshes join one at a time, each the last when its indices are set: setting a submesh's
    // indices moves every submesh after it, which would make the batches' cost grow with their
    // square. The submeshes come out as if all had been made first.
    if (batchCount == 0)
        mesh->SetSubMeshCount(0, false);
    uint32_t indexStart = 0;
    for (int k = 0; k < batchCount; ++k)
    {
        mesh->SetSubMeshCount(k + 1, false);
        const uint32_t count = indexEnds[size_t(k)] - indexStart;
        mesh->SetIndices(count == 0 ? nullptr : indices.data() + indexStart, count, k, kMeshTopologyTriangles,
                         kMeshIndices16Bit);
        indexStart = indexEnds[size_t(k)];
    }
    mesh->SetBounds(BoundsOf(ToVector3(bounds.minimum), ToVector3(bounds.maximum), bounds.any));
    mesh->SetChannelsDirty(kCanvasMeshChannels, true);
    SetMaterialsAndBlocks(batches, batchCount, record);
}
} // namespace UI
