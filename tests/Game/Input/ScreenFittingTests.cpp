#include <cmath>
#include <vector>
#include "PadSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/CameraMarkers.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/ScreenFitting.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
// Stands in for the effects library's blur image effect, found by its script class name.
class BlurEffectStandIn : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BlurEffectStandIn)
};
} // namespace Game
ORVEX_SCRIPT_CLASS(Game::BlurEffectStandIn, kGameImageName, "", "BlurEffect", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}

namespace inputtest
{
namespace
{
using OrvexEngine::Vector3;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

class ScreenFittingTest : public PadSceneTest
{
protected:
    void TearDown() override
    {
        for (int32_t id : m_Sprites)
            DestroyObjectImmediate(Object::IDToPointer(id));
        m_Sprites.clear();
        Game::CameraBlur::instance = nullptr;
        Game::CameraBlur::blurEffect = nullptr;
        Game::ClippingCamera::instance = nullptr;
        PadSceneTest::TearDown();
    }
    // An object showing a sprite `width` by `height` world units at the given scale.
    Ref<OrvexEngine::GameObject> Sprite(float width, float height, const Vector3& scale)
    {
        ::Object* made = ::Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        static_cast<::Sprite*>(made)->SetRect(Rectf(0.0f, 0.0f, 32.0f * width, 32.0f * height));
        static_cast<::Sprite*>(made)->SetPixelsToUnits(32.0f);
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        m_Sprites.push_back(made->GetInstanceID());
        Ref<OrvexEngine::GameObject> holder = New("Fitted");
        holder->AddComponent<OrvexEngine::SpriteRenderer>()->set_sprite(
            Ref<OrvexEngine::Sprite>(dynamic_cast<OrvexEngine::Sprite*>(GetManagedWrapperOfObject(made))));
        holder->get_transform()->set_localScale(scale);
        return holder;
    }
    static Vector3 Scale(const Ref<OrvexEngine::GameObject>& holder) { return holder->get_transform()->get_localScale(); }
    static Vector3 Covered(const Ref<OrvexEngine::GameObject>& holder)
    {
        return holder->GetComponent<OrvexEngine::Renderer>()->get_bounds().get_size();
    }

private:
    std::vector<int32_t> m_Sprites;
};
} // namespace

TEST_F(ScreenFittingTest, TheAspectFitCoversTheVisibleAreaTimesItsSizeWhateverTheStartScale)
{
    const float w = Game::ScreenInfo::GetScreenWidth();
    const float h = Game::ScreenInfo::GetScreenHeight();
    ASSERT_GT(w, 0.0f);
    for (float size : {1.0f, 0.5f})
    {
        Ref<OrvexEngine::GameObject> backdrop = Sprite(4.0f, 2.0f, Vector3(2.0f, 3.0f, 5.0f));
        backdrop->AddComponent<Game::ScaleToScreenAspect>()->size = size;
        Frame();
        // The 4 x 2 sprite was 8 x 6 at its start scale.
        EXPECT_NEAR(size * 2.0f * w / 8.0f, Scale(backdrop).x, 1e-4f) << size;
        EXPECT_NEAR(h / 6.0f * 3.0f * size, Scale(backdrop).y, 1e-4f) << size;
        EXPECT_FLOAT_EQ(1.0f, Scale(backdrop).z);
    }
}

TEST_F(ScreenFittingTest, TheWidthFitKeepsItsStartValueUntilAResizeThenCountsTheCurrentScale)
{
    const float w = Game::ScreenInfo::GetScreenWidth();
    Ref<OrvexEngine::GameObject> bar = Sprite(4.0f, 1.0f, Vector3(2.0f, 0.5f, 1.0f));
    Ref<Game::ScaleToScreenWidth> fit = bar->AddComponent<Game::ScaleToScreenWidth>();
    Frame();
    Frame();
    // The start value leaves the own scale out: the renderer was 8 wide at x scale 2.
    EXPECT_NEAR(w / 8.0f * 1.5f, Scale(bar).x, 1e-4f);
    EXPECT_FLOAT_EQ(0.5f, Scale(bar).y);
    // From the resize on, the current scale counts.
    const float resized = 1.5f * (w / Covered(bar).x * Scale(bar).x);
    Game::GameController::OnResize.Invoke();
    EXPECT_NEAR(resized, Scale(bar).x, 1e-4f);
    EXPECT_NEAR(resized, fit->xScale, 1e-4f);
    Frame();
    EXPECT_NEAR(resized, Scale(bar).x, 1e-4f);
    // Gone, it no longer hears the resize (another listener keeps the event raised).
    int heard = 0;
    const Game::OnResizeEvent::Handler other = Game::OnResizeEvent::OfCallable([&heard] { ++heard; });
    Game::GameController::OnResize += other;
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(fit.Get()));
    bar->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    Game::GameController::OnResize.Invoke();
    Game::GameController::OnResize -= other;
    EXPECT_EQ(1, heard);
    EXPECT_FLOAT_EQ(1.0f, Scale(bar).x);
}

TEST_F(ScreenFittingTest, TheWidthFitInUpdateFollowsEveryFrameAndIgnoresTheResize)
{
    const float w = Game::ScreenInfo::GetScreenWidth();
    Ref<OrvexEngine::GameObject> bar = Sprite(4.0f, 1.0f, Vector3(1.0f, 1.0f, 1.0f));
    bar->AddComponent<Game::ScaleToScreenWidth>()->scaleInUpdate = true;
    Frame();
    const float first = Scale(bar).x;
    // Every frame: the stretch of the view's width over the renderer's at the current scale.
    const float next = 1.5f * (w / Covered(bar).x * first);
    Frame();
    EXPECT_NEAR(next, Scale(bar).x, 1e-4f);
    bar->get_transform()->set_localScale(Vector3(0.25f, 1.0f, 1.0f));
    Game::GameController::OnResize.Invoke();
    EXPECT_FLOAT_EQ(0.25f, Scale(bar).x);
    const float after = 1.5f * (w / Covered(bar).x * 0.25f);
    Frame();
    EXPECT_NEAR(after, Scale(bar).x, 1e-4f);
}

TEST_F(ScreenFittingTest, TheTargetScaleStepsBySpeedPerSecondAndTheStartScaleComesBackWhenDisabled)
{
    Ref<OrvexEngine::GameObject> holder = New("Shrinking");
    holder->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    Ref<Game::ScaleToTargetScale> target = holder->AddComponent<Game::ScaleToTargetScale>();
    target->targetScale = Vector3(0.5f, 0.5f, 1.0f);
    Frame(0.1);
    const Vector3 first = Scale(holder);
    Frame(0.1);
    const Vector3 second = Scale(holder);
    // Both x and y shrink by speed 2 per second; z stays.
    EXPECT_NEAR(0.2f, first.x - second.x, 1e-4f);
    EXPECT_NEAR(0.2f, first.y - second.y, 1e-4f);
    EXPECT_FLOAT_EQ(1.0f, second.z);
    for (int i = 0; i < 10; ++i)
        Frame(0.1);
    // No stop at the target: the scale keeps stepping around it.
    EXPECT_NEAR(0.5f, Scale(holder).x, 0.2001f);
    target->set_enabled(false);
    EXPECT_FLOAT_EQ(1.0f, Scale(holder).x);
    EXPECT_FLOAT_EQ(1.0f, Scale(holder).y);
}

TEST_F(ScreenFittingTest, FillScreenScalesToTheCameraViewAndPlacesOnlyForTheLevelCamera)
{
    mainCamera->set_fieldOfView(60.0f);
    mainCamera->set_farClipPlane(21.0f);
    const float t = std::tan(30.0f * kDegrees);
    struct Row
    {
        bool useNormalCam;
        Vector3 position;
    };
    for (const Row& row : {Row{false, Vector3(4.0f, 4.0f, 4.0f)}, Row{true, Vector3(0.0f, 0.0f, 0.0f)}})
    {
        Ref<OrvexEngine::GameObject> quad = New("Quad");
        quad->get_transform()->set_position(Vector3(4.0f, 4.0f, 4.0f));
        quad->AddComponent<Game::FillScreen>()->useNormalCam = row.useNormalCam;
        Frame();
        EXPECT_NEAR(20.0f * t * mainCamera->get_aspect(), Scale(quad).x, 1e-3f) << row.useNormalCam;
        EXPECT_NEAR(20.0f * t, Scale(quad).y, 1e-3f) << row.useNormalCam;
        // The level camera at z -10 looks along +z: half of 20 in front of it is the plane.
        const Vector3 at = quad->get_transform()->get_position();
        EXPECT_NEAR(row.position.x, at.x, 1e-4f) << row.useNormalCam;
        EXPECT_NEAR(row.position.z, at.z, 1e-4f) << row.useNormalCam;
    }
    // The GUI camera by its name.
    Ref<OrvexEngine::GameObject> quad = New("Quad");
    Ref<Game::FillScreen> gui = quad->AddComponent<Game::FillScreen>();
    gui->useNormalGUICam = true;
    Frame();
    EXPECT_EQ(guiCamera.Get(), gui->cam.Get());
}

TEST_F(ScreenFittingTest, KeptScalesReturnToOne)
{
    for (bool keep : {true, false})
    {
        Ref<OrvexEngine::GameObject> holder = New("Kept");
        holder->get_transform()->set_localScale(Vector3(2.0f, 3.0f, 4.0f));
        if (keep)
            holder->AddComponent<Game::KeepScale>();
        else
            holder->AddComponent<Game::ChangeScale>();
        Frame();
        EXPECT_FLOAT_EQ(1.0f, Scale(holder).x) << keep;
        EXPECT_FLOAT_EQ(1.0f, Scale(holder).y) << keep;
        EXPECT_FLOAT_EQ(1.0f, Scale(holder).z) << keep;
    }
}

TEST_F(ScreenFittingTest, TheZoomFactorIsTheNormalCamerasOrOne)
{
    EXPECT_FLOAT_EQ(1.0f, Game::ScreenInfo::ZoomFactor());
    // A level camera not yet awake: its zoom factor is read as it stands.
    Ref<OrvexEngine::GameObject> holder = New("ZoomedCamera");
    holder->SetActive(false);
    Game::ScreenInfo::mainCam = holder->AddComponent<OrvexEngine::Camera>();
    Ref<Game::NormalCamera> normal = holder->AddComponent<Game::NormalCamera>();
    normal->set_zoomFactor(0.5f);
    EXPECT_FLOAT_EQ(0.5f, Game::ScreenInfo::ZoomFactor());
    Game::ScreenInfo::mainCam = mainCamera;
}

TEST_F(ScreenFittingTest, TheFirstBlurCameraSwitchesItsEffectAndASecondOneGoes)
{
    Game::BlurEffectStandIn::StaticClass();
    Game::CameraBlur::SetBlur(true);
    Ref<OrvexEngine::GameObject> first = New("BlurCamera");
    Ref<Game::BlurEffectStandIn> effect = first->AddComponent<Game::BlurEffectStandIn>();
    effect->set_enabled(false);
    Ref<Game::CameraBlur> blur = first->AddComponent<Game::CameraBlur>();
    ASSERT_EQ(blur.Get(), Game::CameraBlur::instance.Get());
    Game::CameraBlur::SetBlur(true);
    EXPECT_TRUE(effect->get_enabled());
    Game::CameraBlur::SetBlur(false);
    EXPECT_FALSE(effect->get_enabled());
    Ref<OrvexEngine::GameObject> second = New("OtherBlurCamera");
    Ref<Game::CameraBlur> extra = second->AddComponent<Game::CameraBlur>();
    Frame();
    EXPECT_FALSE(bool(extra));
    EXPECT_EQ(blur.Get(), Game::CameraBlur::instance.Get());
    blur->Destroy();
    EXPECT_FALSE(bool(Game::CameraBlur::instance));
    Game::CameraBlur::SetBlur(true);
    EXPECT_FALSE(effect->get_enabled());
}

TEST_F(ScreenFittingTest, TheClippingCameraRegistersOnWakingAndLeavesWithItsScene)
{
    Ref<OrvexEngine::GameObject> holder = New("ClippingCamera");
    Ref<Game::ClippingCamera> clipping = holder->AddComponent<Game::ClippingCamera>();
    EXPECT_EQ(clipping.Get(), Game::ClippingCamera::instance.Get());
    clipping->Destroy();
    EXPECT_FALSE(bool(Game::ClippingCamera::instance));
    clipping->Awake();
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(holder.Get()));
    EXPECT_FALSE(bool(Game::ClippingCamera::instance));
}
} // namespace inputtest
