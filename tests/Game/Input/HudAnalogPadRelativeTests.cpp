#include <cmath>
#include <string>
#include <vector>
#include "CameraSceneTestSupport.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/GUICamera.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/HudAnalogPadRelative_Scroll.h"
#include "Game/Input/InputController.h"
#include "Game/Input/NormalCamera.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

using Game::HudAnalogPadRelative;
using Game::HudAnalogPadRelative_Scroll;
using Game::InputController;
using Game::LevelState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace Game
{
// Stands in for the menus' screen positioning: moves the anchor it sits on when asked.
class PositioningStandIn : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PositioningStandIn)
public:
    void SetPosition()
    {
        ++placed;
        get_transform()->set_position(OrvexEngine::Vector3(-4.0f, -3.0f, 0.0f));
    }
    int placed = 0;
};
} // namespace Game
ORVEX_SCRIPT_CLASS(Game::PositioningStandIn, kGameImageName, "", "PositioningStandIn", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(SetPosition);
}

namespace inputtest
{
namespace
{
// The pads over the level's camera scene; the tests that need the cameras build their rig.
class PadTest : public CameraSceneTest
{
protected:
    void SetUp() override
    {
        CameraSceneTest::SetUp();
        Game::LevelAimLink::current = &aim;
        AddInputController();
    }
    void TearDown() override
    {
        HudAnalogPadRelative::instance = nullptr;
        HudAnalogPadRelative_Scroll::instance = nullptr;
        CameraSceneTest::TearDown();
    }
    // The camera rig started and switched to the given camera, the level waiting for an aim.
    Ref<Game::CameraController> Rig(Game::CameraType type)
    {
        Ref<Game::CameraController> controller = BuildCameraRig();
        Frame();
        controller->SwitchCameraType(type);
        level.state = LevelState::IDLE;
        return controller;
    }

    // The first frame; the fixture's loop draws nothing, so the aiming pad's end-of-frame
    // set-up is run here.
    void FirstFrame(HudAnalogPadRelative& pad)
    {
        Frame();
        pad.InitPad();
    }
    static Vector2 At(const Ref<OrvexEngine::Transform>& transform) { return Vector2(transform->get_position()); }
    HostTouchRef DownAtGui(float x, float y)
    {
        const Vector2 screen = GuiToScreen(x, y);
        return Down(screen.x, screen.y);
    }
    void MoveToGui(const HostTouchRef& touch, float x, float y)
    {
        const Vector2 screen = GuiToScreen(x, y);
        Move(touch, screen.x, screen.y);
    }
};
} // namespace

TEST_F(PadTest, APickedTouchMovesThePadOnlyWhenItLandsFarFromTheRestingSpot)
{
    struct Row
    {
        float x, y;
        Vector2 pad;
    };
    for (const Row& row : {Row{2.0f, 1.0f, Vector2(2.0f, 1.0f)}, Row{-1.0f, -3.0f, Vector2(-2.0f, -3.0f)}})
    {
        HudAnalogPadRelative& pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
        level.state = LevelState::IDLE;
        FirstFrame(pad);
        EXPECT_FLOAT_EQ(-2.0f, At(pad.get_transform()).x);
        EXPECT_FLOAT_EQ(0.55f, pad.rendererBallKnob->get_color().a);
        HostTouchRef finger = DownAtGui(row.x, row.y);
        Frame();
        EXPECT_EQ(LevelState::WAITFORDRAG, level.state) << row.x;
        EXPECT_TRUE(pad.get_visible());
        EXPECT_EQ(0, pad.touchID);
        EXPECT_NEAR(row.pad.x, At(pad.get_transform()).x, 1e-4f) << row.x;
        EXPECT_NEAR(row.pad.y, At(pad.get_transform()).y, 1e-4f) << row.x;
        EXPECT_NEAR(row.pad.x, pad.centerInWorld.x, 1e-4f) << row.x;
        EXPECT_FLOAT_EQ(1.0f, pad.rendererBallKnob->get_color().a);
        EXPECT_FLOAT_EQ(0.5f, pad.rendererBackground->get_color().a);
        Up(finger);
        Frame();
        OrvexEngine::Object::DestroyImmediate(pad.get_gameObject());
        HudAnalogPadRelative::instance = nullptr;
    }
}

TEST_F(PadTest, DraggingAimsReleaseShootsAndThePadRestsAgain)
{
    HudAnalogPadRelative& pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
    aim.ball = Vector2(10.0f, 4.0f);
    FirstFrame(pad);
    HostTouchRef finger = DownAtGui(2.0f, 1.0f);
    Frame();
    MoveToGui(finger, 1.0f, 1.0f);
    Frame();
    EXPECT_NEAR(0.5f, pad.get_relativePosition().x, 1e-4f);
    EXPECT_NEAR(0.0f, pad.get_relativePosition().y, 1e-4f);
    EXPECT_NEAR(1.0f, At(pad.spriteTransform).x, 1e-4f);
    // The knob stays on its circle however far the thumb goes.
    MoveToGui(finger, -4.0f, 1.0f);
    Frame();
    EXPECT_NEAR(1.0f, pad.get_relativePosition().x, 1e-4f);
    EXPECT_NEAR(0.0f, At(pad.spriteTransform).x, 1e-4f);
    MoveToGui(finger, 1.0f, 1.0f);
    Frame();

    level.state = LevelState::DRAG;
    InputController::UpdateGamePadPosition();
    EXPECT_NEAR(10.0f - 3.75f, InputController::get_IngamePadPosition().x, 1e-4f);
    EXPECT_NEAR(4.0f, InputController::get_IngamePadPosition().y, 1e-4f);

    Up(finger);
    Frame();
    EXPECT_EQ(1, aim.padShots);
    EXPECT_FALSE(pad.get_visible());
    EXPECT_EQ(-1, pad.touchID);
    EXPECT_NEAR(-2.0f, At(pad.get_transform()).x, 1e-4f);
    EXPECT_NEAR(-3.0f, At(pad.spriteTransform).y, 1e-4f);
    EXPECT_FLOAT_EQ(0.55f, pad.rendererBallKnob->get_color().a);
    EXPECT_NEAR(0.275f, pad.rendererBackground->get_color().a, 1e-6f);
    // A release keeps the output; a reset clears it.
    EXPECT_NEAR(0.5f, pad.get_relativePosition().x, 1e-4f);
    pad.ResetPad();
    EXPECT_EQ(0.0f, pad.get_relativePosition().x);
}

TEST_F(PadTest, TouchesOverTheGuiStripOrWithTwoFingersLeaveThePadResting)
{
    HudAnalogPadRelative& pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
    // The level camera leaves the top tenth of the screen to the interface.
    mainCamera->set_rect(OrvexEngine::Rect(0.0f, 0.0f, 1.0f, 0.9f));
    FirstFrame(pad);
    HostTouchRef top = Down(320.0f, 930.0f);
    Frame();
    EXPECT_TRUE(InputController::TouchOverlapsWithGuiButton(0));
    EXPECT_FALSE(pad.get_visible());
    EXPECT_EQ(LevelState::IDLE, level.state);
    Up(top);
    Frame();

    HostTouchRef one = DownAtGui(2.0f, 1.0f);
    HostTouchRef two = DownAtGui(3.0f, 2.0f);
    Frame();
    EXPECT_FALSE(pad.get_visible());
    EXPECT_EQ(LevelState::IDLE, level.state);
    Up(one);
    Up(two);
    Frame();
}

TEST_F(PadTest, ATouchWhileTheBallMovesPutsItBack)
{
    FirstFrame(MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f));
    level.state = LevelState::BALLMOVING;
    HostTouchRef finger = DownAtGui(2.0f, 1.0f);
    Frame();
    EXPECT_EQ(1, aim.ballResets);
    Up(finger);
    Frame();
}

TEST_F(PadTest, AScrollPadTapOnTheSecondFingerRequestsOneZoom)
{
    Ref<Game::NormalCamera> normal = Rig(Game::CameraType::NORMAL)->GetCameraBehaviour<Game::NormalCamera>();
    mainCamera->set_fieldOfView(65.0f);
    HudAnalogPadRelative_Scroll& pad = MakePad<HudAnalogPadRelative_Scroll>("ScrollPad", 2.0f, -3.0f);
    Frame();
    HostTouchRef first = DownAtGui(-2.0f, 2.0f);
    Frame();
    EXPECT_EQ(-1, pad.touchID);
    HostTouchRef second = DownAtGui(2.1f, -3.1f);
    Frame();
    EXPECT_EQ(1, pad.touchID);
    EXPECT_TRUE(pad.get_visible());
    // Inside the dead zone nothing moves.
    EXPECT_EQ(0.0f, pad.relativePosition.x);
    EXPECT_NEAR(2.0f, At(pad.spriteTransform).x, 1e-4f);
    EXPECT_FALSE(normal->get_currentlyControllerZooming());
    Up(second);
    Frame();
    // Nearer the widest view than the closest, the zoom goes out.
    EXPECT_TRUE(normal->get_currentlyControllerZooming());
    EXPECT_EQ(normal->controllerZoomMaxFov, normal->get_controllerZoomTargetFOV());
    EXPECT_EQ(-1, pad.touchID);
    EXPECT_FALSE(pad.get_visible());
    Up(first);
    Frame();
}

TEST_F(PadTest, AScrollPadDraggedOutOfItsDeadZoneFollowsAndDoesNotZoom)
{
    Ref<Game::NormalCamera> normal = Rig(Game::CameraType::NORMAL)->GetCameraBehaviour<Game::NormalCamera>();
    HudAnalogPadRelative_Scroll& pad = MakePad<HudAnalogPadRelative_Scroll>("ScrollPad", 2.0f, -3.0f);
    Frame();
    HostTouchRef finger = DownAtGui(2.0f, -3.0f);
    Frame();
    MoveToGui(finger, 3.0f, -3.1f);
    Frame();
    EXPECT_TRUE(pad.outOfDeadZone);
    EXPECT_NEAR(-0.5f, pad.relativePosition.x, 1e-4f);
    // The frame that leaves the zone still filters the other axis...
    EXPECT_EQ(0.0f, pad.relativePosition.y);
    EXPECT_NEAR(3.0f, At(pad.spriteTransform).x, 1e-4f);
    EXPECT_FLOAT_EQ(1.0f, pad.rendererBallKnob->get_color().a);
    // ...from then on both axes pass unfiltered.
    MoveToGui(finger, 3.0f, -3.2f);
    Frame();
    EXPECT_NEAR(0.1f, pad.relativePosition.y, 1e-4f);
    Up(finger);
    Frame();
    EXPECT_FALSE(normal->get_currentlyControllerZooming());
    EXPECT_FALSE(pad.outOfDeadZone);
}

// The referee's flight, a pinch under way and, for the scroll pad, a level state without
// scrolling each leave a touch to the cameras.
TEST_F(PadTest, TheCamerasStateKeepsAThumbFromThePads)
{
    const struct
    {
        const char* when;
        Game::CameraType camera;
        bool pinching;
        LevelState state;
        bool aimingPadTakes, scrollPadTakes;
    } cases[] = {{"normal view", Game::CameraType::NORMAL, false, LevelState::IDLE, true, true},
                 {"referee flight", Game::CameraType::REFEREE, false, LevelState::IDLE, false, true},
                 {"pinching", Game::CameraType::NORMAL, true, LevelState::IDLE, false, true},
                 {"goal", Game::CameraType::NORMAL, false, LevelState::GOAL, false, false}};
    Ref<Game::CameraController> controller = Rig(Game::CameraType::NORMAL);
    Ref<Game::NormalCamera> normal = controller->GetCameraBehaviour<Game::NormalCamera>();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.when);
        controller->SwitchCameraType(c.camera);
        HudAnalogPadRelative& aiming = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
        HudAnalogPadRelative_Scroll& scroll = MakePad<HudAnalogPadRelative_Scroll>("ScrollPad", 2.0f, -3.0f);
        FirstFrame(aiming);
        level.state = c.state;
        normal->zoomingInited = c.pinching;
        HostTouchRef finger = DownAtGui(2.0f, -3.0f);
        Frame();
        EXPECT_EQ(c.aimingPadTakes, aiming.get_visible());
        EXPECT_EQ(c.scrollPadTakes, scroll.touchID == 0);
        Up(finger);
        Frame();
        OrvexEngine::Object::DestroyImmediate(aiming.get_gameObject());
        OrvexEngine::Object::DestroyImmediate(scroll.get_gameObject());
        HudAnalogPadRelative::instance = nullptr;
        HudAnalogPadRelative_Scroll::instance = nullptr;
    }
}

TEST_F(PadTest, BothPadsSlideInFromBelowToTheRestingSpotOfTheirPlacedAnchor)
{
    Game::PositioningStandIn::StaticClass();
    for (bool aiming : {true, false})
    {
        SCOPED_TRACE(aiming ? "aiming pad" : "scroll pad");
        Ref<TweenPosition> tween;
        Ref<Game::PositioningStandIn> positioning;
        Ref<OrvexEngine::Transform> padTransform;
        const auto equip = [&](auto& pad) {
            tween = pad.get_gameObject()->template AddComponent<TweenPosition>();
            tween->duration = 1.0f;
            positioning = pad.parentTransform->get_gameObject()->template AddComponent<Game::PositioningStandIn>();
            pad.myPositioningTween = tween;
            pad.myParentPositioning = positioning;
            padTransform = pad.get_transform();
        };
        if (aiming)
        {
            HudAnalogPadRelative& pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
            equip(pad);
            pad.offsetFromSide = Vector2(1.0f, 0.5f);
            Frame();
            pad.InitPad();
        }
        else
        {
            HudAnalogPadRelative_Scroll& pad = MakePad<HudAnalogPadRelative_Scroll>("ScrollPad", -2.0f, -3.0f);
            equip(pad);
            pad.offsetFromSide = Vector2(1.0f, 0.5f);
            Frame();
        }
        // The anchor is placed first; the rest follows from where it went.
        EXPECT_EQ(1, positioning->placed);
        EXPECT_TRUE(tween->worldSpace);
        EXPECT_FLOAT_EQ(-3.0f, tween->from.x);
        EXPECT_FLOAT_EQ(-10.0f, tween->from.y);
        EXPECT_FLOAT_EQ(-3.0f, tween->to.x);
        EXPECT_FLOAT_EQ(-2.5f, tween->to.y);
        EXPECT_NEAR(-10.0f, At(padTransform).y, 0.5f);
        // The slide brings it up to rest.
        for (int i = 0; i < 60; ++i)
            Frame();
        EXPECT_NEAR(-3.0f, At(padTransform).x, 1e-4f);
        EXPECT_NEAR(-2.5f, At(padTransform).y, 1e-4f);
        OrvexEngine::Object::DestroyImmediate(padTransform->get_gameObject());
        HudAnalogPadRelative::instance = nullptr;
        HudAnalogPadRelative_Scroll::instance = nullptr;
    }
}

TEST_F(PadTest, ATouchDuringTheSlideEndsItAtTheRestingSpot)
{
    HudAnalogPadRelative& pad = MakePad<HudAnalogPadRelative>("Pad", -2.0f, -3.0f);
    Ref<TweenPosition> tween = pad.get_gameObject()->AddComponent<TweenPosition>();
    tween->duration = 10.0f;
    pad.myPositioningTween = tween;
    level.state = LevelState::IDLE;
    FirstFrame(pad);
    Frame();
    ASSERT_LT(At(pad.get_transform()).y, -5.0f);
    // Near the resting spot: the pad is used where the slide ends.
    HostTouchRef finger = DownAtGui(-2.0f, -2.5f);
    Frame();
    EXPECT_FALSE(tween->get_enabled());
    EXPECT_FLOAT_EQ(1.0f, tween->get_tweenFactor());
    EXPECT_TRUE(pad.get_visible());
    EXPECT_NEAR(-3.0f, pad.centerInWorld.y, 1e-4f);
    EXPECT_NEAR(-3.0f, At(pad.get_transform()).y, 1e-4f);
    Up(finger);
    Frame();
}
} // namespace inputtest
