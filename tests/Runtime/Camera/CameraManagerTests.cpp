// The camera manager: the frame's camera order, changes made while a list is drawn, the
// window rect, the current camera, renderables, OnRenderObject calls and the renderer flush.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/IParticleSystem.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace
{
// What the frame drew, as the cameras' names and "probe update" where the probes ran.
std::vector<std::string> gDrawn;
int gProbeUpdatesSeen = 0;
void (*gDuringRender)(Camera& camera) = nullptr;

void RecordProbeUpdates()
{
    const int updates = GetReflectionProbesPtr() != nullptr ? GetReflectionProbesPtr()->GetUpdateCount() : 0;
    for (; gProbeUpdatesSeen < updates; ++gProbeUpdatesSeen)
        gDrawn.push_back("probe update");
}

void RecordCamera(Camera& camera)
{
    RecordProbeUpdates();
    gDrawn.push_back(camera.GetGameObject().GetName());
    if (gDuringRender != nullptr)
        gDuringRender(camera);
}

class CameraManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CameraTestObjects::SetUpSuite(); }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        m_PreviousDevice = ActiveGraphicsDeviceUnchecked();
        SetActiveGraphicsDevice(&m_Device);
        m_CreatedProbes = GetReflectionProbesPtr() == nullptr;
        if (m_CreatedProbes)
            CreateReflectionProbes();
        m_Objects.Begin();
        gDrawn.clear();
        gProbeUpdatesSeen = GetReflectionProbes().GetUpdateCount();
        gDuringRender = nullptr;
        GetGlobalCallbacks().beforeCameraRender.Register(&RecordCamera);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().beforeCameraRender.Unregister(&RecordCamera);
        gDuringRender = nullptr;
        m_Objects.End();
        for (RenderTexture* texture : m_Textures)
            DestroySingleObject(texture);
        if (m_CreatedProbes)
            DestroyReflectionProbes();
        SetActiveGraphicsDevice(m_PreviousDevice);
    }

    Camera& NewCamera(const char* name, float depth)
    {
        Camera& camera = m_Objects.NewCamera(name);
        camera.SetDepth(depth);
        return camera;
    }
    RenderTexture& NewTexture()
    {
        RenderTexture* texture = static_cast<RenderTexture*>(
            Object::Produce(ClassID(RenderTexture), 0, kMemBaseObject, ObjectCreationMode::Default));
        texture->Reset();
        texture->SetWidth(16);
        texture->SetHeight(16);
        m_Textures.push_back(texture);
        return *texture;
    }
    void RenderFrame()
    {
        GetCameraManager().RenderOffscreenCameras();
        GetCameraManager().RenderOnscreenCameras();
        RecordProbeUpdates();
    }
    static std::vector<std::string> NamesOf(const dynamic_array<InstanceID>& ids)
    {
        std::vector<std::string> names;
        for (InstanceID id : ids)
        {
            Object* object = Object::IDToPointer(id);
            names.push_back(object != nullptr ? static_cast<Camera*>(object)->GetGameObject().GetName() : "<none>");
        }
        return names;
    }

    CameraTestObjects m_Objects;

private:
    GfxDeviceNull m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    bool m_CreatedProbes = false;
    std::vector<RenderTexture*> m_Textures;
};

typedef std::vector<std::string> Names;
} // namespace

TEST_F(CameraManagerTest, TexturesFirstThenTheProbesThenTheScreenInDepthOrder)
{
    Camera& late = NewCamera("RT1", 1.0f);
    late.SetTargetTexture(&NewTexture());
    Camera& early = NewCamera("RT0", 0.0f);
    early.SetTargetTexture(&NewTexture());
    NewCamera("A", 0.0f);
    NewCamera("B", 0.0f);
    NewCamera("C", -1.0f);
    Camera& other = NewCamera("D", 0.0f);
    other.SetTargetDisplay(1);

    RenderFrame();
    EXPECT_EQ((Names{"RT0", "RT1", "probe update", "C", "A", "B"}), gDrawn);
    EXPECT_EQ((Names{"C", "A", "B", "D"}), NamesOf(GetCameraManager().GetOnscreenCameraIDs()));
    EXPECT_EQ((Names{"RT0", "RT1"}), NamesOf(GetCameraManager().GetOffscreenCameraIDs()));
    // The last camera drawn stays current; the skipped display changes nothing.
    ASSERT_NE(nullptr, GetCameraManager().GetCurrentCameraPtr());
    EXPECT_STREQ("B", GetCameraManager().GetCurrentCameraPtr()->GetGameObject().GetName());
}

TEST_F(CameraManagerTest, EqualDepthsDrawInTheOrderAddedAndADepthChangeResorts)
{
    NewCamera("first", 0.0f);
    Camera& second = NewCamera("second", 0.0f);
    RenderFrame();
    EXPECT_EQ((Names{"probe update", "first", "second"}), gDrawn);
    second.SetDepth(-1.0f);
    gDrawn.clear();
    RenderFrame();
    EXPECT_EQ((Names{"probe update", "second", "first"}), gDrawn);
}

TEST_F(CameraManagerTest, ACameraDisabledDuringThePassIsNotDrawnLaterAndIsGoneAfterwards)
{
    static Camera* victim = nullptr;
    static Camera* added = nullptr;
    NewCamera("A", 0.0f);
    victim = &NewCamera("B", 1.0f);
    added = &NewCamera("E", 2.0f);
    added->SetEnabled(false);
    gDuringRender = [](Camera& camera) {
        if (std::string(camera.GetGameObject().GetName()) != "A")
            return;
        victim->SetEnabled(false);
        // Joins only when the pass is done.
        added->SetEnabled(true);
        EXPECT_EQ((Names{"A", "B"}), NamesOf(GetCameraManager().GetOnscreenCameraIDs()));
    };
    RenderFrame();
    EXPECT_EQ((Names{"probe update", "A"}), gDrawn);
    EXPECT_EQ((Names{"A", "E"}), NamesOf(GetCameraManager().GetOnscreenCameraIDs()));
    gDuringRender = nullptr;
    gDrawn.clear();
    RenderFrame();
    EXPECT_EQ((Names{"probe update", "A", "E"}), gDrawn);
}

TEST_F(CameraManagerTest, ATargetSetWhileDrawingMovesTheCameraWhenThePassIsDone)
{
    static Camera* moved = nullptr;
    static RenderTexture* texture = nullptr;
    NewCamera("A", 0.0f);
    moved = &NewCamera("B", 1.0f);
    texture = &NewTexture();
    gDuringRender = [](Camera& camera) {
        if (std::string(camera.GetGameObject().GetName()) == "A")
            moved->SetTargetTexture(texture);
    };
    GetCameraManager().RenderOnscreenCameras();
    EXPECT_EQ((Names{"A", "B"}), gDrawn);
    EXPECT_EQ((Names{"A"}), NamesOf(GetCameraManager().GetOnscreenCameraIDs()));
    EXPECT_EQ((Names{"B"}), NamesOf(GetCameraManager().GetOffscreenCameraIDs()));
}

TEST_F(CameraManagerTest, ACameraDestroyedWhileDrawingLeavesNoEntry)
{
    static Camera* doomed = nullptr;
    NewCamera("A", 0.0f);
    doomed = &NewCamera("B", 1.0f);
    gDuringRender = [](Camera& camera) {
        if (std::string(camera.GetGameObject().GetName()) == "A")
            DestroyObjectImmediate(&doomed->GetGameObject());
    };
    GetCameraManager().RenderOnscreenCameras();
    EXPECT_EQ((Names{"A"}), gDrawn);
    EXPECT_EQ((Names{"A"}), NamesOf(GetCameraManager().GetOnscreenCameraIDs()));
}

TEST_F(CameraManagerTest, WithoutCamerasTheProbesStillUpdateOncePerFrame)
{
    RenderFrame();
    RenderFrame();
    EXPECT_EQ((Names{"probe update", "probe update"}), gDrawn);
    EXPECT_EQ(nullptr, GetCameraManager().GetCurrentCameraPtr());
    EXPECT_EQ(0, GetCameraManager().GetCurrentCameraID());
}

TEST_F(CameraManagerTest, RemovingTheCurrentCameraMakesTheFirstScreenCameraCurrent)
{
    Camera& first = NewCamera("first", 0.0f);
    Camera& second = NewCamera("second", 1.0f);
    GetCameraManager().SetCurrentCamera(&second);
    second.SetEnabled(false);
    EXPECT_EQ(&first, GetCameraManager().GetCurrentCameraPtr());
    first.SetEnabled(false);
    EXPECT_EQ(nullptr, GetCameraManager().GetCurrentCameraPtr());
}

TEST_F(CameraManagerTest, ATextureCameraGivenAnotherTextureStaysCurrent)
{
    NewCamera("screen", 0.0f);
    Camera& rt = NewCamera("RT", 0.0f);
    rt.SetTargetTexture(&NewTexture());
    const struct
    {
        bool toTexture;
        const char* current;
    } cases[] = {{true, "RT"}, {false, "screen"}};
    for (const auto& c : cases)
    {
        rt.SetTargetTexture(&NewTexture());
        GetCameraManager().SetCurrentCamera(&rt);
        if (c.toTexture)
            rt.SetTargetTexture(&NewTexture());
        else
            rt.SetTargetTexture(nullptr);
        ASSERT_NE(nullptr, GetCameraManager().GetCurrentCameraPtr()) << c.current;
        EXPECT_STREQ(c.current, GetCameraManager().GetCurrentCameraPtr()->GetGameObject().GetName());
    }
}

TEST_F(CameraManagerTest, TheOffscreenPassGivesTheScreenViewportBack)
{
    Camera& rt = NewCamera("RT", 0.0f);
    rt.SetTargetTexture(&NewTexture());
    const RectInt screen{3, 4, 50, 60};
    GetCameraManager().SetActiveViewport(screen);
    gDuringRender = [](Camera&) { GetCameraManager().SetActiveViewport(RectInt{0, 0, 16, 16}); };
    GetCameraManager().RenderOffscreenCameras();
    EXPECT_EQ((Names{"RT"}), gDrawn);
    const RectInt& after = GetCameraManager().GetActiveViewport();
    EXPECT_EQ(screen.x, after.x);
    EXPECT_EQ(screen.y, after.y);
    EXPECT_EQ(screen.width, after.width);
    EXPECT_EQ(screen.height, after.height);
}

TEST_F(CameraManagerTest, TheWindowRectResetsImplicitAspectsOfScreenCamerasOnly)
{
    Camera& implicit = NewCamera("implicit", 0.0f);
    Camera& fixed = NewCamera("fixed", 0.0f);
    fixed.SetAspect(3.0f);
    Camera& offscreen = NewCamera("offscreen", 0.0f);
    offscreen.SetTargetTexture(&NewTexture());
    offscreen.SetAspect(5.0f);
    offscreen.ResetAspect();
    const float textureAspect = offscreen.GetAspect();

    GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 200.0f, 50.0f));
    EXPECT_FLOAT_EQ(4.0f, implicit.GetAspect());
    EXPECT_FLOAT_EQ(3.0f, fixed.GetAspect());
    GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 80.0f, 0.0f));
    EXPECT_FLOAT_EQ(1.0f, implicit.GetAspect());
    EXPECT_FLOAT_EQ(3.0f, fixed.GetAspect());
    EXPECT_FLOAT_EQ(textureAspect, offscreen.GetAspect());
    EXPECT_EQ(Rectf(0.0f, 0.0f, 80.0f, 0.0f), GetCameraManager().GetWindowRect());
}

TEST_F(CameraManagerTest, EachScreenCameraBringsTheRendererSceneUpToDateAndEndsItsQueuedRemovals)
{
    NewCamera("screen", 0.0f);
    RendererScene& scene = GetRendererScene();
    const int before = scene.GetNodeCount();
    const AABB box(Vector3f(0, 0, 5), Vector3f(1, 1, 1));
    // A node left without a renderer goes with the rebuild a camera's render starts with.
    scene.AddNode(nullptr, 0, box);
    scene.RequestStaticRebuild();
    GetCameraManager().RenderOnscreenCameras();
    const int afterRebuild = scene.GetNodeCount();
    // A removal asked for while the scene was locked is carried out when the camera is done.
    const int queued = scene.AddNode(nullptr, 0, box);
    scene.SetPreventAddRemove(true);
    scene.RemoveRenderer(queued);
    scene.SetPreventAddRemove(false);
    const int whileQueued = scene.GetNodeCount();
    GetCameraManager().RenderOnscreenCameras();
    const int afterRender = scene.GetNodeCount();
    // Whatever a failure left behind is not the next test's.
    scene.EndCameraRender();
    while (scene.GetNodeCount() > before)
        scene.RemoveRenderer(scene.GetNodeCount() - 1);
    EXPECT_EQ(afterRebuild, before);
    EXPECT_EQ(whileQueued, before + 1);
    EXPECT_EQ(afterRender, before);
}

TEST_F(CameraManagerTest, TheScriptingCountsListScreenCamerasFirst)
{
    Camera& texture = NewCamera("texture", -5.0f);
    texture.SetTargetTexture(&NewTexture());
    Camera& screen = NewCamera("screen", 3.0f);
    EXPECT_EQ(2, GetCameraManager().GetCameraCount());
    Camera* cameras[4] = {&screen, &screen, &screen, &screen};
    EXPECT_EQ(2, GetCameraManager().GetAllCameras(cameras, 4));
    EXPECT_EQ(&screen, cameras[0]);
    EXPECT_EQ(&texture, cameras[1]);
    EXPECT_EQ(nullptr, cameras[2]);
    EXPECT_EQ(nullptr, cameras[3]);
    Camera* one[1] = {nullptr};
    EXPECT_EQ(1, GetCameraManager().GetAllCameras(one, 1));
    EXPECT_EQ(&screen, one[0]);
}

namespace
{
struct RecordingRenderable : Renderable
{
    void RenderRenderable(const CameraCullingResults&, GlobalShaderState&) override {}
};

std::vector<Orvex::Behaviour*> gCalled;
Orvex::BehaviourListNode* gNodeToUnlink = nullptr;
Orvex::BehaviourListNode* gNodeToLink = nullptr;

void RecordCall(Orvex::Behaviour& script)
{
    gCalled.push_back(&script);
    if (gNodeToUnlink != nullptr)
        gNodeToUnlink->Unlink();
    if (gNodeToLink != nullptr)
        GetCameraManager().AddRenderObjectNode(*gNodeToLink);
    gNodeToUnlink = gNodeToLink = nullptr;
}
} // namespace

TEST_F(CameraManagerTest, RenderablesKeepQueueOrderAndComeOutWhole)
{
    RecordingRenderable halo, overlay, background;
    CameraManager& manager = GetCameraManager();
    manager.AddRenderable(&halo, 3000);
    manager.AddRenderable(&overlay, 4000);
    manager.AddRenderable(&background, 1000);
    manager.AddRenderable(&overlay, 3000);
    std::vector<std::pair<int, Renderable*>> entries;
    for (const RenderableEntry* e = manager.RenderablesBegin(); e != manager.RenderablesEnd(); ++e)
        entries.emplace_back(e->queue, e->renderable);
    const std::vector<std::pair<int, Renderable*>> expected = {
        {1000, &background}, {3000, &halo}, {3000, &overlay}, {4000, &overlay}};
    EXPECT_EQ(expected, entries);
    manager.RemoveRenderable(&overlay);
    ASSERT_EQ(2, manager.RenderablesEnd() - manager.RenderablesBegin());
    EXPECT_EQ(&halo, manager.RenderablesBegin()[1].renderable);
    manager.RemoveRenderable(&halo);
    manager.RemoveRenderable(&background);
    EXPECT_EQ(manager.RenderablesBegin(), manager.RenderablesEnd());
}

TEST_F(CameraManagerTest, OnRenderObjectCallsEachListedScriptOncePerPassInOrder)
{
    Camera& a = NewCamera("a", 0.0f);
    Camera& b = NewCamera("b", 0.0f);
    Camera& c = NewCamera("c", 0.0f);
    Orvex::BehaviourListNode nodeA(&a), nodeB(&b), nodeC(&c);
    SetRenderObjectCallFunction(&RecordCall);
    CameraManager& manager = GetCameraManager();
    manager.AddRenderObjectNode(nodeA);
    manager.AddRenderObjectNode(nodeB);
    gCalled.clear();
    // The first call takes b out of the list and puts c in: neither is called this pass.
    gNodeToUnlink = &nodeB;
    gNodeToLink = &nodeC;
    manager.InvokeOnRenderObject();
    EXPECT_EQ((std::vector<Orvex::Behaviour*>{&a}), gCalled);
    gCalled.clear();
    manager.InvokeOnRenderObject();
    EXPECT_EQ((std::vector<Orvex::Behaviour*>{&a, &c}), gCalled);
    nodeA.Unlink();
    nodeC.Unlink();
    gCalled.clear();
    manager.InvokeOnRenderObject();
    EXPECT_TRUE(gCalled.empty());
    SetRenderObjectCallFunction(nullptr);
}

namespace
{
struct ParticlesDouble : IParticleSystem
{
    int syncs = 0;
    void SyncJobs() override { ++syncs; }
};
} // namespace

TEST_F(CameraManagerTest, FlushingRendererUpdatesWaitsForTheParticlesFirst)
{
    ParticlesDouble particles;
    IParticleSystem* previous = GetParticlesInterface();
    SetParticlesInterface(&particles);
    FlushRendererUpdates();
    EXPECT_EQ(1, particles.syncs);
    SetParticlesInterface(previous);
    // Without a particle module the flush still runs.
    FlushRendererUpdates();
    EXPECT_EQ(1, particles.syncs);
}
