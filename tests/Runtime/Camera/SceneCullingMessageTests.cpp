// "OnWillRenderObject" during scene culling, with renderer components on game objects: the
// message reaches the visible renderers that ask for it, a handler that moves its renderer has
// it drawn where it moved to, and one that removes its renderer only queues the removal.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneCulling.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "tests/Runtime/Camera/CullingJobsTestSupport.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"

namespace
{
struct WillRenderScript
{
    std::vector<std::string> calls;
    bool lockedDuringCall = false;
    // What the handler does to its game object.
    Vector3f moveTo = Vector3f(0, 0, 0);
    bool move = false;
    bool disableRenderer = false;
};
WillRenderScript* gScript = nullptr;

// Stands in for a script: every Transform answers the message.
void HandleWillRenderObject(Object* receiver, int, MessageData*)
{
    if (gScript == nullptr)
        return;
    Transform& transform = *static_cast<Transform*>(receiver);
    Orvex::GameObject& gameObject = transform.GetGameObject();
    gScript->calls.push_back(gameObject.GetName());
    gScript->lockedDuringCall = GetRendererScene().IsAddRemovePrevented();
    if (gScript->move)
        transform.SetPosition(gScript->moveTo);
    if (gScript->disableRenderer)
        static_cast<MeshRenderer*>(gameObject.GetComponentByClassID(MeshRenderer::kClassID))->SetEnabled(false);
}

class OnWillRenderObjectTest : public RendererTest
{
protected:
    // The stand-in handler goes into the table before it is built.
    static void SetUpTestSuite()
    {
        s_BuiltTable = GetMessageHandlers() == nullptr;
        if (!s_BuiltTable)
            return;
        Object::InitializeAllClasses();
        CreateMessageHandlers();
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
        Renderer::InitializeClass();
        MeshRenderer::InitializeClass();
        MeshFilter::InitializeClass();
        RegisterMessageHandler(Transform::kClassID, kWillRenderObject, &HandleWillRenderObject, 0);
        BuildMessageHandlerTable();
    }
    static void TearDownTestSuite()
    {
        if (s_BuiltTable)
            DestroyMessageHandlers();
        s_BuiltTable = false;
    }
    void SetUp() override
    {
        if (!s_BuiltTable)
            GTEST_SKIP() << "the message table was built by another suite without the stand-in handler";
        RendererTest::SetUp();
        gScript = &script;
    }
    void TearDown() override
    {
        if (!s_BuiltTable)
            return;
        gScript = nullptr;
        RendererTest::TearDown();
    }

    MeshRenderer& NewAt(const char* name, const Vector3f& position, bool wantsMessage)
    {
        Orvex::GameObject& gameObject = NewGameObject(name, "MeshRenderer");
        gameObject.GetTransformPtr()->SetPosition(position);
        MeshRenderer& renderer = Get<MeshRenderer>(gameObject);
        Renderer::ProcessUpdateList();
        EXPECT_NE(renderer.GetSceneHandle(), -1);
        if (renderer.GetSceneHandle() != -1)
            GetRendererScene().GetNode(renderer.GetSceneHandle()).wantsOnWillRenderObject = wantsMessage ? 1 : 0;
        return renderer;
    }
    void Cull(CameraCullingResults& results)
    {
        SceneCullingParameters& p = results.sceneCullingParameters;
        GetRendererScene().UpdateDirtyBounds();
        GetRendererScene().GetCullData(p.renderers[kCullListStatic], p.renderers[kCullListDynamic]);
        results.InitVisibility(nullptr);
        p.cullingMask = 0xFFFFFFFFu;
        SetBoxViewPlanes(p, 10.0f, 100.0f);
        CullScene(p, results);
    }

    WillRenderScript script;
    static bool s_BuiltTable;
};
bool OnWillRenderObjectTest::s_BuiltTable = false;
} // namespace

TEST_F(OnWillRenderObjectTest, VisibleRenderersThatAskAreToldWithTheSceneLocked)
{
    NewAt("Asks", Vector3f(1, 0, 5), true);
    NewAt("Silent", Vector3f(2, 0, 5), false);
    NewAt("AsksOutside", Vector3f(80, 0, 5), true);
    CameraCullingResults results;
    Cull(results);
    EXPECT_EQ(script.calls, (std::vector<std::string>{"Asks"}));
    EXPECT_TRUE(script.lockedDuringCall);
    EXPECT_FALSE(GetRendererScene().IsAddRemovePrevented());
    EXPECT_EQ(results.visibleNodes.size(), 2u);
}

TEST_F(OnWillRenderObjectTest, AHandlerThatMovesItsRendererHasItDrawnWhereItMoved)
{
    MeshRenderer& renderer = NewAt("Mover", Vector3f(1, 0, 5), true);
    script.move = true;
    script.moveTo = Vector3f(4, 2, 6);
    CameraCullingResults results;
    Cull(results);
    ASSERT_EQ(results.visibleNodes.size(), 1u);
    EXPECT_EQ(results.visibleNodes[0].renderer, static_cast<BaseRenderer*>(&renderer));
    const Matrix4x4f& m = results.visibleNodes[0].transformInfo.worldMatrix;
    EXPECT_FLOAT_EQ(m.Get(0, 3), 4.0f);
    EXPECT_FLOAT_EQ(m.Get(1, 3), 2.0f);
    EXPECT_FLOAT_EQ(m.Get(2, 3), 6.0f);
    EXPECT_FALSE(renderer.IsTransformInfoDirty());
}

TEST_F(OnWillRenderObjectTest, AHandlerThatRemovesItsRendererLeavesItUntilTheCameraRenderEnds)
{
    NewAt("Leaver", Vector3f(1, 0, 5), true);
    script.disableRenderer = true;
    CameraCullingResults results;
    Cull(results);
    ASSERT_EQ(GetRendererScene().GetNodeCount(), 1);
    EXPECT_EQ(GetRendererScene().GetNode(0).disabled, 1);
    EXPECT_EQ(results.visibleNodes.size(), 1u);
    GetRendererScene().EndCameraRender();
    EXPECT_EQ(GetRendererScene().GetNodeCount(), 0);
}
