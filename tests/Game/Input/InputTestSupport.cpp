#include "InputTestSupport.h"
#include "Classes/Orvex/GameControllers.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Platform/Host/HostView.h"
#include "Kits/InputKit/InputDeviceManager.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/KeyNames.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"
#include "ScriptAPI/Behaviour.h"

namespace
{
std::function<void()>* gProbe = nullptr;
}

namespace Game
{
// Reads the input layer where other game components do: in Update, after the controller.
class InputProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(InputProbe)
public:
    void Update()
    {
        if (gProbe != nullptr && *gProbe)
            (*gProbe)();
    }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::InputProbe, kGameImageName, "", "InputProbe", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}

void RegisterInputProbe()
{
    Game::InputProbe::StaticClass();
}

namespace inputtest
{
void InputTest::SetUp()
{
    // A 640 x 960 pixel screen behind a view of 320 x 480 points, as the shell's tests have it.
    GetIPhoneScreenState() = IPhoneScreenState();
    GetIPhoneScreenState().renderingWidth = 640;
    GetIPhoneScreenState().renderingHeight = screenHeight;
    flowtest::GameFlowTest::SetUp();
    m_OwnsInput = GetInputManagerPtr() == nullptr;
    if (m_OwnsInput)
    {
        InputManager::InitializeClass();
        Object* produced = Object::Produce(ClassID(InputManager), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kInputManager, produced);
    }
    input = GetInputManagerPtr();
    input->SetSimulateMouseWithTouches(false);
    // The kit's stick axes of the first controller, as the project's input settings carry them.
    for (int axis = 0; axis < 4; ++axis)
    {
        InputAxis stick(InputDeviceManager::AxisName(1, axis));
        stick.MakeJoystick(axis);
        stick.joyNum = 1;
        stick.dead = 0.0f;
        input->GetAxes().push_back(stick);
    }
    HostRect frame;
    frame.width = 320.0f;
    frame.height = float(screenHeight) / 2.0f;
    m_View = std::make_shared<HostView>(frame);
    SetShellRenderingView(m_View);
    ResetInputState();
    SetGameControllerSource(&controllers);
    LoadGameControllerFramework();
    InputDeviceManager::Reset();
    Game::InputController::ResetStatics();
    Game::LevelAimLink::current = &aim;
    Game::MenuControlsLink::current = &menuControls;
    gProbe = &probe;
    Orvex::GameObject& holder = MakeGameObject("InputProbe");
    AddScript(holder, Game::InputProbe::StaticClass(), 100);
}

void InputTest::TearDown()
{
    gProbe = nullptr;
    flowtest::GameFlowTest::TearDown();
    Game::InputController::ResetStatics();
    Game::LevelAimLink::current = nullptr;
    Game::HudAnalogPadRelative::instance = nullptr;
    Game::MenuControlsLink::current = nullptr;
    InputDeviceManager::Reset();
    UnloadGameControllerFramework();
    ReleaseTouchInput();
    SetShellRenderingView(nullptr);
    m_View.reset();
    if (m_OwnsInput)
    {
        Object* manager = OptionalManagerByIndex(kInputManager);
        SetManagerByIndex(kInputManager, nullptr);
        DestroySingleObject(manager);
    }
    else
    {
        input->GetAxes().resize(input->GetAxes().size() - 4);
        input->SetSimulateMouseWithTouches(true);
        input->ClearAllInput();
    }
    GetIPhoneScreenState() = IPhoneScreenState();
}

Game::InputController& InputTest::AddInputController(const char* name)
{
    Orvex::GameObject& holder = MakeGameObject(name);
    MonoBehaviour& component = AddScript(holder, Game::InputController::StaticClass(), 0);
    return *reinterpret_cast<Game::InputController*>(component.GetInstance());
}

void InputTest::Frame(double seconds)
{
    UpdateInputForFrame();
    RunFrame(seconds);
}

HostTouchRef InputTest::Down(float x, float y)
{
    // The view has points, y from the top; the screen twice as many pixels, y from the bottom.
    HostPoint point;
    point.x = x / 2.0f;
    point.y = (960.0f - y) / 2.0f;
    HostTouchRef touch = std::make_shared<HostTouch>(m_View, point, m_TouchTime += 0.02);
    m_Tracked.push_back(touch);
    ProcessTouches({touch}, m_Tracked);
    return touch;
}

void InputTest::Move(const HostTouchRef& touch, float x, float y)
{
    HostPoint point;
    point.x = x / 2.0f;
    point.y = (960.0f - y) / 2.0f;
    touch->Update(HostTouch::kMoved, point, m_TouchTime += 0.02);
    ProcessTouches({touch}, m_Tracked);
}

void InputTest::Up(const HostTouchRef& touch)
{
    touch->Update(HostTouch::kEnded, touch->GetWindowLocation(), m_TouchTime += 0.02);
    ProcessTouches({touch}, m_Tracked);
    for (auto it = m_Tracked.begin(); it != m_Tracked.end(); ++it)
        if (*it == touch)
        {
            m_Tracked.erase(it);
            break;
        }
}

void InputTest::MouseButton(int button, bool pressed)
{
    input->SetKeyState(kFirstMouseButtonKeyCode + button, pressed);
}

void InputTest::MousePosition(float x, float y)
{
    input->SetMousePosition(Vector2f(x, y));
}

void InputTest::Key(int code, bool pressed)
{
    input->SetKeyState(code, pressed);
}

HostGameController& InputTest::Pad(const std::string& vendor)
{
    if (controllers.controllers.empty())
        controllers.controllers.push_back(std::make_shared<HostGameController>(vendor, true, true, true));
    return *controllers.controllers.front();
}

void InputTest::Stick(float leftX, float leftY, float rightX, float rightY)
{
    HostGameController& controller = Pad();
    HostGamepadState state = controller.GetState();
    state.leftStickX = leftX;
    state.leftStickY = leftY;
    state.rightStickX = rightX;
    state.rightStickY = rightY;
    controller.SetState(state);
}
} // namespace inputtest
