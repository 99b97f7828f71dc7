#pragma once
// One control of a device: a button or one axis. Holds this frame's value and the last
// frame's held state, so a press or release edge lasts exactly the frame it happened in.

class InputControl
{
public:
    // A stick axis or button counts as pressed beyond this magnitude.
    static constexpr float kStateThreshold = 0.5f;

    bool IsPressed() const { return m_Pressed; }
    bool WasPressed() const { return m_Pressed && !m_WasPressedBefore; }
    bool WasReleased() const { return !m_Pressed && m_WasPressedBefore; }
    // -1 to 1 for an axis, 0 to 1 for a button.
    float Value() const { return m_Value; }

    // The new frame's reading; the previous one becomes the edge reference.
    void Update(float value);
    // Idle, with no edge pending.
    void Reset();

private:
    float m_Value = 0.0f;
    bool m_Pressed = false;
    bool m_WasPressedBefore = false;
};

// A stick as one control: both axes, pressed when either is.
class TwoAxisInputControl
{
public:
    float X() const { return m_X.Value(); }
    float Y() const { return m_Y.Value(); }
    bool IsPressed() const { return m_X.IsPressed() || m_Y.IsPressed(); }
    const InputControl& XControl() const { return m_X; }
    const InputControl& YControl() const { return m_Y; }

    void Update(float x, float y);
    void Reset();

private:
    InputControl m_X;
    InputControl m_Y;
};
