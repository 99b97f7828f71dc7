#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class MeshTransferTest : public MeshTest
{
protected:
    // Two submeshes, colours, uv0, a two-frame blend shape and a skin.
    Mesh& RichMesh()
    {
        Mesh& mesh = MeshWithVertices(6);
        mesh.SetName("rich");
        std::vector<ColorRGBA32> colors;
        std::vector<Vector2f> uv;
        std::vector<BoneInfluence> skin(6);
        for (int i = 0; i < 6; ++i)
        {
            colors.push_back(ColorRGBA32(uint8_t(10 * i), 20, 30, 255));
            uv.push_back(Vector2f(0.1f * i, 1.0f - 0.1f * i));
            skin[i].weight[0] = 1.0f;
            skin[i].boneIndex[0] = i % 2;
        }
        mesh.SetColors32(colors.data(), 6);
        mesh.SetUv2D(0, uv.data(), 6);
        mesh.SetBoneWeights(skin.data(), 6);
        mesh.SetSubMeshCount(2, false);
        const int32_t first[3] = {0, 1, 2};
        const int32_t second[6] = {3, 4, 5, 5, 4, 3};
        mesh.SetIndicesFromScript(first, 3, 0, kMeshTopologyTriangles);
        mesh.SetIndicesFromScript(second, 6, 1, kMeshTopologyTriangles);
        BlendShapeData& shapes = mesh.GetWriteBlendShapeData();
        for (int frame = 0; frame < 2; ++frame)
        {
            BlendShapeVertex vertex;
            vertex.vertex = Vector3f(0, float(frame + 1), 0);
            vertex.index = uint32_t(frame);
            shapes.vertices.push_back(vertex);
            MeshBlendShape shape;
            shape.firstVertex = uint32_t(frame);
            shape.vertexCount = 1;
            shape.hasNormals = frame == 1;
            shapes.shapes.push_back(shape);
            shapes.fullWeights.push_back(50.0f * (frame + 1));
        }
        MeshBlendShapeChannel channel;
        channel.name.assignText("smile", kMemString);
        channel.nameHash = 1234;
        channel.frameCount = 2;
        shapes.channels.push_back(channel);
        mesh.RecalculateBounds();
        return mesh;
    }

    static void ExpectSameGeometry(const Mesh& a, const Mesh& b)
    {
        ASSERT_EQ(a.GetVertexCount(), b.GetVertexCount());
        ASSERT_EQ(a.GetVertexData().GetDataSize(), b.GetVertexData().GetDataSize());
        EXPECT_EQ(0, std::memcmp(a.GetVertexData().GetDataPtr(), b.GetVertexData().GetDataPtr(),
                                 a.GetVertexData().GetDataSize()));
        EXPECT_EQ(0, std::memcmp(&a.GetVertexData().GetLayout(), &b.GetVertexData().GetLayout(), 32));
        ASSERT_EQ(a.GetIndexBuffer().size(), b.GetIndexBuffer().size());
        EXPECT_EQ(0, std::memcmp(a.GetIndexBuffer().data(), b.GetIndexBuffer().data(), a.GetIndexBuffer().size()));
        ASSERT_EQ(a.GetSubMeshCount(), b.GetSubMeshCount());
        for (int i = 0; i < a.GetSubMeshCount(); ++i)
        {
            EXPECT_EQ(a.GetSubMesh(i).firstByte, b.GetSubMesh(i).firstByte);
            EXPECT_EQ(a.GetSubMesh(i).indexCount, b.GetSubMesh(i).indexCount);
            EXPECT_EQ(a.GetSubMesh(i).vertexCount, b.GetSubMesh(i).vertexCount);
        }
        ASSERT_EQ(a.GetSkin().size(), b.GetSkin().size());
        EXPECT_EQ(0, std::memcmp(a.GetSkin().data(), b.GetSkin().data(), a.GetSkin().size() * sizeof(BoneInfluence)));
        const BlendShapeData& sa = a.GetBlendShapeData();
        const BlendShapeData& sb = b.GetBlendShapeData();
        ASSERT_EQ(sb.shapes.size(), 2u);
        EXPECT_EQ(sb.shapes[1].hasNormals, true);
        EXPECT_EQ(sb.vertices[1].vertex.y, sa.vertices[1].vertex.y);
        ASSERT_EQ(sb.channels.size(), 1u);
        EXPECT_STREQ(sb.channels[0].name.c_str(), "smile");
        EXPECT_EQ(sb.channels[0].frameCount, 2);
        EXPECT_EQ(sb.fullWeights[1], 100.0f);
        EXPECT_EQ(a.GetBounds().m_Extent.y, b.GetBounds().m_Extent.y);
        EXPECT_STREQ(a.GetName(), b.GetName());
    }
};

TEST_F(MeshTransferTest, RichMeshRoundTripsThroughEveryReadPass)
{
    Mesh& source = RichMesh();
    const StoredBytes bytes = WriteStored(source);
    Mesh& plain = NewMesh();
    ASSERT_TRUE(ReadStored(plain, bytes));
    ExpectSameGeometry(source, plain);

    // In the other byte order the 16-bit indices and the vertex components are reversed too,
    // inside their byte blocks.
    Mesh& reversed = NewMesh();
    ASSERT_TRUE(CopySerialized(source, reversed));
    reversed.ByteSwapIndices();
    reversed.GetVertexData().ByteSwap();
    TypeTree tree;
    const StoredBytes other = WriteStoredOtherByteOrder(reversed, tree);
    Mesh& swapped = NewMesh();
    ASSERT_TRUE(ReadStoredSwapped(swapped, other));
    ExpectSameGeometry(source, swapped);

    Mesh& tolerant = NewMesh();
    ASSERT_TRUE(ReadStoredTolerant(tolerant, other, tree, true));
    ExpectSameGeometry(source, tolerant);

    TypeTree nativeTree;
    BuildStoredTree(source, nativeTree);
    Mesh& tolerantNative = NewMesh();
    ASSERT_TRUE(ReadStoredTolerant(tolerantNative, bytes, nativeTree));
    ExpectSameGeometry(source, tolerantNative);
}

TEST_F(MeshTransferTest, CompressedWriteStoresEmptyRawGeometry)
{
    Mesh& source = MeshWithVertices(3);
    source.SetName("c");
    const int32_t triangle[3] = {0, 1, 2};
    source.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles);
    BoneInfluence skin[3];
    for (BoneInfluence& influence : skin)
        influence.weight[0] = 1.0f;
    source.SetBoneWeights(skin, 3);
    source.SetMeshCompression(1);
    const StoredBytes bytes = WriteStored(source);
    auto word = [&bytes](size_t at) {
        uint32_t value;
        std::memcpy(&value, &bytes[at], 4);
        return value;
    };
    // Name (8), one submesh (48), empty blend shapes (16), bind poses, hashes, root hash, flags.
    const size_t indexBuffer = 8 + 48 + 16 + 4 + 4 + 4 + 4;
    EXPECT_EQ(bytes[indexBuffer - 4], 1); // m_MeshCompression
    EXPECT_EQ(word(indexBuffer), 0u);     // m_IndexBuffer
    EXPECT_EQ(word(indexBuffer + 4), 0u); // m_Skin
    EXPECT_EQ(word(indexBuffer + 8), 0u); // m_CurrentChannels
    EXPECT_EQ(word(indexBuffer + 12), 0u); // m_VertexCount
    EXPECT_EQ(word(indexBuffer + 16), 8u); // channel records
    EXPECT_EQ(word(indexBuffer + 52), 0u); // m_DataSize
    EXPECT_EQ(word(indexBuffer + 56), 9u); // m_CompressedMesh.m_Vertices.m_NumItems

    Mesh& read = NewMesh();
    ASSERT_TRUE(ReadStored(read, bytes));
    EXPECT_EQ(read.GetVertexCount(), 3u);
    EXPECT_EQ(read.GetSkin().size(), 3u);
    EXPECT_EQ(read.GetIndexBuffer().size(), 6u);

    // The object copy carries the raw geometry and keeps the level.
    Mesh& copy = NewMesh();
    ASSERT_TRUE(CopySerialized(source, copy));
    EXPECT_EQ(copy.GetMeshCompression(), 1);
    EXPECT_EQ(copy.GetVertexCount(), 3u);
    EXPECT_EQ(copy.GetIndexBuffer().size(), 6u);
    EXPECT_EQ(0, std::memcmp(copy.GetVertexData().GetDataPtr(), source.GetVertexData().GetDataPtr(), 36));
}

TEST_F(MeshTransferTest, UncompressedWriteStoresAnAllZeroCompressedMesh)
{
    Mesh& source = NewMesh();
    const StoredBytes bytes = WriteStored(source);
    // Eleven fields: six float kinds of 4 words... all zero after the empty raw geometry.
    const size_t compressed = 4 + 48 + 16 + 16 + 4 + 4 + 4 + 4 + 4 + 16 + 32;
    ASSERT_GT(bytes.size(), compressed + 4);
    for (size_t i = compressed; i < bytes.size() - 24 - 4 - 8; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

struct BadStoredCase
{
    const char* what;
    void (*damage)(Mesh&);
    const char* message;
};

class MeshStoredRefusal : public MeshTransferTest, public ::testing::WithParamInterface<BadStoredCase>
{
};

TEST_P(MeshStoredRefusal, KeepsNoGeometryAndSaysWhy)
{
    Mesh& source = RichMesh();
    GetParam().damage(source);
    const StoredBytes bytes = WriteStored(source);
    Mesh& read = NewMesh();
    LogCapture log;
    ReadStored(read, bytes);
    EXPECT_EQ(read.GetVertexCount(), 0u) << GetParam().what;
    EXPECT_TRUE(read.GetIndexBuffer().empty());
    EXPECT_EQ(read.GetSubMeshCount(), 1);
    bool found = false;
    for (const std::string& message : log.messages)
        found |= message.find(GetParam().message) != std::string::npos;
    EXPECT_TRUE(found) << GetParam().what;
    read.AfterLoad(AfterLoadMode::LoadedFromFile);
    MeshBuffers buffers;
    EXPECT_FALSE(read.GetMeshBuffers(buffers, 1, nullptr, 0));
}
} // namespace

// Damage that only a stored file can carry, applied through the mesh's own storage.
struct MeshDamage
{
    static void SubmeshPastTheIndices(Mesh& mesh)
    {
        const_cast<SubMesh&>(mesh.GetSubMesh(1)).indexCount = 40;
    }
    static void IndexPastTheVertices(Mesh& mesh)
    {
        reinterpret_cast<uint16_t*>(mesh.GetSharedData().m_IndexBuffer.data())[4] = 6;
    }
    static void SkinOfAnotherLength(Mesh& mesh) { mesh.GetSharedData().m_Skin.resize(4); }
};

namespace
{
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshStoredRefusal,
    ::testing::Values(BadStoredCase{"submesh range", MeshDamage::SubmeshPastTheIndices, "lies outside its 18 index bytes"},
                      BadStoredCase{"index value", MeshDamage::IndexPastTheVertices, "references vertex 6 of 6"},
                      BadStoredCase{"skin", MeshDamage::SkinOfAnotherLength, "has 4 bone weights for 6 vertices"}));

// Without a physics module the baked bytes have nowhere to go: the read ignores them quietly and
// the mesh writes both arrays empty, as it always does.
TEST_F(MeshTransferTest, BakedCollisionBytesWithoutAPhysicsModuleAreDropped)
{
    Mesh& source = NewMesh();
    const StoredBytes plain = WriteStored(source);
    StoredBytes bytes = plain;
    // The two baked arrays are the last 8 bytes: give the triangle mesh 5 bytes.
    bytes.resize(bytes.size() - 4);
    const uint8_t baked[12] = {5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0};
    bytes.insert(bytes.end(), baked, baked + 12);
    Mesh& read = NewMesh();
    LogCapture log;
    ASSERT_TRUE(ReadStored(read, bytes));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(WriteStored(read), plain);
}

// A physics module that makes its collision meshes from baked bytes (or cooks them).
class BakingPhysics : public IPhysics
{
public:
    KitMesh* CreateKitMeshFromMesh(Mesh&, bool, const Matrix4x4f&, int) override
    {
        ++cooks;
        return reinterpret_cast<KitMesh*>(&cooked);
    }
    KitMesh* CreateKitMeshFromBytes(int convex, const void* data, size_t size) override
    {
        made.push_back({convex, std::vector<uint8_t>(static_cast<const uint8_t*>(data),
                                                     static_cast<const uint8_t*>(data) + size)});
        return reinterpret_cast<KitMesh*>(convex == 1 ? &convexHandle : &triangleHandle);
    }
    void ReleaseTriangleMesh(KitMesh* mesh) override { released.push_back(mesh); }
    void ReleaseConvexMesh(KitMesh* mesh) override { released.push_back(mesh); }
    std::vector<std::pair<int, std::vector<uint8_t>>> made;
    std::vector<KitMesh*> released;
    int cooks = 0;
    char cooked = 0, convexHandle = 0, triangleHandle = 0;
};

TEST_F(MeshTransferTest, BakedCollisionBytesBecomeTheMeshsCollisionMeshes)
{
    Mesh& source = NewMesh();
    StoredBytes bytes = WriteStored(source);
    // Convex mesh of 2 bytes, triangle mesh of 3 bytes, in place of the two empty arrays.
    bytes.resize(bytes.size() - 8);
    const uint8_t baked[16] = {2, 0, 0, 0, 7, 8, 0, 0, 3, 0, 0, 0, 4, 5, 6, 0};
    bytes.insert(bytes.end(), baked, baked + 16);
    BakingPhysics physics;
    SetPhysicsInterface(&physics);
    struct Uninstall
    {
        ~Uninstall() { SetPhysicsInterface(nullptr); }
    } uninstall;
    Mesh& read = NewMesh();
    ASSERT_TRUE(ReadStored(read, bytes));
    ASSERT_EQ(physics.made.size(), 2u);
    EXPECT_EQ(physics.made[0].first, 1);
    EXPECT_EQ(physics.made[0].second, (std::vector<uint8_t>{7, 8}));
    EXPECT_EQ(physics.made[1].first, 0);
    EXPECT_EQ(physics.made[1].second, (std::vector<uint8_t>{4, 5, 6}));
    EXPECT_EQ(WriteStored(read), WriteStored(source)) << "the kit holds the meshes: both arrays are written empty";
    read.SetMeshUsageFlags(6);
    read.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(read.GetConvexCollisionMesh(), reinterpret_cast<KitMesh*>(&physics.convexHandle));
    EXPECT_EQ(read.GetTriangleCollisionMesh(), reinterpret_cast<KitMesh*>(&physics.triangleHandle));
    EXPECT_EQ(physics.cooks, 0) << "nothing is cooked that was baked";
    DestroyMesh(read);
    EXPECT_EQ(physics.released.size(), 2u);
}
} // namespace

namespace
{
// A mesh as a version-5 build stored it: vertex arrays of its own instead of vertex data.
struct VersionFiveMesh
{
    std::string name = "old";
    dynamic_array<Vector3f> vertices;
    dynamic_array<Vector3f> normals;
    dynamic_array<Vector2f> uv;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(5);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(vertices, "m_Vertices");
        transfer.Transfer(uv, "m_UV");
        transfer.Transfer(normals, "m_Normals");
    }
};

TEST_F(MeshTransferTest, VersionFiveVertexArraysFillTheChannels)
{
    VersionFiveMesh old;
    for (int i = 0; i < 4; ++i)
        old.vertices.push_back(Vector3f(float(i), 1, 2));
    old.normals.push_back(Vector3f(0, 0, 1));
    old.normals.push_back(Vector3f(0, 1, 0));
    TypeTree tree;
    {
        TypeTreeBuildTransfer builder(tree, 0);
        builder.BeginTransfer("Base", "Mesh", nullptr, 0);
        old.Transfer(builder);
        builder.EndTransfer();
    }
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    old.Transfer(writer);
    Mesh& mesh = NewMesh();
    ASSERT_TRUE(ReadStoredTolerant(mesh, StoredBytes(out.begin(), out.end()), tree));
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(mesh.GetAvailableChannels(), 0x03u);
    std::vector<Vector3f> positions(4);
    mesh.GetVertices(positions.data());
    EXPECT_EQ(positions[3].x, 3.0f);
    EXPECT_EQ(positions[3].z, 2.0f);
    StrideIterator<Vector3f> normals = mesh.GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_FALSE(normals.IsNull());
    EXPECT_EQ(normals[1].y, 1.0f);
    EXPECT_STREQ(mesh.GetName(), "old");
}
} // namespace
