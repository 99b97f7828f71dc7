#include <string>
#include "PadSceneTestSupport.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/CameraAdCheck.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

using Game::GameController;
using OrvexEngine::Rect;

namespace inputtest
{
namespace
{
// A phone screen 1136 pixels high, a game controller with a 100-pixel banner showing.
class CameraAdCheckTest : public PadSceneTest
{
protected:
    void SetUp() override
    {
        screenHeight = 1136;
        PadSceneTest::SetUp();
        StartController();
        GameController::instance->adHeight = 100.0f;
    }
    static float Height(const Ref<OrvexEngine::Camera>& camera) { return camera->get_rect().m_Height; }
};
} // namespace

TEST_F(CameraAdCheckTest, AViewportEndsBelowTheBannerOnceAndReturnsWithoutAds)
{
    Ref<Game::CameraAdCheckGeneric> check = mainCamera->get_gameObject()->AddComponent<Game::CameraAdCheckGeneric>();
    Frame();
    EXPECT_FLOAT_EQ(1036.0f / 1136.0f, Height(mainCamera));
    EXPECT_FLOAT_EQ(100.0f, check->adHeight);
    // A second fit leaves it.
    GameController::instance->CheckAllCamsForAds();
    EXPECT_FLOAT_EQ(1036.0f / 1136.0f, Height(mainCamera));

    GameController::OnAdsDisable();
    const Rect full = mainCamera->get_rect();
    EXPECT_EQ(0.0f, full.m_XMin);
    EXPECT_EQ(0.0f, full.m_YMin);
    EXPECT_EQ(1.0f, full.m_Width);
    EXPECT_EQ(1.0f, full.m_Height);
    GameController::instance->CheckAllCamsForAds();
    EXPECT_FLOAT_EQ(1036.0f / 1136.0f, Height(mainCamera));

    // Snapped: the full height; unsnapped: fitted again.
    GameController::instance->SetDeactivateAdsOnSnapView(true);
    EXPECT_EQ(1.0f, Height(mainCamera));
    GameController::instance->SetDeactivateAdsOnSnapView(false);
    EXPECT_FLOAT_EQ(1036.0f / 1136.0f, Height(mainCamera));
}

TEST_F(CameraAdCheckTest, WithoutAVisibleBannerNothingChanges)
{
    struct HiddenBanner : flowtest::ServicesDouble
    {
        bool GetAdVisibility() const override { return false; }
    } hidden;
    Game::GameServicesLink::current = &hidden;
    mainCamera->get_gameObject()->AddComponent<Game::CameraAdCheckGeneric>();
    Frame();
    EXPECT_EQ(1.0f, Height(mainCamera));
    Game::GameServicesLink::current = &services;
}

TEST_F(CameraAdCheckTest, AClippingCameraShowsItsPanelsStrip)
{
    // The panel's parent at half width; the strip seen through the GUI camera.
    Ref<OrvexEngine::GameObject> panel = New("Panel");
    panel->get_transform()->set_localScale(OrvexEngine::Vector3(0.5f, 1.0f, 1.0f));
    Ref<OrvexEngine::GameObject> clip = New("ClippingCamera");
    clip->get_transform()->set_parent(panel->get_transform());
    Ref<OrvexEngine::Camera> camera = clip->AddComponent<OrvexEngine::Camera>();
    Ref<Game::CameraAdCheckClippingCamera> check = clip->AddComponent<Game::CameraAdCheckClippingCamera>();
    check->panelCamera = guiCamera;
    Frame();
    const float left = guiCamera->WorldToViewportPoint(OrvexEngine::Vector3(-2.75f, 0.0f, 0.0f)).x;
    const float right = guiCamera->WorldToViewportPoint(OrvexEngine::Vector3(2.75f, 0.0f, 0.0f)).x;
    EXPECT_NEAR(left, check->boundsLeftXViewport, 1e-5f);
    EXPECT_NEAR(right, check->boundsRightXViewport, 1e-5f);
    const Rect rect = camera->get_rect();
    EXPECT_NEAR(left, rect.m_XMin, 1e-5f);
    EXPECT_NEAR(right - left, rect.m_Width, 1e-5f);
    EXPECT_FLOAT_EQ(1036.0f / 1136.0f, rect.m_Height);
}

TEST_F(CameraAdCheckTest, TheRendererBoundsGrowFromAnEmptyBoxAtTheOrigin)
{
    // A 2 x 1 sprite at (5, 3) and a missing entry.
    ::Object* made = ::Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
    made->Reset();
    static_cast<::Sprite*>(made)->SetRect(Rectf(0.0f, 0.0f, 64.0f, 32.0f));
    static_cast<::Sprite*>(made)->SetPixelsToUnits(32.0f);
    made->AfterLoad(AfterLoadMode::CreatedFromCode);
    Ref<OrvexEngine::GameObject> holder = New("Panel");
    holder->get_transform()->set_position(OrvexEngine::Vector3(5.0f, 3.0f, 0.0f));
    Ref<OrvexEngine::SpriteRenderer> renderer = holder->AddComponent<OrvexEngine::SpriteRenderer>();
    renderer->set_sprite(Ref<OrvexEngine::Sprite>(dynamic_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(made))));
    ScriptArray<Ref<OrvexEngine::Renderer>> renderers = ScriptArray<Ref<OrvexEngine::Renderer>>::New(2);
    renderers.Set(1, renderer);
    const OrvexEngine::Bounds total = Game::CameraAdCheckClippingCamera::EncapsulateRendererBounds(renderers);
    EXPECT_FLOAT_EQ(0.0f, total.get_min().x);
    EXPECT_FLOAT_EQ(0.0f, total.get_min().y);
    EXPECT_FLOAT_EQ(6.0f, total.get_max().x);
    EXPECT_FLOAT_EQ(3.5f, total.get_max().y);
    const OrvexEngine::Bounds none =
        Game::CameraAdCheckClippingCamera::EncapsulateRendererBounds(ScriptArray<Ref<OrvexEngine::Renderer>>());
    EXPECT_FLOAT_EQ(0.0f, none.get_size().x);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(holder.Get()));
    DestroyObjectImmediate(made);
}
} // namespace inputtest
