#include "Runtime/Player/InputAxis.h"
#include <algorithm>
#include "Runtime/Core/Utilities/HashString.h"
#include "Runtime/Player/InputManager.h"

uint32_t HashInputAxisName(const std::string& name)
{
    return HashString32(name.c_str());
}

InputAxis::InputAxis() : m_NameHash(HashInputAxisName(std::string())) {}

InputAxis::InputAxis(const std::string& name) : m_Name(name), m_NameHash(HashInputAxisName(name)) {}

void InputAxis::SetName(const std::string& name)
{
    m_Name = name;
    m_NameHash = HashInputAxisName(name);
}

float InputAxis::GetRawValue() const
{
    return type == kKeyOrButton ? m_RawValue : m_Value;
}

void InputAxis::ClearValue()
{
    m_Value = 0.0f;
    m_RawValue = 0.0f;
}

void InputAxis::MakeAnalogKey(int positive, int negative, int altPositive, int altNegative)
{
    type = kKeyOrButton;
    positiveKey = positive;
    negativeKey = negative;
    altPositiveKey = altPositive;
    altNegativeKey = altNegative;
    sensitivity = 3.0f;
    gravity = 3.0f;
    snap = true;
}

void InputAxis::MakeButton(int positive, int altPositive)
{
    type = kKeyOrButton;
    positiveKey = positive;
    altPositiveKey = altPositive;
    negativeKey = 0;
    altNegativeKey = 0;
    sensitivity = 1000.0f;
    gravity = 1000.0f;
    snap = false;
}

void InputAxis::MakeMouse(int mouseAxis)
{
    type = kMouseMovement;
    axis = mouseAxis;
    dead = 0.0f;
    sensitivity = 0.1f;
}

void InputAxis::MakeJoystick(int joystickAxis)
{
    type = kJoystickAxis;
    axis = joystickAxis;
    gravity = 0.0f;
    dead = 0.19f;
    sensitivity = 1.0f;
    snap = false;
    invert = false;
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // Stored negated last frame.
    if (invert)
        m_Value = -m_Value;

    switch (type)
    {
    case kJoystickAxis:
    {
        m_RawValue = input.GetJoystickPosition(joyNum, axis);
        const float v = sensitivity * m_RawValue;
        if (v > 1.0f)
            m_Value = 1.0f;
        else if (v < -1.0f)
            m_Value = -1.0f;
        else if (v > -dead && v < dead)
            m_Value = 0.0f;
        else if (!(dead < 1.0f))
            // A dead zone of the whole range leaves only full deflection, not 0/0.
            m_Value = v >= dead ? 1.0f : -1.0f;
        else if (v >= dead)
            m_Value = (v - dead) / (1.0f - dead);
        else
            m_Value = (v + dead) / (1.0f - dead);
        break;
    }
    case kMouseMovement:
    {
        InputManager::MouseDelta slot = InputManager::kMouseDeltaFirstWheel;
        if (axis == 0)
            slot = InputManager::kMouseDeltaX;
        else if (axis == 1)
            slot = InputManager::kMouseDeltaY;
        else if (axis == 3)
            slot = InputManager::kMouseDeltaSecondWheel;
        m_RawValue = input.GetMouseDelta(slot);
        m_Value = sensitivity * m_RawValue;
        break;
    }
    case kKeyOrButton:
    {
        const bool positive = input.GetKey(positiveKey) || input.GetKey(altPositiveKey);
        const bool negative = input.GetKey(negativeKey) || input.GetKey(altNegativeKey);
        m_RawValue = 0.0f;
        if (positive && negative)
        {
            // Opposite keys together hold the value where it is.
        }
        else if (positive)
        {
            if (snap && m_Value < 0.0f)
                m_Value = 0.0f;
            else
            {
                m_Value += deltaTime * sensitivity;
                if (m_Value < 0.0f)
                    m_Value += deltaTime * gravity;
            }
            m_Value = std::min(m_Value, 1.0f);
            m_RawValue = 1.0f;
        }
        else if (negative)
        {
            if (snap && m_Value > 0.0f)
                m_Value = 0.0f;
            else
            {
                m_Value -= deltaTime * sensitivity;
                if (m_Value > 0.0f)
                    m_Value -= deltaTime * gravity;
            }
            m_Value = std::max(m_Value, -1.0f);
            m_RawValue = -1.0f;
        }
        else if (gravity != 0.0f)
        {
            // Towards 0, never across it.
            const float step = deltaTime * gravity;
            if (m_Value > 0.0f)
                m_Value = std::max(m_Value - step, 0.0f);
            else if (m_Value < 0.0f)
                m_Value = std::min(m_Value + step, 0.0f);
        }
        break;
    }
    default:
        break;
    }

    if (invert)
    {
        m_Value = -m_Value;
        m_RawValue = -m_RawValue;
    }
}
