#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/MouseEventCameras.h"
#include "ScriptAPI/SendMouseEvents.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/Runtime/Mono/TestScripts.h"

namespace api = OrvexEngine;
using api::SendMouseEvents;
using Strings = std::vector<std::string>;

namespace Game
{
// Records every mouse message as "<game object>.<message>".
class MouseEventsProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MouseEventsProbe)
public:
    void OnMouseEnter() { Note("OnMouseEnter"); }
    void OnMouseOver() { Note("OnMouseOver"); }
    void OnMouseExit() { Note("OnMouseExit"); }
    void OnMouseDown() { Note("OnMouseDown"); }
    void OnMouseDrag() { Note("OnMouseDrag"); }
    void OnMouseUp() { Note("OnMouseUp"); }
    void OnMouseUpAsButton() { Note("OnMouseUpAsButton"); }

private:
    void Note(const char* message) { scripttest::Log().push_back(scripttest::NameOf(this) + "." + message); }
};

// A GUI that counts the presses it is handed and, when told to, takes them.
class MouseTakingGUI : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MouseTakingGUI)
public:
    void OnGUI()
    {
        const Ref<OrvexEngine::Event>& current = OrvexEngine::Event::get_current();
        if (current->get_type() == OrvexEngine::EventType::Repaint)
            ++repaints;
        if (current->get_type() != OrvexEngine::EventType::MouseDown)
            return;
        ++presses;
        if (takes)
            current->Use();
    }
    static bool takes;
    static int presses;
    static int repaints;
};
bool MouseTakingGUI::takes = false;
int MouseTakingGUI::presses = 0;
int MouseTakingGUI::repaints = 0;

// Stands for a camera component: what the camera double answers for it is set by the test.
class MouseEventsCameraStandIn : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MouseEventsCameraStandIn)
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::MouseEventsProbe, "Game.dll", "Game", "MouseEventsProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnMouseEnter);
    ORVEX_METHOD(OnMouseOver);
    ORVEX_METHOD(OnMouseExit);
    ORVEX_METHOD(OnMouseDown);
    ORVEX_METHOD(OnMouseDrag);
    ORVEX_METHOD(OnMouseUp);
    ORVEX_METHOD(OnMouseUpAsButton);
}

ORVEX_SCRIPT_CLASS(Game::MouseTakingGUI, "Game.dll", "Game", "MouseTakingGUI", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnGUI);
}

ORVEX_SCRIPT_CLASS(Game::MouseEventsCameraStandIn, "Game.dll", "Game", "MouseEventsCameraStandIn",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
}

namespace
{
// The pointer as the input double reports it.
struct MouseState
{
    api::Vector3 position;
    bool down = false;
    bool held = false;
};
MouseState gMouse;

api::Vector3 MousePosition()
{
    return gMouse.position;
}
bool MouseButton(int32_t button)
{
    return button == 0 && gMouse.held;
}
bool MouseButtonDown(int32_t button)
{
    return button == 0 && gMouse.down;
}

// One camera as the double answers for it.
struct CameraSetup
{
    Ref<api::Behaviour> camera;
    api::Rect pixelRect{0.0f, 0.0f, 640.0f, 960.0f};
    bool targetTexture = false;
    bool guiLayer = false;
    Ref<api::GameObject> element;
    int32_t eventMask = -1;
    int32_t cullingMask = -1;
    int32_t clearFlags = api::kMouseEventCameraClearSkybox;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    api::Ray ray{api::Vector3(0.0f, 0.0f, 0.0f), api::Vector3(0.0f, 0.0f, 1.0f)};
    Ref<api::GameObject> hit3D;
    Ref<api::GameObject> hit2D;
    // What the raycasts were asked.
    std::vector<float> distances;
    std::vector<int32_t> masks;
};

class CameraDouble final : public api::MouseEventCameras
{
public:
    std::vector<CameraSetup> cameras;

    int32_t get_allCamerasCount() override { return static_cast<int32_t>(cameras.size()); }
    int32_t GetAllCameras(ScriptArray<Ref<api::Behaviour>>& out) override
    {
        for (size_t i = 0; i < cameras.size(); ++i)
            out.Set(static_cast<int32_t>(i), cameras[i].camera);
        return static_cast<int32_t>(cameras.size());
    }
    bool HasTargetTexture(const api::Behaviour& camera) override { return Of(camera).targetTexture; }
    api::Rect get_pixelRect(const api::Behaviour& camera) override { return Of(camera).pixelRect; }
    bool GUILayerHitTest(const api::Behaviour& camera, const api::Vector3&, Ref<api::GameObject>* element) override
    {
        *element = Of(camera).element;
        return Of(camera).guiLayer;
    }
    int32_t get_eventMask(const api::Behaviour& camera) override { return Of(camera).eventMask; }
    int32_t get_cullingMask(const api::Behaviour& camera) override { return Of(camera).cullingMask; }
    int32_t get_clearFlags(const api::Behaviour& camera) override { return Of(camera).clearFlags; }
    float get_nearClipPlane(const api::Behaviour& camera) override { return Of(camera).nearClip; }
    float get_farClipPlane(const api::Behaviour& camera) override { return Of(camera).farClip; }
    api::Ray ScreenPointToRay(const api::Behaviour& camera, const api::Vector3&) override { return Of(camera).ray; }
    Ref<api::GameObject> RaycastTry(const api::Behaviour& camera, const api::Ray&, float distance, int32_t mask) override
    {
        CameraSetup& setup = Of(camera);
        setup.distances.push_back(distance);
        setup.masks.push_back(mask);
        return setup.hit3D;
    }
    Ref<api::GameObject> RaycastTry2D(const api::Behaviour& camera, const api::Ray&, float, int32_t) override
    {
        return Of(camera).hit2D;
    }

private:
    CameraSetup& Of(const api::Behaviour& camera)
    {
        for (CameraSetup& setup : cameras)
            if (setup.camera.Get() == &camera)
                return setup;
        ADD_FAILURE() << "a camera the double does not know";
        return cameras.front();
    }
};

class SendMouseEventsTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        gMouse = MouseState();
        RegisterInternalCall("OrvexEngine.Input::get_mousePosition", &MousePosition);
        RegisterInternalCall("OrvexEngine.Input::GetMouseButton", &MouseButton);
        RegisterInternalCall("OrvexEngine.Input::GetMouseButtonDown", &MouseButtonDown);
        m_PreviousCameras = api::GetMouseEventCameras();
        api::SetMouseEventCameras(&cameras);
        scripttest::Log().clear();
    }
    void TearDown() override
    {
        // The camera API's own cameras are installed at start-up.
        api::SetMouseEventCameras(m_PreviousCameras);
        for (int i = 0; i < 3; ++i)
        {
            SendMouseEvents::m_LastHit[i] = SendMouseEvents::HitInfo();
            SendMouseEvents::m_MouseDownHit[i] = SendMouseEvents::HitInfo();
            SendMouseEvents::m_CurrentHit[i] = SendMouseEvents::HitInfo();
        }
        SendMouseEvents::m_Cameras = nullptr;
        cameras.cameras.clear();
        gMouse = MouseState();
        scripttest::Log().clear();
        ScriptHostTest::TearDown();
    }

    Ref<api::GameObject> Target(const std::string& name)
    {
        MonoBehaviour& probe = AddScript(MakeGameObject(name), Game::MouseEventsProbe::StaticClass());
        return static_cast<api::MonoBehaviour*>(probe.GetInstance())->get_gameObject();
    }
    CameraSetup& AddCamera(const std::string& name)
    {
        MonoBehaviour& standIn = AddScript(MakeGameObject(name), Game::MouseEventsCameraStandIn::StaticClass());
        CameraSetup setup;
        setup.camera = Ref<api::Behaviour>(static_cast<api::Behaviour*>(standIn.GetInstance()));
        cameras.cameras.push_back(setup);
        return cameras.cameras.back();
    }

    // The frame loop's call: through the host, by the method it looked up by name.
    Strings Frame(bool down, bool held, int32_t mouseUsed = 0, int32_t skipRTCameras = 1)
    {
        gMouse.down = down;
        gMouse.held = held;
        ScriptingInvocation invocation(GetCommonScriptingClasses().doSendMouseEvents);
        invocation.AddInt(mouseUsed);
        invocation.AddInt(skipRTCameras);
        ManagedObject exception = nullptr;
        invocation.Invoke(&exception);
        EXPECT_EQ(nullptr, exception);
        Strings log = scripttest::Log();
        scripttest::Log().clear();
        return log;
    }
    Strings Hover() { return Frame(false, false); }

    CameraDouble cameras;

private:
    api::MouseEventCameras* m_PreviousCameras = nullptr;
};
} // namespace

TEST_F(SendMouseEventsTest, TheHostFindsTheFrameEntryPoint)
{
    ASSERT_NE(nullptr, GetCommonScriptingClasses().doSendMouseEvents);
    EXPECT_STREQ("DoSendMouseEvents", ManagedMethodGetName(GetCommonScriptingClasses().doSendMouseEvents));
}

TEST_F(SendMouseEventsTest, TheFrameLoopSendsThemWhenTheBuildUsesMouseEvents)
{
    Ref<api::GameObject> a = Target("A");
    AddCamera("Camera").hit3D = a;
    RunFrame();
    EXPECT_EQ(Strings{}, scripttest::Log()) << "no build settings: no mouse events";

    Object* settings = Object::Produce(ClassID(BuildSettings), 0, kMemManager, ObjectCreationMode::Default);
    SetManagerByIndex(kBuildSettings, settings);
    RunFrame();
    EXPECT_EQ((Strings{"A.OnMouseEnter", "A.OnMouseOver"}), scripttest::Log());
    SetManagerByIndex(kBuildSettings, nullptr);
    DestroySingleObject(settings);
}

// The frame hands the queued GUI events to OnGUI, empties the queue, and tells the mouse
// events whether the GUI took the mouse: then nothing under the pointer is hit. Drawing the
// frame repaints the GUI.
TEST_F(SendMouseEventsTest, AFrameWhoseGUITookThePressHitsNothingUnderThePointer)
{
    // The engine's start-up installs the GUI module's frame hooks; this suite starts no engine.
    const PlayerLoopCallbacks savedHooks = GetPlayerLoopCallbacks();
    ModuleCallbackTable modules;
    InitializeModules(modules);
    const bool createdManager = GetGUIBehaviourManagerPtr() == nullptr;
    if (createdManager)
        InitGUIManager();
    Game::MouseTakingGUI::takes = false;
    Game::MouseTakingGUI::presses = 0;
    Game::MouseTakingGUI::repaints = 0;
    Orvex::GameObject& gui = MakeGameObject("gui");
    AddScript(gui, Game::MouseTakingGUI::StaticClass());
    Ref<api::GameObject> a = Target("A");
    AddCamera("Camera").hit3D = a;
    Object* settings = Object::Produce(ClassID(BuildSettings), 0, kMemManager, ObjectCreationMode::Default);
    SetManagerByIndex(kBuildSettings, settings);

    GUIEvent press;
    press.type = GUIEvent::MouseDown;
    press.mousePosition = Vector2f(10.0f, 10.0f);
    GetGUIEventManager().QueueEvent(press);
    RunFrame();
    EXPECT_EQ(Game::MouseTakingGUI::presses, 1);
    EXPECT_EQ(GetGUIEventManager().GetCount(), 0u) << "the frame empties the queue";
    EXPECT_EQ((Strings{"A.OnMouseEnter", "A.OnMouseOver"}), scripttest::Log()) << "a press the GUI left";
    scripttest::Log().clear();

    Game::MouseTakingGUI::takes = true;
    GetGUIEventManager().QueueEvent(press);
    RunFrame();
    EXPECT_EQ(Game::MouseTakingGUI::presses, 2);
    EXPECT_EQ(Strings{"A.OnMouseExit"}, scripttest::Log()) << "a press the GUI took";
    EXPECT_EQ(Game::MouseTakingGUI::repaints, 0) << "frames of a batch run draw nothing";
    RenderFrame();
    EXPECT_EQ(Game::MouseTakingGUI::repaints, 1);

    SetManagerByIndex(kBuildSettings, nullptr);
    DestroySingleObject(settings);
    GetGUIEventManager().Clear();
    Game::MouseTakingGUI::takes = false;
    // Off the manager's list before the manager goes.
    gui.SetActive(false);
    if (createdManager)
        CleanupGUIManager();
    GetPlayerLoopCallbacks() = savedHooks;
}

TEST_F(SendMouseEventsTest, PressAndReleaseOverTheSameObjectIsAClick)
{
    Ref<api::GameObject> a = Target("A");
    CameraSetup& camera = AddCamera("Camera");
    camera.hit3D = a;
    EXPECT_EQ((Strings{"A.OnMouseEnter", "A.OnMouseOver"}), Hover());
    EXPECT_EQ((Strings{"A.OnMouseOver"}), Hover());
    EXPECT_EQ((Strings{"A.OnMouseDown", "A.OnMouseOver"}), Frame(true, true));
    EXPECT_EQ((Strings{"A.OnMouseDrag", "A.OnMouseOver"}), Frame(false, true));
    EXPECT_EQ((Strings{"A.OnMouseUpAsButton", "A.OnMouseUp", "A.OnMouseOver"}), Frame(false, false));
    EXPECT_EQ((Strings{"A.OnMouseOver"}), Hover());
}

TEST_F(SendMouseEventsTest, ReleasingOverAnotherObjectIsNoClick)
{
    Ref<api::GameObject> a = Target("A");
    Ref<api::GameObject> b = Target("B");
    CameraSetup& camera = AddCamera("Camera");
    camera.hit3D = a;
    Hover();
    EXPECT_EQ((Strings{"A.OnMouseDown", "A.OnMouseOver"}), Frame(true, true));
    cameras.cameras[0].hit3D = b;
    EXPECT_EQ((Strings{"A.OnMouseDrag", "A.OnMouseExit", "B.OnMouseEnter", "B.OnMouseOver"}), Frame(false, true));
    EXPECT_EQ((Strings{"A.OnMouseUp", "B.OnMouseOver"}), Frame(false, false));
    // Pressing over nothing sends nothing.
    cameras.cameras[0].hit3D = nullptr;
    EXPECT_EQ((Strings{"B.OnMouseExit"}), Frame(true, true));
    EXPECT_EQ(Strings{}, Frame(false, false));
}

TEST_F(SendMouseEventsTest, WhileTheGUIUsesTheMouseObjectsAreLeft)
{
    Ref<api::GameObject> a = Target("A");
    AddCamera("Camera").hit3D = a;
    Hover();
    EXPECT_EQ((Strings{"A.OnMouseDown", "A.OnMouseOver"}), Frame(true, true));
    EXPECT_EQ((Strings{"A.OnMouseDrag", "A.OnMouseExit"}), Frame(false, true, 1));
    EXPECT_EQ(Strings{"A.OnMouseUp"}, Frame(false, false, 1));
    EXPECT_EQ(Strings{}, Frame(false, false, 1));
    EXPECT_EQ((Strings{"A.OnMouseEnter", "A.OnMouseOver"}), Hover());
}

TEST_F(SendMouseEventsTest, KindsAreSentGUIFirstThen3DThen2D)
{
    Ref<api::GameObject> element = Target("Element");
    Ref<api::GameObject> solid = Target("Solid");
    Ref<api::GameObject> flat = Target("Flat");
    CameraSetup& camera = AddCamera("Camera");
    camera.guiLayer = true;
    camera.element = element;
    camera.hit3D = solid;
    camera.hit2D = flat;
    EXPECT_EQ((Strings{"Element.OnMouseEnter", "Element.OnMouseOver", "Solid.OnMouseEnter", "Solid.OnMouseOver",
                       "Flat.OnMouseEnter", "Flat.OnMouseOver"}),
              Hover());
    EXPECT_EQ((Strings{"Element.OnMouseDown", "Element.OnMouseOver", "Solid.OnMouseDown", "Solid.OnMouseOver",
                       "Flat.OnMouseDown", "Flat.OnMouseOver"}),
              Frame(true, true));

    // With no event mask the GUI element still counts, the colliders no longer.
    cameras.cameras[0].eventMask = 0;
    EXPECT_EQ((Strings{"Element.OnMouseDrag", "Element.OnMouseOver", "Solid.OnMouseDrag", "Solid.OnMouseExit",
                       "Flat.OnMouseDrag", "Flat.OnMouseExit"}),
              Frame(false, true));
    EXPECT_TRUE(cameras.cameras[0].distances.size() == 2u);
}

TEST_F(SendMouseEventsTest, RayLengthAndLayerMaskFollowTheCamera)
{
    CameraSetup& camera = AddCamera("Camera");
    camera.ray.m_Direction = api::Vector3(0.0f, 0.6f, -0.5f);
    camera.nearClip = 0.5f;
    camera.farClip = 100.5f;
    camera.cullingMask = 0x0F0F;
    camera.eventMask = 0x00FF;
    Hover();
    cameras.cameras[0].ray.m_Direction = api::Vector3(1.0f, 0.0f, 0.0f);
    Hover();
    ASSERT_EQ(2u, cameras.cameras[0].distances.size());
    EXPECT_FLOAT_EQ(200.0f, cameras.cameras[0].distances[0]);
    EXPECT_EQ(std::numeric_limits<float>::infinity(), cameras.cameras[0].distances[1]);
    EXPECT_EQ(0x000F, cameras.cameras[0].masks[0]);
}

TEST_F(SendMouseEventsTest, WhichCamerasCountAndWhichOverride)
{
    Ref<api::GameObject> first = Target("First");
    Ref<api::GameObject> second = Target("Second");
    AddCamera("Back").hit3D = first;
    CameraSetup& front = AddCamera("Front");
    front.clearFlags = 3;
    // A later camera that clears only depth keeps what an earlier one found.
    EXPECT_EQ((Strings{"First.OnMouseEnter", "First.OnMouseOver"}), Hover());
    // A later camera that clears its colour and sees nothing takes the hit away.
    cameras.cameras[1].clearFlags = api::kMouseEventCameraClearSolidColor;
    EXPECT_EQ((Strings{"First.OnMouseExit"}), Hover());
    // A later camera's hit wins.
    cameras.cameras[1].hit3D = second;
    EXPECT_EQ((Strings{"Second.OnMouseEnter", "Second.OnMouseOver"}), Hover());
    // Outside its pixel rectangle the later camera is left out.
    cameras.cameras[1].pixelRect = api::Rect(100.0f, 100.0f, 10.0f, 10.0f);
    EXPECT_EQ((Strings{"Second.OnMouseExit", "First.OnMouseEnter", "First.OnMouseOver"}), Hover());
    // A camera rendering into a texture counts only when the caller does not skip those.
    cameras.cameras[1].pixelRect = api::Rect(0.0f, 0.0f, 640.0f, 960.0f);
    cameras.cameras[1].targetTexture = true;
    EXPECT_EQ((Strings{"First.OnMouseOver"}), Frame(false, false, 0, 1));
    EXPECT_EQ((Strings{"First.OnMouseExit", "Second.OnMouseEnter", "Second.OnMouseOver"}), Frame(false, false, 0, 0));
    // Without cameras the pointer is over nothing.
    api::SetMouseEventCameras(nullptr);
    EXPECT_EQ(Strings{"Second.OnMouseExit"}, Hover());
    EXPECT_EQ(0, SendMouseEvents::m_Cameras.Length());
}

TEST_F(SendMouseEventsTest, ADestroyedObjectReceivesNothingMore)
{
    Ref<api::GameObject> a = Target("A");
    Ref<api::GameObject> b = Target("B");
    AddCamera("Camera").hit3D = a;
    Hover();
    EXPECT_EQ((Strings{"A.OnMouseDown", "A.OnMouseOver"}), Frame(true, true));
    api::Object::DestroyImmediate(a);
    cameras.cameras[0].hit3D = b;
    // Neither drag, up nor exit reaches the destroyed one.
    EXPECT_EQ((Strings{"B.OnMouseEnter", "B.OnMouseOver"}), Frame(false, true));
    EXPECT_EQ((Strings{"B.OnMouseOver"}), Frame(false, false));
}
