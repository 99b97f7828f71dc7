// The batched meshes over random canvases, compared byte for byte (any two NaNs aside) with
// meshes filled by the first, vertex-by-vertex writer kept here: vertices, indices, submeshes,
// bounds and records.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/UI/CanvasBatchedMesh.h"
#include "Runtime/UI/CanvasBatching.h"

namespace CanvasBatchedMeshReferenceTestsFile
{
namespace
{
using namespace UI;

namespace reference
{
constexpr uint32_t kChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                               (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0) |
                               (1u << kShaderChannelTexCoord1) | (1u << kShaderChannelTangent);

Mesh* NewMesh()
{
    Mesh* mesh = static_cast<Mesh*>(ConstructObject<Mesh>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(mesh);
    UnlockObjectCreation();
    mesh->Reset();
    mesh->AfterLoad(AfterLoadMode::CreatedFromCode);
    return mesh;
}

void Grow(Vector3f& minimum, Vector3f& maximum, const Vector3f& p)
{
    minimum = Vector3f(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
    maximum = Vector3f(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
}

AABB BoundsOf(const Vector3f& minimum, const Vector3f& maximum, bool any)
{
    if (!any)
        return AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    const Vector3f centre((minimum.x + maximum.x) * 0.5f, (minimum.y + maximum.y) * 0.5f,
                          (minimum.z + maximum.z) * 0.5f);
    return AABB(centre, Vector3f(maximum.x - centre.x, maximum.y - centre.y, maximum.z - centre.z));
}

Vector3f MultiplyPoint(const Matrix4x4f& m, const Vector3f& v)
{
    return Vector3f(m.Get(0, 0) * v.x + m.Get(0, 1) * v.y + m.Get(0, 2) * v.z + m.Get(0, 3),
                    m.Get(1, 0) * v.x + m.Get(1, 1) * v.y + m.Get(1, 2) * v.z + m.Get(1, 3),
                    m.Get(2, 0) * v.x + m.Get(2, 1) * v.y + m.Get(2, 2) * v.z + m.Get(2, 3));
}

// The mesh of the batches as the first writer made it: one channel and one vertex at a time.
void Fill(const CanvasBatch* batches, int batchCount, Mesh& mesh, float alpha)
{
    int64_t total = 0;
    for (int k = 0; k < batchCount; ++k)
        total += batches[k].vertexCount;
    const bool linear = GetActiveColorSpace() == 1;
    mesh.Clear(false);
    mesh.ResizeVerticesDefault(uint32_t(total), kChannels);
    StrideIterator<Vector3f> positions = mesh.GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    StrideIterator<Vector3f> normals = mesh.GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    StrideIterator<ColorRGBA32> colors = mesh.GetChannelIterator<ColorRGBA32>(kShaderChannelColor, kChannelFormatUNorm8, 4);
    StrideIterator<Vector2f> uv0 = mesh.GetChannelIterator<Vector2f>(kShaderChannelTexCoord0, kChannelFormatFloat, 2);
    StrideIterator<Vector2f> uv1 = mesh.GetChannelIterator<Vector2f>(kShaderChannelTexCoord1, kChannelFormatFloat, 2);
    StrideIterator<Vector4f> tangents = mesh.GetChannelIterator<Vector4f>(kShaderChannelTangent, kChannelFormatFloat, 4);
    dynamic_array<uint16_t> indices(kMemTempAlloc);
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
                colors[written] = MultiplyCanvasVertexColor(source.color, multiplier, linear);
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
        for (uint32_t q = first; q + 4 <= written; q += 4)
        {
            const uint16_t base = uint16_t(q);
            const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                      uint16_t(base + 3), base};
            indices.insert(indices.end(), quad, quad + 6);
        }
        indexEnds[size_t(k)] = uint32_t(indices.size());
    }
    mesh.SetSubMeshCount(batchCount, false);
    uint32_t indexStart = 0;
    for (int k = 0; k < batchCount; ++k)
    {
        const uint32_t count = indexEnds[size_t(k)] - indexStart;
        mesh.SetIndices(count == 0 ? nullptr : indices.data() + indexStart, count, k, kMeshTopologyTriangles,
                        kMeshIndices16Bit);
        indexStart = indexEnds[size_t(k)];
    }
    mesh.SetBounds(BoundsOf(meshMin, meshMax, meshAny));
}
} // namespace reference

template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The same bits, or both not a number: which of two NaN operands an addition passes on (and so
// a NaN's sign) follows the order the compiler puts them in, for the first writer as well.
bool SameFloat(const uint8_t* a, const uint8_t* b)
{
    float x, y;
    std::memcpy(&x, a, sizeof(x));
    std::memcpy(&y, b, sizeof(y));
    return std::memcmp(a, b, sizeof(float)) == 0 || (std::isnan(x) && std::isnan(y));
}

// Bounds of the same bits, NaN for NaN: a bound taken over a NaN vertex is NaN either way,
// its sign bit as the compiler's operand order leaves it.
bool SameBounds(const AABB& a, const AABB& b)
{
    const Vector3f values[4] = {a.m_Center, a.m_Extent, b.m_Center, b.m_Extent};
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 3; ++i)
            if (!SameFloat(reinterpret_cast<const uint8_t*>(&values[v][i]),
                           reinterpret_cast<const uint8_t*>(&values[v + 2][i])))
            {
                ADD_FAILURE() << "bounds differ: " << values[v][i] << " against " << values[v + 2][i];
                return false;
            }
    return true;
}

// Every vertex channel, the index bytes, every submesh record and the bounds.
void ExpectSameMesh(Mesh& built, Mesh& expected, int layout, int record)
{
    ASSERT_EQ(built.GetVertexCount(), expected.GetVertexCount()) << layout << " record " << record;
    ASSERT_EQ(built.GetAvailableChannels(), expected.GetAvailableChannels()) << layout << " record " << record;
    const struct
    {
        int channel, format, dimension, bytes;
    } channels[] = {{kShaderChannelVertex, kChannelFormatFloat, 3, 12},   {kShaderChannelNormal, kChannelFormatFloat, 3, 12},
                    {kShaderChannelColor, kChannelFormatUNorm8, 4, 4},    {kShaderChannelTexCoord0, kChannelFormatFloat, 2, 8},
                    {kShaderChannelTexCoord1, kChannelFormatFloat, 2, 8}, {kShaderChannelTangent, kChannelFormatFloat, 4, 16}};
    for (const auto& c : channels)
    {
        const VertexChannelPointer a = built.GetChannelPointerChecked(c.channel, c.format, c.dimension);
        const VertexChannelPointer b = expected.GetChannelPointerChecked(c.channel, c.format, c.dimension);
        ASSERT_EQ(a.pointer == nullptr, b.pointer == nullptr) << layout << " channel " << c.channel;
        for (uint32_t v = 0; a.pointer != nullptr && v < built.GetVertexCount(); ++v)
        {
            const uint8_t* x = a.pointer + size_t(v) * a.stride;
            const uint8_t* y = b.pointer + size_t(v) * b.stride;
            if (c.format != kChannelFormatFloat)
            {
                ASSERT_EQ(std::memcmp(x, y, size_t(c.bytes)), 0)
                    << layout << " record " << record << " channel " << c.channel << " vertex " << v;
                continue;
            }
            for (int f = 0; f < c.dimension; ++f)
                ASSERT_TRUE(SameFloat(x + f * 4, y + f * 4))
                    << layout << " record " << record << " channel " << c.channel << " vertex " << v << " lane " << f;
        }
    }
    const dynamic_array<uint8_t>& aIndices = built.GetIndexBuffer();
    const dynamic_array<uint8_t>& bIndices = expected.GetIndexBuffer();
    ASSERT_EQ(aIndices.size(), bIndices.size()) << layout << " record " << record;
    // An empty buffer may have no storage at all.
    if (!aIndices.empty())
        EXPECT_EQ(std::memcmp(aIndices.data(), bIndices.data(), aIndices.size()), 0) << layout << " record " << record;
    ASSERT_EQ(built.GetSubMeshCount(), expected.GetSubMeshCount()) << layout << " record " << record;
    for (int k = 0; k < built.GetSubMeshCount(); ++k)
    {
        const SubMesh& a = built.GetSubMesh(k);
        const SubMesh& b = expected.GetSubMesh(k);
        EXPECT_EQ(a.topology, b.topology) << layout << " submesh " << k;
        EXPECT_EQ(a.firstByte, b.firstByte) << layout << " submesh " << k;
        EXPECT_EQ(a.indexCount, b.indexCount) << layout << " submesh " << k;
        EXPECT_EQ(a.firstVertex, b.firstVertex) << layout << " submesh " << k;
        EXPECT_EQ(a.vertexCount, b.vertexCount) << layout << " submesh " << k;
        EXPECT_TRUE(SameBounds(a.localAABB, b.localAABB)) << layout << " submesh " << k;
        // Every other field, bounds aside.
        SubMesh restA = a, restB = b;
        restA.localAABB = restB.localAABB = AABB();
        EXPECT_TRUE(SameBits(restA, restB)) << layout << " submesh " << k << ": every field";
    }
    EXPECT_TRUE(SameBounds(built.GetBounds(), expected.GetBounds())) << layout << " record " << record;
}

struct Random
{
    uint32_t seed;
    uint32_t Next(uint32_t range)
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    }
    // Mostly ordinary values, now and then zero, a huge one or one that does not compare.
    float Value(float spread)
    {
        switch (Next(64))
        {
            case 0: return 0.0f;
            case 1: return -0.0f;
            case 2: return std::numeric_limits<float>::quiet_NaN();
            case 3: return std::numeric_limits<float>::infinity();
            case 4: return 3e38f;
            default: return (float(Next(200001)) / 100000.0f - 1.0f) * spread;
        }
    }
};

class CanvasBatchedMeshReferenceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void TearDown() override
    {
        ClearBatchedMeshes(meshes);
        for (Mesh* mesh : m_Expected)
            DestroySingleObject(mesh);
    }

    Mesh& ExpectedMesh(size_t record)
    {
        while (m_Expected.size() <= record)
            m_Expected.push_back(reference::NewMesh());
        return *m_Expected[record];
    }

    BatchedMeshMap meshes;

private:
    std::vector<Mesh*> m_Expected;
};

// Random canvases: elements with 0 to 9 vertices (partial quads too), random matrices (some
// without scale), colours above 1 and below 0, runs of one colour and a few far larger
// elements that split the canvas into several meshes; nested canvases and unplaced elements.
TEST_F(CanvasBatchedMeshReferenceTest, RandomCanvasesFillTheMeshesAsTheVertexByVertexWriterDoes)
{
    Random random{77};
    for (int layout = 0; layout < 120; ++layout)
    {
        const int count = 1 + int(random.Next(150));
        std::vector<std::vector<CanvasVertex>> vertices(static_cast<size_t>(count));
        std::vector<CanvasElement> elements(static_cast<size_t>(count));
        const bool big = layout % 20 == 7;
        ColorRGBA32 runColor(255, 255, 255, 255);
        for (int i = 0; i < count; ++i)
        {
            CanvasElement& element = elements[size_t(i)];
            int vertexCount = int(random.Next(10));
            if (random.Next(2) == 0)
                vertexCount = 4;
            if (big && random.Next(12) == 0)
                vertexCount = 4 * int(1500 + random.Next(3000));
            std::vector<CanvasVertex>& own = vertices[size_t(i)];
            own.resize(size_t(vertexCount));
            for (CanvasVertex& vertex : own)
            {
                vertex.position = Vector3f(random.Value(500), random.Value(500), random.Value(5));
                vertex.normal = Vector3f(random.Value(1), random.Value(1), random.Value(1));
                if (random.Next(3) == 0)
                    runColor = ColorRGBA32(uint8_t(random.Next(256)), uint8_t(random.Next(256)),
                                           uint8_t(random.Next(256)), uint8_t(random.Next(256)));
                vertex.color = runColor;
                for (float& f : vertex.uv0)
                    f = random.Value(1);
                for (float& f : vertex.uv1)
                    f = random.Value(1);
                for (float& f : vertex.tangent)
                    f = random.Value(1);
            }
            element.material = 1 + int(random.Next(3));
            // Texture IDs that resolve to nothing: they only part the runs.
            element.texture = random.Next(2) == 0 ? 0 : 5000000;
            element.primaryIndex = i;
            element.vertices = own.empty() ? nullptr : own.data();
            element.vertexCount = vertexCount;
            element.matrix = Matrix4x4f::identity;
            if (random.Next(2) == 0)
                for (float& f : element.matrix.m_Data)
                    f = random.Value(3);
            if (random.Next(8) == 0)
                element.matrix.Get(0, 0) = element.matrix.Get(1, 0) = element.matrix.Get(2, 0) = 0.0f;
            element.rect = Rectf(float(random.Next(400)), float(random.Next(400)), float(random.Next(60)),
                                 float(random.Next(60)));
            if (i > 0 && random.Next(2) == 0)
            {
                element.color = elements[size_t(i - 1)].color;
                element.alpha = elements[size_t(i - 1)].alpha;
            }
            else
            {
                element.color = ColorRGBAf(random.Value(1.5f), random.Value(1.5f), random.Value(1.5f), random.Value(1.5f));
                element.alpha = random.Next(2) == 0 ? 1.0f : random.Value(1);
            }
            const uint32_t kind = random.Next(40);
            if (kind == 0)
                element.material = 0;
            if (kind == 1)
            {
                element = CanvasElement();
                element.primaryIndex = i;
                element.nestedCanvas = 1;
                element.rect = Rectf(float(random.Next(400)), float(random.Next(400)), 50, 50);
            }
        }
        const float alpha = 0.05f + float(random.Next(100)) / 80.0f;
        BuildCanvasBatches(elements.data(), count, alpha, meshes);

        std::vector<CanvasElement> sorted(elements.size());
        const int placed = SortElementsByDepth(elements.data(), count, sorted.data());
        dynamic_array<CanvasBatch> batches;
        GroupElementsIntoBatches(sorted.data(), placed, batches);
        dynamic_array<CanvasMeshRange> ranges;
        SplitBatchesIntoMeshes(batches.data(), int(batches.size()), ranges);
        ASSERT_GE(meshes.size(), ranges.size()) << layout;
        for (const CanvasMeshRange& range : ranges)
        {
            const CanvasBatch* first = batches.data() + range.firstBatch;
            int64_t total = 0;
            for (int k = 0; k < range.batchCount; ++k)
                total += first[k].vertexCount;
            const BatchedMeshRecord& record = meshes[range.mesh];
            ASSERT_NE(record.mesh.Get(), nullptr) << layout;
            if (total >= kCanvasMeshVertexLimit)
            {
                // Reported and left without geometry, as before.
                EXPECT_EQ(record.mesh.Get()->GetVertexCount(), 0u) << layout;
                continue;
            }
            Mesh& expected = ExpectedMesh(size_t(range.mesh));
            reference::Fill(first, range.batchCount, expected, alpha);
            ExpectSameMesh(*record.mesh.Get(), expected, layout, range.mesh);
            ASSERT_EQ(record.materials.size(), size_t(range.batchCount)) << layout;
            ASSERT_EQ(record.nestedFlags.size(), size_t(range.batchCount)) << layout;
            for (int k = 0; k < range.batchCount; ++k)
            {
                EXPECT_EQ(record.materials[size_t(k)], first[k].drawable ? first[k].firstElement->material : 0) << layout;
                EXPECT_EQ(record.nestedFlags[size_t(k)], first[k].drawable ? 0 : 1) << layout;
            }
        }
    }
}
// Filling a mesh with no batch at all leaves it without submeshes, as before.
TEST_F(CanvasBatchedMeshReferenceTest, NoBatchesLeaveTheMeshWithoutSubmeshes)
{
    BuildCanvasBatches(nullptr, 0, 1.0f, meshes);
    ASSERT_NE(meshes[0].mesh.Get(), nullptr);
    FillBatchedMesh(nullptr, 0, meshes[0], 1.0f);
    Mesh& expected = ExpectedMesh(0);
    reference::Fill(nullptr, 0, expected, 1.0f);
    EXPECT_EQ(meshes[0].mesh.Get()->GetSubMeshCount(), 0);
    ExpectSameMesh(*meshes[0].mesh.Get(), expected, 0, 0);
}
} // namespace
} // namespace CanvasBatchedMeshReferenceTestsFile
