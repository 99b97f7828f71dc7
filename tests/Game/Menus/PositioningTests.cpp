#include <cmath>
#include "MenusSceneTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/Positioning.h"
#include "Game/Menus/PositioningPlayerInMenu.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

using Game::GameController;
using Game::Positioning;
using Game::PositioningPlayerInMenu;
using OrvexEngine::Vector3;

namespace menutest
{
namespace
{
// The NGUI camera's view: x from 3 - 2/3 to 3 + 2/3, y from 1 to 3.
constexpr float kHalfWidth = 2.0f / 3.0f;

class PositioningTest : public MenusSceneTest
{
protected:
    template <class T> Ref<T> Place(const char* name, const Vector3& start, bool ngui = true)
    {
        Ref<OrvexEngine::GameObject> element = New(name);
        element->get_transform()->set_position(start);
        Ref<T> placement = element->AddComponent<T>();
        placement->useNGUICamera = ngui;
        return placement;
    }
    static void Resize()
    {
        if (!GameController::OnResize.IsEmpty())
            GameController::OnResize();
    }
    static void ResizePlayers()
    {
        if (!GameController::OnResizePlayersInMenu.IsEmpty())
            GameController::OnResizePlayersInMenu();
    }
    static Vector3 Where(const Ref<OrvexEngine::MonoBehaviour>& component)
    {
        return component->get_transform()->get_position();
    }
};

void ExpectAt(const Vector3& seen, float x, float y, float z)
{
    EXPECT_NEAR(seen.x, x, 1e-4f);
    EXPECT_NEAR(seen.y, y, 1e-4f);
    EXPECT_NEAR(seen.z, z, 1e-4f);
}

TEST_F(PositioningTest, DefaultFactorsPutTheElementTopLeftOfTheMainCamerasViewAtItsOwnDepth)
{
    Ref<Positioning> placement = Place<Positioning>("Element", Vector3(9.0f, 9.0f, 4.0f), false);
    Frame();
    // The main camera: perspective, 60 degrees high, 10 units in front of the plane z = 0.
    const float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    ExpectAt(Where(placement), -halfHeight * 640.0f / 960.0f, halfHeight, 4.0f);
    EXPECT_EQ(placement->cam.Get(), mainCamera.Get());
    EXPECT_TRUE(placement->inited);
}

TEST_F(PositioningTest, TheCentreOfAnOrthographicCameraCentredOnThreeTwo)
{
    Ref<Positioning> placement = Place<Positioning>("Element", Vector3(0.0f, 0.0f, 7.0f));
    placement->PositionFactor = OrvexEngine::Vector2(0.5f, 0.5f);
    Frame();
    ExpectAt(Where(placement), 3.0f, 2.0f, 7.0f);
}

TEST_F(PositioningTest, SetPositionFactorsPlacesAtOnce)
{
    Ref<Positioning> placement = Place<Positioning>("Element", Vector3(0.0f, 0.0f, 1.0f));
    Frame();
    placement->SetPositionFactors(1.0f, 0.0f);
    ExpectAt(Where(placement), 3.0f + kHalfWidth, 1.0f, 1.0f);
    EXPECT_EQ(placement->GetPositionFactors().x, 1.0f);
}

TEST_F(PositioningTest, TheGUICameraIsUsedOnlyInsideALevel)
{
    Ref<Positioning> inLevel = Place<Positioning>("InLevel", Vector3(0.0f, 0.0f, 0.0f), false);
    inLevel->useNormalGUICamera = true;
    inLevel->PositionFactor = OrvexEngine::Vector2(1.0f, 1.0f);
    inLevel->Start();
    EXPECT_EQ(inLevel->cam.Get(), guiCamera.Get());
    ExpectAt(Where(inLevel), 3.2f, 4.8f, 0.0f);

    Game::MenusLink::current = nullptr;
    Ref<Positioning> inMenu = Place<Positioning>("InMenu", Vector3(0.0f, 0.0f, 0.0f), false);
    inMenu->useNormalGUICamera = true;
    inMenu->Start();
    EXPECT_EQ(inMenu->cam.Get(), mainCamera.Get());
}

TEST_F(PositioningTest, ANamedCameraTheSceneLacksFailsTheStart)
{
    Ref<OrvexEngine::GameObject> holder = nguiCamera->get_gameObject();
    holder->set_name(ScriptString("Elsewhere"));
    Ref<Positioning> placement = Place<Positioning>("Element", Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_THROW(placement->Start(), NullReferenceException);
    ExpectAt(Where(placement), 5.0f, 5.0f, 0.0f);
}

TEST_F(PositioningTest, ResizesReplaceUnlessExcludedOrPlacedEveryFrame)
{
    Ref<Positioning> follows = Place<Positioning>("Follows", Vector3(0.0f, 0.0f, 0.0f));
    Ref<Positioning> excluded = Place<Positioning>("Excluded", Vector3(0.0f, 0.0f, 0.0f));
    excluded->excludeFromRepositioning = true;
    Ref<Positioning> perFrame = Place<Positioning>("PerFrame", Vector3(0.0f, 0.0f, 0.0f));
    perFrame->positioningInUpdate = true;
    Frame();
    ExpectAt(Where(follows), 3.0f - kHalfWidth, 3.0f, 0.0f);

    // The view grows to twice the size between frames; the resize comes after.
    nguiCamera->set_orthographicSize(2.0f);
    Frame();
    ExpectAt(Where(perFrame), 3.0f - 2.0f * kHalfWidth, 4.0f, 0.0f);
    ExpectAt(Where(follows), 3.0f - kHalfWidth, 3.0f, 0.0f);
    perFrame->OnlySetFactor(OrvexEngine::Vector2(0.5f, 0.5f));
    Resize();
    ExpectAt(Where(follows), 3.0f - 2.0f * kHalfWidth, 4.0f, 0.0f);
    ExpectAt(Where(excluded), 3.0f - kHalfWidth, 3.0f, 0.0f);
    // The resize handler leaves the per-frame one to its late update.
    ExpectAt(Where(perFrame), 3.0f - 2.0f * kHalfWidth, 4.0f, 0.0f);
    Frame();
    ExpectAt(Where(perFrame), 3.0f, 2.0f, 0.0f);
}

TEST_F(PositioningTest, OnlySetFactorWaitsForTheNextResize)
{
    Ref<Positioning> placement = Place<Positioning>("Element", Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    placement->OnlySetFactor(OrvexEngine::Vector2(0.5f, 0.5f));
    ExpectAt(Where(placement), 3.0f - kHalfWidth, 3.0f, 0.0f);
    Resize();
    ExpectAt(Where(placement), 3.0f, 2.0f, 0.0f);
}

TEST_F(PositioningTest, StartingAgainKeepsOneResizeSubscriptionAndDestroyingLeavesNone)
{
    const size_t before = GameController::OnResize.GetCount();
    Ref<Positioning> placement = Place<Positioning>("Element", Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    placement->Start();
    placement->Start();
    EXPECT_EQ(GameController::OnResize.GetCount(), before + 1);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(placement->get_gameObject().Get()));
    EXPECT_EQ(GameController::OnResize.GetCount(), before);
}

TEST_F(PositioningTest, AGoneCameraIsChosenAgain)
{
    Ref<Positioning> placement = Place<Positioning>("Element", Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(nguiCamera.Get()));
    Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(ScriptString("NGUICamera"));
    Ref<OrvexEngine::Camera> replacement = holder->AddComponent<OrvexEngine::Camera>();
    replacement->set_orthographic(true);
    replacement->set_orthographicSize(2.0f);
    placement->SetPosition();
    EXPECT_EQ(placement->cam.Get(), replacement.Get());
    ExpectAt(Where(placement), 3.0f - 2.0f * kHalfWidth, 4.0f, 0.0f);
}

TEST_F(PositioningTest, AMenuFootballerMovesOnlyAcrossOnItsResize)
{
    Ref<PositioningPlayerInMenu> player = Place<PositioningPlayerInMenu>("Footballer", Vector3(0.0f, 0.0f, 2.0f));
    player->PositionFactor = OrvexEngine::Vector2(0.0f, 0.0f);
    Frame();
    ExpectAt(Where(player), 3.0f - kHalfWidth, 1.0f, 2.0f);
    player->get_transform()->set_position(Vector3(0.0f, -4.0f, 2.0f));
    nguiCamera->set_orthographicSize(2.0f);
    Resize();
    // The screen resize is not the footballers' event.
    ExpectAt(Where(player), 0.0f, -4.0f, 2.0f);
    ResizePlayers();
    ExpectAt(Where(player), 3.0f - 2.0f * kHalfWidth, -4.0f, 2.0f);
    const size_t subscribed = GameController::OnResizePlayersInMenu.GetCount();
    player->Start();
    EXPECT_EQ(GameController::OnResizePlayersInMenu.GetCount(), subscribed);
}

TEST_F(PositioningTest, AMenuFootballerCanFollowAcrossEveryFrame)
{
    Ref<PositioningPlayerInMenu> player = Place<PositioningPlayerInMenu>("Footballer", Vector3(0.0f, 0.0f, 0.0f));
    player->PositionFactor = OrvexEngine::Vector2(1.0f, 1.0f);
    player->xPositioningInUpdate = true;
    player->positioningInUpdate = true;
    Frame();
    player->get_transform()->set_position(Vector3(0.0f, 0.5f, 0.0f));
    Frame();
    ExpectAt(Where(player), 3.0f + kHalfWidth, 0.5f, 0.0f);
}
TEST_F(PositioningTest, AMenuFootballerTakesNewFactorsAtOnceAndCanFollowWhollyEveryFrame)
{
    Ref<PositioningPlayerInMenu> player = Place<PositioningPlayerInMenu>("Footballer", Vector3(0.0f, 0.0f, 2.0f));
    Frame();
    player->SetPositionFactors(1.0f, 0.0f);
    ExpectAt(Where(player), 3.0f + kHalfWidth, 1.0f, 2.0f);
    EXPECT_EQ(player->GetPositionFactors(), OrvexEngine::Vector2(1.0f, 0.0f));

    // Without the across-only flag the every-frame placement sets both coordinates.
    player->positioningInUpdate = true;
    player->get_transform()->set_position(Vector3(0.0f, -4.0f, 2.0f));
    Frame();
    ExpectAt(Where(player), 3.0f + kHalfWidth, 1.0f, 2.0f);
}

TEST_F(PositioningTest, ADestroyedMenuFootballerLeavesNoResizeSubscription)
{
    const size_t before = GameController::OnResizePlayersInMenu.GetCount();
    Ref<PositioningPlayerInMenu> player = Place<PositioningPlayerInMenu>("Footballer", Vector3(0.0f, 0.0f, 0.0f));
    Frame();
    EXPECT_EQ(GameController::OnResizePlayersInMenu.GetCount(), before + 1);
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(player->get_gameObject().Get()));
    EXPECT_EQ(GameController::OnResizePlayersInMenu.GetCount(), before);
}
} // namespace
} // namespace menutest
