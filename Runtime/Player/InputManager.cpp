#include "Runtime/Player/InputManager.h"
#include <cmath>
#include <cstring>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(InputManager, &InputManager::InitializeClass, nullptr,
                                          &InputManager::CleanupClass)

namespace
{
bool IsKeyCode(int code)
{
    return code >= 0 && code < kKeyCodeCount;
}

InputAxis AnalogKeyAxis(const char* name, const char* positive, const char* negative, const char* altPositive,
                        const char* altNegative)
{
    InputAxis axis(name);
    axis.MakeAnalogKey(StringToKeyCode(positive), StringToKeyCode(negative), StringToKeyCode(altPositive),
                       StringToKeyCode(altNegative));
    return axis;
}

// An empty name is no key.
InputAxis ButtonAxis(const char* name, const char* positive, const char* altPositive)
{
    InputAxis axis(name);
    axis.MakeButton(StringToKeyCode(positive), StringToKeyCode(altPositive));
    return axis;
}

InputAxis MouseAxis(const char* name, int mouseAxis)
{
    InputAxis axis(name);
    axis.MakeMouse(mouseAxis);
    return axis;
}

InputAxis JoystickAxis(const char* name, int joystickAxis)
{
    InputAxis axis(name);
    axis.MakeJoystick(joystickAxis);
    return axis;
}
} // namespace

InputManager::InputManager(MemoryLabel label)
    : GlobalGameManager(label), m_HeldKeys(), m_KeysDown(), m_KeysUp(), m_MouseDelta(), m_Joysticks(),
      m_IMECompositionMode(0), m_ShouldQuit(false), m_SimulateMouseWithTouches(true)
{
    MakeDefaultAxes();
}

InputManager::~InputManager() = default;

void InputManager::InitializeClass()
{
    BuildKeyNameTables();
}

void InputManager::CleanupClass()
{
    DestroyKeyNameTables();
}

void InputManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    ClearAllInput();
}

void InputManager::Reset()
{
    GlobalGameManager::Reset();
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

bool InputManager::TestBit(const uint32_t (&bits)[kKeyWordCount], int code)
{
    return IsKeyCode(code) && (bits[code / 32] & (1u << (code % 32))) != 0;
}

void InputManager::WriteBit(uint32_t (&bits)[kKeyWordCount], int code, bool value)
{
    const uint32_t mask = 1u << (code % 32);
    if (value)
        bits[code / 32] |= mask;
    else
        bits[code / 32] &= ~mask;
}

void InputManager::UpdateAnyJoystickRow()
{
    for (int axis = 0; axis < kJoystickAxes; ++axis)
    {
        float best = 0.0f;
        // Strictly greater, so the earlier joystick keeps a tie.
        for (int row = 1; row < kJoystickRows; ++row)
        {
            const float value = m_Joysticks[row][axis];
            if (std::fabs(value) > std::fabs(best))
                best = value;
        }
        m_Joysticks[0][axis] = best;
    }
}

void InputManager::UpdateAxes()
{
    UpdateAnyJoystickRow();
    const TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::ResetFrameInput()
{
    std::memset(m_KeysDown, 0, sizeof(m_KeysDown));
    std::memset(m_KeysUp, 0, sizeof(m_KeysUp));
    for (float& delta : m_MouseDelta)
        delta = 0.0f;
    m_InputString.clear();
}

void InputManager::ClearAllInput()
{
    for (InputAxis& axis : m_Axes)
        axis.ClearValue();
    std::memset(m_HeldKeys, 0, sizeof(m_HeldKeys));
    std::memset(m_KeysDown, 0, sizeof(m_KeysDown));
    std::memset(m_KeysUp, 0, sizeof(m_KeysUp));
    for (auto& row : m_Joysticks)
        for (float& value : row)
            value = 0.0f;
    for (float& delta : m_MouseDelta)
        delta = 0.0f;
}

void InputManager::SetKeyState(int code, bool pressed)
{
    if (!IsKeyCode(code))
        return;
    const bool held = TestBit(m_HeldKeys, code);
    if (pressed)
    {
        if (!held)
            WriteBit(m_KeysDown, code, true);
        WriteBit(m_HeldKeys, code, true);
    }
    else
    {
        if (held)
            WriteBit(m_KeysUp, code, true);
        WriteBit(m_HeldKeys, code, false);
    }
}

bool InputManager::GetKey(int code) const
{
    return code != 0 && (TestBit(m_HeldKeys, code) || TestBit(m_KeysDown, code));
}

bool InputManager::GetKeyDown(int code) const
{
    return code != 0 && TestBit(m_KeysDown, code);
}

bool InputManager::GetKeyUp(int code) const
{
    return code != 0 && TestBit(m_KeysUp, code);
}

bool InputManager::GetMouseButton(int button) const
{
    return button >= 0 && button < kMouseButtonCount && GetKey(kFirstMouseButtonKeyCode + button);
}

bool InputManager::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < kMouseButtonCount && GetKeyDown(kFirstMouseButtonKeyCode + button);
}

bool InputManager::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtonCount && GetKeyUp(kFirstMouseButtonKeyCode + button);
}

void InputManager::SetJoystickPosition(int row, int axis, float value)
{
    if (row < 0 || row >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return;
    m_Joysticks[row][axis] = value;
}

float InputManager::GetJoystickPosition(int row, int axis) const
{
    if (row < 0 || row >= kJoystickRows || axis < 0 || axis >= kJoystickAxes)
        return 0.0f;
    return m_Joysticks[row][axis];
}

void InputManager::SetMouseDelta(MouseDelta slot, float value)
{
    const int index = int(slot);
    if (index >= 0 && index < kMouseDeltaCount)
        m_MouseDelta[index] = value;
}

float InputManager::GetMouseDelta(MouseDelta slot) const
{
    const int index = int(slot);
    return index >= 0 && index < kMouseDeltaCount ? m_MouseDelta[index] : 0.0f;
}

float InputManager::GetAxis(const std::string& name) const
{
    const uint32_t hash = HashInputAxisName(name);
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.GetNameHash() != hash || axis.GetName() != name)
            continue;
        if (std::fabs(axis.GetValue()) > std::fabs(best))
            best = axis.GetValue();
    }
    return best;
}

float InputManager::GetAxisRaw(const std::string& name) const
{
    const uint32_t hash = HashInputAxisName(name);
    float best = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.GetNameHash() != hash || axis.GetName() != name)
            continue;
        if (std::fabs(axis.GetRawValue()) > std::fabs(best))
            best = axis.GetRawValue();
    }
    return best;
}

void InputManager::MakeDefaultAxes()
{
    m_Axes.push_back(AnalogKeyAxis("Horizontal", "right", "left", "d", "a"));
    m_Axes.push_back(AnalogKeyAxis("Vertical", "up", "down", "w", "s"));
    m_Axes.push_back(ButtonAxis("Fire1", "left ctrl", "mouse 0"));
    m_Axes.push_back(ButtonAxis("Fire2", "left alt", "mouse 1"));
    m_Axes.push_back(ButtonAxis("Fire3", "left shift", "mouse 2"));
    m_Axes.push_back(ButtonAxis("Jump", "space", ""));
    m_Axes.push_back(MouseAxis("Mouse X", 0));
    m_Axes.push_back(MouseAxis("Mouse Y", 1));
    m_Axes.push_back(MouseAxis("Mouse ScrollWheel", 2));
    m_Axes.push_back(JoystickAxis("Horizontal", 0));
    m_Axes.push_back(JoystickAxis("Vertical", 1));
    m_Axes.back().invert = true;
    m_Axes.push_back(ButtonAxis("Fire1", "joystick button 0", ""));
    m_Axes.push_back(ButtonAxis("Fire2", "joystick button 1", ""));
    m_Axes.push_back(ButtonAxis("Fire3", "joystick button 2", ""));
    m_Axes.push_back(ButtonAxis("Jump", "joystick button 3", ""));
    AppendSubmitAndCancelAxes();
}

void InputManager::AppendSubmitAndCancelAxes()
{
    m_Axes.push_back(ButtonAxis("Submit", "return", "joystick button 0"));
    m_Axes.push_back(ButtonAxis("Submit", "enter", "space"));
    m_Axes.push_back(ButtonAxis("Cancel", "escape", "joystick button 1"));
}

InputManager& GetInputManager()
{
    return *static_cast<InputManager*>(ManagerByIndex(kInputManager));
}

InputManager* GetInputManagerPtr()
{
    Object* manager = OptionalManagerByIndex(kInputManager);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(InputManager)))
        return nullptr;
    return static_cast<InputManager*>(manager);
}
