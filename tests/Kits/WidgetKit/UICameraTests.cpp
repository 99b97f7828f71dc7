#include <string>
#include <vector>
#include "tests/Game/Input/PadSceneTestSupport.h"
#include "Kits/WidgetKit/UICamera.h"
#include "Kits/WidgetKit/UIDragObject.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"
#include "WidgetKitTestScripts.h"

using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using widgettest::Log;

namespace
{
// The GUI camera of the input scene as the kit's event camera; widgets are boxes of one GUI
// unit (100 screen pixels) with a recorder.
class PointerTest : public inputtest::PadSceneTest
{
protected:
    void SetUp() override
    {
        PadSceneTest::SetUp();
        Log().clear();
        guiCamera->get_gameObject()->AddComponent<UICamera>();
    }
    void TearDown() override
    {
        Log().clear();
        PadSceneTest::TearDown();
        EXPECT_FALSE(UICamera::get_mainCamera()) << "the event cameras went with their objects";
    }

    Ref<OrvexEngine::GameObject> Widget(const char* name, float x, float y, float z)
    {
        Ref<OrvexEngine::GameObject> widget = New(name);
        widget->get_transform()->set_position(Vector3(x, y, z));
        widget->AddComponent<OrvexEngine::BoxCollider2D>();
        widget->AddComponent<Game::PointerRecorder>();
        return widget;
    }
};

TEST_F(PointerTest, ATapOnAWidgetPressesReleasesAndClicksIt)
{
    Widget("Button", 1.0f, 1.0f, 0.0f);
    const Vector2 at = GuiToScreen(1.0f, 1.0f);
    HostTouchRef finger = Down(at.x, at.y);
    Frame();
    EXPECT_EQ(Log(), std::vector<std::string>({"Button OnPress true"}));
    Up(finger);
    Frame();
    EXPECT_EQ(Log(), std::vector<std::string>({"Button OnPress true", "Button OnPress false", "Button OnClick"}));
}

TEST_F(PointerTest, ADragSendsEachFramesDeltaToThePressedWidget)
{
    Widget("Knob", 0.0f, 0.0f, 0.0f);
    const Vector2 at = GuiToScreen(0.0f, 0.0f);
    HostTouchRef finger = Down(at.x, at.y);
    Frame();
    Move(finger, at.x + 10.0f, at.y);
    Frame();
    // Off the widget: the pressed one still gets the drag.
    Move(finger, at.x + 130.0f, at.y - 20.0f);
    Frame();
    Up(finger);
    Frame();
    EXPECT_EQ(Log(), std::vector<std::string>({"Knob OnPress true", "Knob OnDrag 10,0 at 330,480",
                                               "Knob OnDrag 120,-20 at 450,460", "Knob OnPress false"}))
        << "released off the widget: no click";
}

TEST_F(PointerTest, AWidgetBehindAnotherGetsNothing)
{
    Widget("Back", 0.0f, 0.0f, 2.0f);
    Widget("Front", 0.0f, 0.0f, -2.0f);
    const Vector2 at = GuiToScreen(0.0f, 0.0f);
    HostTouchRef finger = Down(at.x, at.y);
    Frame();
    Up(finger);
    Frame();
    EXPECT_EQ(Log(), std::vector<std::string>({"Front OnPress true", "Front OnPress false", "Front OnClick"}));
}

TEST_F(PointerTest, ASecondClickSoonAfterIsADoubleClick)
{
    Widget("Pad", 0.0f, 0.0f, 0.0f);
    const Vector2 at = GuiToScreen(0.0f, 0.0f);
    HostTouchRef first = Down(at.x, at.y);
    Frame(0.05);
    Up(first);
    Frame(0.05);
    HostTouchRef second = Down(at.x, at.y);
    Frame(0.05);
    Up(second);
    Frame(0.05);
    EXPECT_EQ(Log().back(), "Pad OnDoubleClick");
    Log().clear();
    // Long after the last click, a click is a click again.
    Frame(1.0);
    HostTouchRef third = Down(at.x, at.y);
    Frame(0.05);
    Up(third);
    Frame(0.05);
    EXPECT_EQ(Log(), std::vector<std::string>({"Pad OnPress true", "Pad OnPress false", "Pad OnClick"}));
}

TEST_F(PointerTest, ATouchBesideEveryWidgetSendsNothing)
{
    Widget("Button", 1.0f, 1.0f, 0.0f);
    const Vector2 at = GuiToScreen(-2.0f, -2.0f);
    HostTouchRef finger = Down(at.x, at.y);
    Frame();
    Move(finger, at.x + 5.0f, at.y);
    Frame();
    Up(finger);
    Frame();
    EXPECT_TRUE(Log().empty());
}

TEST_F(PointerTest, TheMainCameraIsTheEventCamerasCamera)
{
    EXPECT_EQ(UICamera::get_mainCamera().Get(), guiCamera.Get());
}

TEST_F(PointerTest, ADragObjectFollowsTheFingerInWorldUnits)
{
    Ref<OrvexEngine::GameObject> handle = New("Handle");
    handle->AddComponent<OrvexEngine::BoxCollider2D>();
    Ref<OrvexEngine::GameObject> moved = New("Moved");
    moved->get_transform()->set_position(Vector3(0.5f, 0.5f, 0.0f));
    Ref<UIDragObject> drag = handle->AddComponent<UIDragObject>();
    drag->target = moved->get_transform();
    drag->dragMovement = Vector3(1.0f, 0.0f, 0.0f);
    const Vector2 at = GuiToScreen(0.0f, 0.0f);
    HostTouchRef finger = Down(at.x, at.y);
    Frame();
    Move(finger, at.x + 50.0f, at.y + 100.0f);
    Frame();
    Up(finger);
    Frame();
    const Vector3 position = moved->get_transform()->get_position();
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(position.y, 0.5f, 1e-4f) << "vertical movement is off";
    EXPECT_EQ(handle->get_transform()->get_position().x, 0.0f);
}
} // namespace
