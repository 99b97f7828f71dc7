#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/BillboardBatchManager.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char kBillboardShader[] =
    "Shader \"Test/Billboard\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
    "_InstanceData (\"Instance\", Color) = (0,0,0,0) _Cull (\"Cull\", Float) = 2 } "
    "SubShader { Pass { Cull [_Cull] Color [_Color] } } }";

// The billboard assets the test's renderers show, by renderer instance ID.
struct FakeBillboards
{
    struct Asset
    {
        std::string name;
        BillboardData data;
        Material* material = nullptr;
    };
    std::map<int32_t, Asset> assets;
    static FakeBillboards* current;

    static bool Lookup(int32_t id, BillboardAssetView& out)
    {
        auto it = current->assets.find(id);
        if (it == current->assets.end())
            return false;
        out.name = it->second.name.c_str();
        out.data = &it->second.data;
        out.material = PPtr<Material>(it->second.material);
        return true;
    }
};
FakeBillboards* FakeBillboards::current = nullptr;

class BillboardBatchTest : public MaterialTest
{
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        FakeBillboards::current = &fakes;
        shader = MakeShader(kBillboardShader);
        material = Keep(Material::CreateMaterial(*shader, 0));
        manager.SetAssetLookup(&FakeBillboards::Lookup);
    }
    void TearDown() override
    {
        FakeBillboards::current = nullptr;
        managerOwner.reset();
        MaterialTest::TearDown();
    }
    // A billboard of a quad shape cut into a number of images.
    void Show(int32_t id, int images, Material* with = nullptr)
    {
        FakeBillboards::Asset& asset = fakes.assets[id];
        asset.name = "Tree" + std::to_string(id);
        asset.material = with != nullptr ? with : material;
        asset.data.imageTexCoords.clear();
        for (int i = 0; i < images; ++i)
            asset.data.imageTexCoords.push_back(Vector4f(float(i), 0, 1, 1));
        asset.data.vertices.clear();
        for (const Vector2f& v : {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)})
            asset.data.vertices.push_back(v);
        asset.data.indices.clear();
        for (uint16_t i : {0, 1, 2, 0, 2, 3})
            asset.data.indices.push_back(i);
    }
    // Another cull mode: a property that changes the pass state, so the material's hash.
    Material* OtherMaterial(float cull)
    {
        Material* m = Keep(Material::CreateMaterial(*shader, 0));
        m->SetFloat(PropertyNameToIndex("_Cull"), cull);
        return m;
    }
    int SlotOf(int32_t id) const
    {
        const BillboardBatchManager::Entry* entry = manager.FindEntry(id);
        if (entry == nullptr || entry->batch == nullptr)
            return -1;
        const auto& slots = entry->batch->slots;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == entry)
                return int(i);
        return -1;
    }
    static int SlotInMesh(const Mesh& mesh)
    {
        std::vector<ColorRGBAf> colors(mesh.GetVertexCount());
        mesh.GetColors(colors.data());
        return colors.empty() ? -1 : int(std::lround(colors[0].a * 255.0f));
    }

    FakeBillboards fakes;
    // Gone before the materials its batches copied.
    std::unique_ptr<BillboardBatchManager> managerOwner = std::make_unique<BillboardBatchManager>();
    BillboardBatchManager& manager = *managerOwner;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

TEST_F(BillboardBatchTest, TooManyImagesAreRefusedWithAnError)
{
    LogCapture log;
    Show(1, 33);
    manager.AddBillboard(1);
    EXPECT_EQ(SlotOf(1), -1);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Tree 'Tree1' have too many billboard images (max 32).");

    // No images: not batched, nothing said.
    Show(2, 0);
    manager.AddBillboard(2);
    EXPECT_EQ(SlotOf(2), -1);
    EXPECT_EQ(log.messages.size(), 1u);

    Show(3, 32);
    manager.AddBillboard(3);
    EXPECT_EQ(SlotOf(3), 0);
    EXPECT_EQ(manager.GetBatchCount(), 1u);
}

TEST_F(BillboardBatchTest, ABatchTakesFourBillboardsOfOneMaterial)
{
    for (int32_t id = 1; id <= 5; ++id)
    {
        Show(id, 2);
        manager.AddBillboard(id);
    }
    ASSERT_EQ(manager.GetBatchCount(), 2u);
    for (int32_t id = 1; id <= 4; ++id)
    {
        EXPECT_EQ(SlotOf(id), id - 1);
        EXPECT_EQ(SlotInMesh(*manager.FindEntry(id)->mesh), id - 1) << "the mesh carries the slot";
    }
    EXPECT_EQ(SlotOf(5), 0);
    EXPECT_NE(manager.FindEntry(5)->batch, manager.FindEntry(1)->batch);
}

TEST_F(BillboardBatchTest, BatchesSplitByMaterialAndImageCount)
{
    Show(1, 20);
    Show(2, 12); // 32 together: still one batch
    Show(3, 1);  // would make 33
    Show(4, 1, OtherMaterial(0.0f));
    for (int32_t id = 1; id <= 4; ++id)
        manager.AddBillboard(id);
    EXPECT_EQ(manager.FindEntry(1)->batch, manager.FindEntry(2)->batch);
    EXPECT_NE(manager.FindEntry(3)->batch, manager.FindEntry(1)->batch);
    EXPECT_NE(manager.FindEntry(4)->batch, manager.FindEntry(3)->batch);
    EXPECT_EQ(manager.GetBatchCount(), 3u);
}

TEST_F(BillboardBatchTest, TheKeyIsTheMaterialsStateHash)
{
    Material* other = OtherMaterial(2.0f);
    other->SetColor(PropertyNameToIndex("_InstanceData"), ColorRGBAf(5, 6, 7, 8));
    EXPECT_EQ(ComputeBillboardMaterialKey(*other), ComputeBillboardMaterialKey(*material));
    EXPECT_NE(ComputeBillboardMaterialKey(*OtherMaterial(0.0f)), ComputeBillboardMaterialKey(*material));
}

TEST_F(BillboardBatchTest, RemovingFreesTheSlotAndTheLastOneTheBatch)
{
    Show(1, 1);
    Show(2, 1);
    manager.AddBillboard(1);
    manager.AddBillboard(2);
    BillboardBatchManager::Batch* batch = manager.FindEntry(2)->batch;
    batch->dirty[0] = batch->dirty[1] = false;

    manager.RemoveFromBatch(*manager.FindEntry(1));
    EXPECT_EQ(manager.FindEntry(1)->batch, nullptr);
    EXPECT_EQ(manager.FindEntry(1)->mesh, nullptr);
    EXPECT_TRUE(batch->dirty[0] && batch->dirty[1]);
    ASSERT_EQ(manager.GetBatchCount(), 1u);
    // The freed slot is taken first.
    ASSERT_TRUE(manager.AddToBatch(*manager.FindEntry(1)));
    EXPECT_EQ(SlotOf(1), 0);

    manager.RemoveFromBatch(*manager.FindEntry(1));
    manager.RemoveFromBatch(*manager.FindEntry(2));
    EXPECT_EQ(manager.GetBatchCount(), 0u);
}

TEST_F(BillboardBatchTest, ChangedAssetsAreNoticedByChecksums)
{
    Show(1, 2);
    manager.AddBillboard(1);
    const BillboardBatchManager::Entry* entry = manager.FindEntry(1);
    const uint32_t image = entry->imageChecksum;
    const uint32_t shape = entry->shapeChecksum;
    fakes.assets[1].data.imageTexCoords[0] = Vector4f(9, 9, 9, 9);
    EXPECT_NE(ComputeBillboardImageChecksum(fakes.assets[1].data), image);
    EXPECT_EQ(ComputeBillboardShapeChecksum(fakes.assets[1].data), shape);
    fakes.assets[1].data.indices[0] = 3;
    EXPECT_NE(ComputeBillboardShapeChecksum(fakes.assets[1].data), shape);
    // The header's order in the image checksum: first, third, second.
    BillboardData a, b;
    a.header[1] = 7;
    b.header[2] = 7;
    EXPECT_NE(ComputeBillboardImageChecksum(a), ComputeBillboardImageChecksum(b));
}

TEST_F(BillboardBatchTest, CameraVectorsFaceTheCamera)
{
    struct Case
    {
        Vector4f x, z;
        Vector3f tangent, normal;
        float angle;
    };
    const Case cases[] = {
        // Looking down +z: the tangent is -x, the angle a quarter turn.
        {Vector4f(1, 0, 0, 0), Vector4f(0, 0, 1, 0), Vector3f(-1, 0, 0), Vector3f(0, 0, 1), 1.5707964f},
        // Looking down +x.
        {Vector4f(0, 0, -1, 0), Vector4f(1, 0, 0, 0), Vector3f(0, 0, 1), Vector3f(1, 0, 0), 0.0f},
        // Straight down: the camera's x axis stands in.
        {Vector4f(1, 0, 0, 0), Vector4f(0, -1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, -1), 4.712389f},
    };
    for (const Case& c : cases)
    {
        manager.SetCameraVectors(c.x, c.z);
        const ShaderPropertyBlock& block = manager.GetCameraProperties();
        const float* t = block.FindVector(PropertyNameToIndex("_BillboardTangent"));
        const float* n = block.FindVector(PropertyNameToIndex("_BillboardNormal"));
        const float* angle = block.FindFloat(PropertyNameToIndex("_CameraXZAngle"));
        ASSERT_TRUE(t != nullptr && n != nullptr && angle != nullptr);
        EXPECT_NEAR(t[0], c.tangent.x, 1e-6f);
        EXPECT_NEAR(t[2], c.tangent.z, 1e-6f);
        EXPECT_NEAR(n[0], c.normal.x, 1e-6f);
        EXPECT_NEAR(n[2], c.normal.z, 1e-6f);
        EXPECT_NEAR(*angle, c.angle, 1e-5f);
    }
}

TEST_F(BillboardBatchTest, BatchGeometryRepeatsTheShapePerInstance)
{
    Show(1, 1);
    manager.AddBillboard(1);
    // Two instances of batch 0.
    float instances[16] = {1, 2, 3, 0, 10, 11, 12, 13, 4, 5, 6, 0, 20, 21, 22, 23};
    uint8_t vertices[40 * 16] = {};
    uint16_t indices[32] = {};
    int vertexCount = 0, indexCount = 0;
    manager.WriteBatchGeometry(instances, 16, vertices, 16, indices, 32, vertexCount, indexCount);
    EXPECT_EQ(vertexCount, 8);
    EXPECT_EQ(indexCount, 12);
    EXPECT_EQ(indices[6], 4);
    EXPECT_EQ(indices[8], 6);
    float second[10];
    std::memcpy(second, vertices + 40 * 6, sizeof(second));
    EXPECT_EQ(second[0], 4.0f);  // the instance's position
    EXPECT_EQ(second[4], 1.0f);  // shape vertex 2 is (1, 1)
    EXPECT_EQ(second[5], 1.0f);
    EXPECT_EQ(second[6], 20.0f); // the further words
    // Too little room: nothing beyond what fits.
    manager.WriteBatchGeometry(instances, 16, vertices, 6, indices, 32, vertexCount, indexCount);
    EXPECT_EQ(vertexCount, 4);
}
} // namespace

namespace
{
// The per-camera update through a camera's render hook.
class BillboardCameraTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        FakeBillboards::current = &fakes;
        shader = MakeRegisteredShader(kBillboardShader);
        material = Material::CreateMaterial(*shader, 0);
        manager = std::make_unique<BillboardBatchManager>();
        manager->SetAssetLookup(&FakeBillboards::Lookup);
    }
    void TearDown() override
    {
        manager.reset();
        FakeBillboards::current = nullptr;
        DestroySingleObject(material);
        DestroySingleObject(shader);
        CameraTest::TearDown();
    }
    void Show(int32_t id, int images)
    {
        FakeBillboards::Asset& asset = fakes.assets[id];
        asset.name = "Tree";
        asset.material = material;
        asset.data.imageTexCoords.resize(size_t(images), Vector4f(0, 0, 1, 1));
        asset.data.vertices.resize(3, Vector2f());
        asset.data.indices.resize(3, 0);
    }
    FakeBillboards fakes;
    std::unique_ptr<BillboardBatchManager> manager;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

TEST_F(BillboardCameraTest, EachCameraPurgesAndUpdatesTheBillboards)
{
    Camera& camera = NewCamera();
    Show(1, 2);
    manager->AddBillboard(1);
    ASSERT_NE(manager->FindEntry(1)->batch, nullptr);

    // A changed shape gets a new mesh; a renderer that shows no billboard any more leaves its batch.
    fakes.assets[1].data.vertices.resize(4, Vector2f(1, 1));
    manager->OnCameraRender(camera);
    EXPECT_EQ(manager->FindEntry(1)->mesh->GetVertexCount(), 4u);
    fakes.assets.erase(1);
    manager->OnCameraRender(camera);
    EXPECT_EQ(manager->FindEntry(1)->batch, nullptr);
    EXPECT_EQ(manager->GetBatchCount(), 0u);

    // Back again at the next camera, unless that camera's mask skips the update.
    Show(1, 2);
    camera.SetCullingMask(0x80000000u);
    manager->OnCameraRender(camera);
    EXPECT_EQ(manager->FindEntry(1)->batch, nullptr);
    camera.SetCullingMask(0xFFFFFFFFu);
    manager->OnCameraRender(camera);
    EXPECT_NE(manager->FindEntry(1)->batch, nullptr);

    manager->RemoveBillboard(1);
    manager->OnCameraRender(camera);
    EXPECT_EQ(manager->FindEntry(1), nullptr);
    EXPECT_EQ(manager->GetBatchCount(), 0u);
    // The camera vectors were written every time.
    EXPECT_NE(manager->GetCameraProperties().FindVector(PropertyNameToIndex("_BillboardTangent")), nullptr);
}

// The manager hears every camera through the engine's per-camera hook.
TEST_F(BillboardCameraTest, TheCameraRenderHookReachesTheManager)
{
    BillboardBatchManager* global = GetBillboardBatchManagerPtr();
    ASSERT_NE(global, nullptr);
    Camera& camera = NewCamera();
    const int32_t tangent = PropertyNameToIndex("_BillboardTangent");
    GetGlobalCallbacks().beforeCameraRender.Invoke(camera);
    const float* t = global->GetCameraProperties().FindVector(tangent);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t[0], 1.0f, 1e-5f);
    // Turned a quarter about y, the tangent turns from x to -z.
    camera.GetGameObject().GetTransformPtr()->SetRotation(Quaternionf(0, 0.70710678f, 0, 0.70710678f));
    GetGlobalCallbacks().beforeCameraRender.Invoke(camera);
    t = global->GetCameraProperties().FindVector(tangent);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t[2], -1.0f, 1e-5f);
}
} // namespace
