// Hard shadows on Mesa: a cube between a directional light and a plane. The light's casters
// are culled, its shadow map rendered, and the plane, drawn with a receiver that samples the
// map, reads dark inside the cube's shadow and lit outside it.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/ShadowReceivers.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/CulledLight.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/LightManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Camera/ShadowTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 64;

// The cube: white, with a depth-only shadow-caster pass that draws nothing for a LOD level more
// than half faded out.
const char kCasterShader[] = R"(Shader "Test/Caster" {
SubShader {
    Pass {
        Program "vp" { SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
out vec4 color;
void main() { color = vec4(1.0, 1.0, 1.0, 1.0); }
#endif
" } }
    }
    Pass {
        Tags { "LightMode"="ShadowCaster" }
        Program "vp" { SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 orvex_LODFade;
out vec4 color;
void main()
{
    if (orvex_LODFade.x > 0.5)
        discard;
    color = vec4(0.0);
}
#endif
" } }
    }
}
Fallback Off
})";

// The plane: lit colour where the map says the light reaches, the ambient colour where not.
const char kReceiverShader[] = R"(Shader "Test/Receiver" {
Properties { _ShadowMapTexture ("Shadow map", 2D) = "white" {} }
SubShader {
    Pass {
        Program "vp" { SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
uniform mat4 _World2Shadow;
out vec4 shadowCoord;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    shadowCoord = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
precision highp float;
precision highp sampler2DShadow;
uniform sampler2DShadow _ShadowMapTexture;
in vec4 shadowCoord;
out vec4 color;
void main()
{
    float lit = texture(_ShadowMapTexture, vec3(shadowCoord.xy, shadowCoord.z - 0.005));
    color = mix(vec4(0.2, 0.2, 0.2, 1.0), vec4(1.0, 0.5, 0.0, 1.0), lit);
}
#endif
"
        SetTexture 0 [_ShadowMapTexture] 2D 0
        } }
    }
}
Fallback Off
})";

class ShadowMapPicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
        InitializeLightManager();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        objects.Begin();
        // The error shader is looked up once a process, by whichever test first needs it; that
        // lookup's message belongs to no shadow.
        Shader::GetErrorShader();
        m_Made.push_back(m_QuadMesh = CreateQuadMesh());
        m_Made.push_back(m_CubeMesh = CreateCubeMesh());
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        if (m_Target != nullptr)
            GetTempRenderTexturePool()->ReleaseTempBuffer(m_Target);
        for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
            DestroyObjectImmediate(*it);
        m_GameObjects.clear();
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroySingleObject(*it);
        m_Made.clear();
        objects.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }

    Material* MaterialOf(const char* text)
    {
        Shader* shader = MakeRegisteredShader(text);
        m_Made.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material);
        return material;
    }
    MeshRenderer& NewMesh(const char* name, Mesh* mesh, Material* material, const Vector3f& position,
                          const Vector3f& scale)
    {
        Orvex::GameObject& gameObject =
            CreateGameObjectWithComponents(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
        m_GameObjects.push_back(&gameObject);
        static_cast<MeshFilter*>(gameObject.GetComponentByClassID(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(mesh));
        MeshRenderer& renderer = *static_cast<MeshRenderer*>(gameObject.GetComponentByClassID(ClassID(MeshRenderer)));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        gameObject.GetTransformPtr()->SetPosition(position);
        gameObject.GetTransformPtr()->SetLocalScale(scale);
        return renderer;
    }
    // Shines along (1, 0, 1): from the camera's side, tilted towards +x.
    Light& NewDirectionalLight()
    {
        Orvex::GameObject& gameObject = CreateGameObjectWithComponents("Sun", "Transform", "Light", nullptr);
        m_GameObjects.push_back(&gameObject);
        Light& light = *static_cast<Light*>(gameObject.GetComponentByClassID(Light::kClassID));
        light.SetType(kLightKindDirectional);
        const float half = 0.5f * 0.78539816f;
        gameObject.GetTransformPtr()->SetRotation(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));
        // Picks up the new rotation.
        light.RemoveFromManager();
        light.AddToManager();
        return light;
    }
    Camera& NewCamera()
    {
        m_Target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(m_Target, nullptr);
        Camera& camera = objects.NewCamera();
        camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5.0f);
        camera.SetFar(30.0f);
        camera.SetClearFlags(kClearSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera.SetTargetTexture(m_Target);
        return camera;
    }
    std::vector<int> Pixel(int x, int y)
    {
        if (!RenderTexture::SetActive(m_Target))
            return {};
        const std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
        const size_t i = size_t(y * kSide + x) * 4;
        if (i + 2 >= pixels.size())
            return {};
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    static void ExpectNear(const std::vector<int>& got, const std::vector<int>& expected, int tolerance = 2)
    {
        ASSERT_EQ(got.size(), expected.size());
        for (size_t c = 0; c < got.size(); ++c)
            EXPECT_LE(std::abs(got[c] - expected[c]), tolerance) << "component " << c << " is " << got[c];
    }

    // The cube between the light and the plane, culled for the light: the light's record.
    struct ShadowScene
    {
        Light* light = nullptr;
        Camera* camera = nullptr;
        Material* receiver = nullptr;
        CulledLight culled;
        ShadowReceiverRecord shadow;
    };
    void BuildScene(ShadowScene& scene, CameraCullingResults& results, bool orthographic = true)
    {
        // Made once a test; later calls cull and render the same scene again.
        if (m_ScenePlane == nullptr)
        {
            m_SceneReceiver = MaterialOf(kReceiverShader);
            m_ScenePlane = &NewMesh("Plane", m_QuadMesh, m_SceneReceiver, Vector3f(0, 0, 0), Vector3f(10, 10, 1));
            m_ScenePlane->SetCastShadows(0);
            NewMesh("Cube", m_CubeMesh, MaterialOf(kCasterShader), Vector3f(0, 0, -2), Vector3f(1, 1, 1));
            m_SceneLight = &NewDirectionalLight();
            m_SceneLight->SetShadows(1);
            m_SceneCamera = &NewCamera();
        }
        m_SceneCamera->SetOrthographic(orthographic);
        CullAndPrepareShadows(scene, results, 1);
    }
    // Culls the scene made so far (the plane, the sun, the camera and the casters) and renders
    // the sun's map. beforeCull runs once the renderers are in the scene.
    void CullAndPrepareShadows(ShadowScene& scene, CameraCullingResults& results, int expectedCasters,
                               const std::function<void()>& beforeCull = {})
    {
        scene.receiver = m_SceneReceiver;
        MeshRenderer& plane = *m_ScenePlane;
        Light& light = *m_SceneLight;
        scene.light = &light;
        Camera& camera = *m_SceneCamera;
        scene.camera = &camera;

        Renderer::ProcessUpdateList();
        if (beforeCull)
            beforeCull();
        camera.Cull(results);
        ASSERT_TRUE(results.isValid);
        // The cull searched the lights and started the shadowed one's caster culling.
        ASSERT_NE(results.shadowCullingData, nullptr);
        ASSERT_EQ(1, results.activeLights.directionalCount);
        const CulledLight& found = results.activeLights.lights[0];
        ASSERT_EQ(&light, found.light);
        ASSERT_NE(found.shadowedEntry, nullptr);
        ShadowedLightEntry* entry = found.shadowedEntry;
        scene.culled = found;
        SyncFence(entry->jobFence);
        int casters = 0;
        for (const IndexList& list : entry->casterLists)
            casters += list.count;
        // The plane casts nothing; only the cubes are casters.
        EXPECT_EQ(expectedCasters, casters);

        CameraRenderLoop& loop = *camera.GetRenderLoop();
        loop.shadowCullData = results.shadowCullingData;
        loop.shadowMapCache = nullptr;
        loop.camera = &camera;
        scene.shadow.light = &scene.culled;
        const AABB planeBounds = plane.GetWorldAABB();
        const Vector3f lo = planeBounds.m_Center - planeBounds.m_Extent;
        const Vector3f hi = planeBounds.m_Center + planeBounds.m_Extent;
        const float bounds[6] = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
        std::copy(bounds, bounds + 6, scene.shadow.receiverBounds);
        PrepareLightShadowMap(loop, scene.culled, scene.shadow);
    }
    // Hard shadows at very high resolution within 25 units, no sphere culling.
    static void HardShadowsWithin25(ScopedShadowQuality& quality)
    {
        quality.Level().shadows = 1;
        quality.Level().shadowProjection = 0;
        quality.Level().shadowDistance = 25.0f;
        quality.Level().shadowResolution = 3;
    }
    // The camera's render, the plane reading the sun's map.
    static void RenderWithTheMap(ShadowScene& scene, CameraCullingResults& results)
    {
        scene.receiver->SetTexture(PropertyNameToIndex("_ShadowMapTexture"), scene.shadow.shadowMap);
        GlobalShaderState& passContext = GetGlobalShaderState();
        SetupShadowReceiver(*scene.camera->GetRenderLoop(), scene.shadow, passContext);
        scene.camera->Render(results, passContext, kRenderFlagSetRenderTarget);
    }
    void ReleaseMap(ShadowScene& scene)
    {
        if (scene.shadow.shadowMap != nullptr && scene.shadow.releaseAfterUse)
            GetTempRenderTexturePool()->ReleaseTempBuffer(scene.shadow.shadowMap);
        scene.shadow.shadowMap = nullptr;
    }

    CameraTestObjects objects;
    Mesh* m_QuadMesh = nullptr;
    Mesh* m_CubeMesh = nullptr;
    Material* m_SceneReceiver = nullptr;
    MeshRenderer* m_ScenePlane = nullptr;
    Light* m_SceneLight = nullptr;
    Camera* m_SceneCamera = nullptr;

private:
    RenderTexture* m_Target = nullptr;
    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Made;
};

TEST_F(ShadowMapPicture, ACubeShadowsThePlaneBehindItAndNothingElse)
{
    LogCapture log;
    ScopedShadowQuality quality;
    HardShadowsWithin25(quality);
    ShadowScene scene;
    CameraCullingResults results;
    BuildScene(scene, results);
    ASSERT_NE(scene.shadow.shadowMap, nullptr);
    EXPECT_STREQ("Shadowmap", scene.shadow.shadowMap->GetName());
    // A 64 x 64 view at very high resolution: 64 x 3.8 = 243 -> 256.
    EXPECT_EQ(256, scene.shadow.shadowMap->GetWidth());

    RenderWithTheMap(scene, results);

    // 6.4 pixels a unit from x = -5. The cube covers x -0.5 .. 0.5; its shadow on the plane
    // x 1 .. 3; x = -3 and x = 4 are lit.
    ExpectNear(Pixel(44, 32), {51, 51, 51});
    ExpectNear(Pixel(12, 32), {255, 128, 0});
    ExpectNear(Pixel(58, 32), {255, 128, 0});
    ExpectNear(Pixel(32, 32), {255, 255, 255});
    ReleaseMap(scene);
    for (const std::string& message : log.messages)
        ADD_FAILURE() << message;
}

TEST_F(ShadowMapPicture, CascadesNeedScreenSpaceShadowsAndTwoShareOneHalfHeightMap)
{
    ScopedShadowQuality quality;
    ScopedGraphicsCaps caps;
    quality.Level().shadows = 1;
    quality.Level().shadowCascades = 2;
    quality.Level().shadowDistance = 25.0f;
    quality.Level().shadowResolution = 3;
    struct Case
    {
        bool screenSpace;
        int width, height;
    };
    for (const Case& c : {Case{false, 256, 256}, Case{true, 256, 128}})
    {
        caps->hasScreenSpaceShadows = c.screenSpace;
        ShadowScene scene;
        CameraCullingResults results;
        // An orthographic camera would always take one cascade.
        BuildScene(scene, results, false);
        ASSERT_NE(scene.shadow.shadowMap, nullptr) << c.screenSpace;
        EXPECT_EQ(c.width, scene.shadow.shadowMap->GetWidth()) << c.screenSpace;
        EXPECT_EQ(c.height, scene.shadow.shadowMap->GetHeight()) << c.screenSpace;
        ReleaseMap(scene);
    }
}

TEST_F(ShadowMapPicture, TheMapGivesBackTheBackfaceModeItFound)
{
    ScopedShadowQuality quality;
    HardShadowsWithin25(quality);
    // A render into a cube map flips backfaces for the whole face, shadow maps included.
    for (const bool flipped : {true, false})
    {
        device->SetUserBackfaceMode(flipped);
        ShadowScene scene;
        CameraCullingResults results;
        BuildScene(scene, results);
        ASSERT_NE(scene.shadow.shadowMap, nullptr);
        EXPECT_EQ(flipped, device->GetUserBackfaceMode());
        ReleaseMap(scene);
    }
}

// The casters' draws count in the frame's statistics, and the depth bias they draw with does not
// outlive the map.
TEST_F(ShadowMapPicture, TheMapCountsItsCastersAndGivesBackTheDepthBiasItFound)
{
    ScopedShadowQuality quality;
    HardShadowsWithin25(quality);
    device->SetGlobalDepthBias(0.25f, 2.0f);
    device->GetFrameStats().Reset();
    ShadowScene scene;
    CameraCullingResults results;
    BuildScene(scene, results);
    ASSERT_NE(scene.shadow.shadowMap, nullptr);
    EXPECT_EQ(1, device->GetFrameStats().GetShadowCasterCount()) << "the cube alone casts";
    EXPECT_EQ(0.25f, device->GetGlobalDepthBiasFactor());
    EXPECT_EQ(2.0f, device->GetGlobalDepthBiasUnits());
    device->SetGlobalDepthBias(0.0f, 0.0f);
    ReleaseMap(scene);
}

TEST_F(ShadowMapPicture, TheLightsCommandBuffersRunBeforeAndAfterItsMap)
{
    ScopedShadowQuality quality;
    HardShadowsWithin25(quality);
    ShadowScene scene;
    CameraCullingResults results;
    BuildScene(scene, results);
    ReleaseMap(scene);

    auto& globals = *GetGlobalShaderState().properties;
    const int32_t beforeName = PropertyNameToIndex("_ShadowMapEventBefore");
    const int32_t afterName = PropertyNameToIndex("_ShadowMapEventAfter");
    globals.SetFloat(beforeName, 0.0f);
    globals.SetFloat(afterName, 0.0f);
    RenderingCommandBuffer* before = RenderingCommandBuffer::Create("before");
    RenderingCommandBuffer* after = RenderingCommandBuffer::Create("after");
    before->SetGlobalFloat(beforeName, 1.0f);
    after->SetGlobalFloat(afterName, 1.0f);
    CommandBufferEventLists& events = m_SceneLight->GetCommandBuffers();
    ASSERT_TRUE(events.AddCommandBuffer(0, before));
    ASSERT_TRUE(events.AddCommandBuffer(1, after));

    ShadowScene again;
    CameraCullingResults second;
    CullAndPrepareShadows(again, second, 1);
    ASSERT_NE(again.shadow.shadowMap, nullptr);
    EXPECT_EQ(1.0f, globals.GetFloats().at(beforeName));
    EXPECT_EQ(1.0f, globals.GetFloats().at(afterName));
    ReleaseMap(again);
    events.RemoveAll();
    before->Release();
    after->Release();
}

TEST_F(ShadowMapPicture, AnEmptyReceiverBoxBorrowsNoMap)
{
    ScopedShadowQuality quality;
    quality.Level().shadows = 1;
    ShadowScene scene;
    CameraCullingResults results;
    BuildScene(scene, results);
    ASSERT_NE(scene.shadow.shadowMap, nullptr);
    ReleaseMap(scene);
    const int taken = GetTempRenderTexturePool()->GetTakenCount();
    const float empty[6] = {INFINITY, INFINITY, INFINITY, -INFINITY, -INFINITY, -INFINITY};
    std::copy(empty, empty + 6, scene.shadow.receiverBounds);
    PrepareLightShadowMap(*scene.camera->GetRenderLoop(), scene.culled, scene.shadow);
    EXPECT_EQ(nullptr, scene.shadow.shadowMap);
    EXPECT_EQ(taken, GetTempRenderTexturePool()->GetTakenCount());
}

// Two cubes are the levels of one LOD group cross-fading a quarter of the way: the finer draws
// with fade 0.25, the coarser with 0.75. Their casters take the same fades into the light's
// map, so only the finer one (whose caster pass keeps fades up to a half) shadows the plane.
TEST_F(ShadowMapPicture, CastersDrawWithTheirLODLevelsFade)
{
    LogCapture log;
    ScopedShadowQuality quality;
    HardShadowsWithin25(quality);
    m_SceneReceiver = MaterialOf(kReceiverShader);
    m_ScenePlane = &NewMesh("Plane", m_QuadMesh, m_SceneReceiver, Vector3f(0, 0, 0), Vector3f(10, 10, 1));
    m_ScenePlane->SetCastShadows(0);
    Material* fading = MaterialOf(kCasterShader);
    MeshRenderer& finer = NewMesh("Finer", m_CubeMesh, fading, Vector3f(0, 2.5f, -2), Vector3f(1, 1, 1));
    MeshRenderer& coarser = NewMesh("Coarser", m_CubeMesh, fading, Vector3f(0, -2.5f, -2), Vector3f(1, 1, 1));
    m_SceneLight = &NewDirectionalLight();
    m_SceneLight->SetShadows(1);
    m_SceneCamera = &NewCamera();

    // The orthographic camera sees 10 units (over the bias): 2 below the first level's limit
    // with a cross-fade width of 8.
    // The group stays in the process-wide manager: the manager goes with the test.
    struct DropManager
    {
        ~DropManager() { CleanupGlobalLODGroupManager(); }
    } dropManager;
    LODGroupManager& lod = GetGlobalLODGroupManager();
    const float viewSize = 2.0f * m_SceneCamera->GetOrthographicSize() / lod.GetLODBias();
    LODGroupRecord group;
    group.levelCount = 2;
    group.thresholds[0] = viewSize + 2.0f;
    group.fadeParameters[0] = 8.0f;
    group.thresholds[1] = viewSize + 100.0f;
    group.maxDistanceSqr = 1.0e12f;
    const int groupIndex = lod.AddLODGroup(group);
    const auto joinGroup = [&] {
        const std::pair<MeshRenderer*, uint32_t> levels[] = {{&finer, 1u}, {&coarser, 2u}};
        for (const auto& level : levels)
        {
            SceneNode& node = GetRendererScene().GetNode(level.first->GetSceneHandle());
            node.lodManagerIndex = 0;
            node.lodGroupIndex = uint16_t(groupIndex);
            node.lodMask = level.second;
        }
    };
    ShadowScene scene;
    CameraCullingResults results;
    CullAndPrepareShadows(scene, results, 2, joinGroup);
    ASSERT_NE(scene.shadow.shadowMap, nullptr);
    // The camera draws both levels with the same fades.
    int seen = 0;
    for (const VisibleNode& node : results.visibleNodes)
    {
        if (node.renderer == &finer || node.renderer == &coarser)
        {
            EXPECT_NEAR(node.renderer == &finer ? 0.25f : 0.75f, node.lodFade, 1e-5f);
            ++seen;
        }
    }
    EXPECT_EQ(2, seen);

    RenderWithTheMap(scene, results);
    // 6.4 pixels a unit from -5: each cube's shadow falls on x 1 .. 3 at its own height.
    ExpectNear(Pixel(44, 48), {51, 51, 51});
    ExpectNear(Pixel(44, 16), {255, 128, 0});
    ExpectNear(Pixel(12, 48), {255, 128, 0});
    ReleaseMap(scene);
    for (const std::string& message : log.messages)
        ADD_FAILURE() << message;
}
// A cube just left of the view throws its shadow into it: the light's casters go through the
// same after-culling callbacks as the camera's visible renderers, so the cube is told it became
// visible although the camera itself does not draw it.
TEST_F(ShadowMapPicture, ARendererThatOnlyCastsIntoTheViewBecomesVisible)
{
    LogCapture log;
    ScopedShadowQuality quality;
    HardShadowsWithin25(quality);
    m_SceneReceiver = MaterialOf(kReceiverShader);
    m_ScenePlane = &NewMesh("Plane", m_QuadMesh, m_SceneReceiver, Vector3f(0, 0, 0), Vector3f(20, 10, 1));
    m_ScenePlane->SetCastShadows(0);
    MeshRenderer& outside = NewMesh("Outside", m_CubeMesh, MaterialOf(kCasterShader), Vector3f(-6.5f, 0, -2),
                                    Vector3f(1, 1, 1));
    m_SceneLight = &NewDirectionalLight();
    m_SceneLight->SetShadows(1);
    m_SceneCamera = &NewCamera();

    ShadowScene scene;
    CameraCullingResults results;
    Renderer::ProcessUpdateList();
    EXPECT_FALSE(outside.IsVisibleInScene());
    CullAndPrepareShadows(scene, results, 1);
    ASSERT_NE(scene.shadow.shadowMap, nullptr);
    for (const VisibleNode& node : results.visibleNodes)
        EXPECT_NE(node.renderer, &outside);
    EXPECT_TRUE(m_ScenePlane->IsVisibleInScene());
    EXPECT_TRUE(outside.IsVisibleInScene());

    RenderWithTheMap(scene, results);
    // The cube (x -7 .. -6, z -2.5 .. -1.5) shadows the plane on x -5.5 .. -3.5.
    ExpectNear(Pixel(6, 32), {51, 51, 51});
    ExpectNear(Pixel(19, 32), {255, 128, 0});
    ReleaseMap(scene);
    for (const std::string& message : log.messages)
        ADD_FAILURE() << message;
}
} // namespace
