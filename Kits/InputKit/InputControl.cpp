#include "Kits/InputKit/InputControl.h"
#include <cmath>

void InputControl::Update(float value)
{
    m_WasPressedBefore = m_Pressed;
    m_Value = std::isfinite(value) ? value : 0.0f;
    m_Pressed = std::fabs(m_Value) > kStateThreshold;
}

void InputControl::Reset()
{
    *this = InputControl();
}

void TwoAxisInputControl::Update(float x, float y)
{
    m_X.Update(x);
    m_Y.Update(y);
}

void TwoAxisInputControl::Reset()
{
    m_X.Reset();
    m_Y.Reset();
}
