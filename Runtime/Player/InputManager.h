#pragma once
// The engine's input state between the platform layer, which reports raw events, and the
// script API, which asks for keys and named axes: three key bit sets (held, down this
// frame, up this frame), the mouse, a joystick table and the list of virtual axes, which
// is the manager's stored setting.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Player/InputAxis.h"
#include "Runtime/Player/KeyNames.h"

class InputManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(InputManager, GlobalGameManager)
public:
    enum
    {
        kVersion = 2,
        kAxesMetaFlags = 0x800,
        kKeyWordCount = (kKeyCodeCount + 31) / 32,
        // Row 0 stands for any joystick.
        kJoystickRows = 12,
        kJoystickAxes = 20,
        kMouseButtonCount = 7,
    };
    // Slots of the mouse deltas.
    enum MouseDelta
    {
        kMouseDeltaX = 0,
        kMouseDeltaY = 1,
        kMouseDeltaSecondWheel = 2,
        kMouseDeltaFirstWheel = 3,
        kMouseDeltaCount = 4,
    };

    explicit InputManager(MemoryLabel label);
    ~InputManager() override;

    // The class's static initialisation builds the key-name tables; its cleanup frees them.
    static void InitializeClass();
    static void CleanupClass();

    // Clears all input state.
    void CheckConsistency() override;
    // Only the default axes remain; the composition string is cleared.
    void Reset() override;


    // Start of a frame: the any-joystick row, then every axis in list order.
    void UpdateAxes();
    // End of a frame: keys down and up, mouse deltas and the typed text.
    void ResetFrameInput();
    // Axis values, key sets, joystick table and mouse deltas to 0.
    void ClearAllInput();

    // Codes outside 0 to 569 are ignored.
    void SetKeyState(int code, bool pressed);
    // Held or went down this frame; code 0 and codes outside the table never are.
    bool GetKey(int code) const;
    bool GetKeyDown(int code) const;
    bool GetKeyUp(int code) const;
    // Buttons 0 to 6 are key codes 323 to 329; others are never pressed.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Outside the table: ignored on writing, 0 on reading.
    void SetJoystickPosition(int row, int axis, float value);
    float GetJoystickPosition(int row, int axis) const;

    void SetMouseDelta(MouseDelta slot, float value);
    float GetMouseDelta(MouseDelta slot) const;
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    const Vector2f& GetMousePosition() const { return m_MousePosition; }

    // Of all axes with the name (case-sensitive), the value of greatest absolute value;
    // the first wins a tie; 0 when none has the name.
    float GetAxis(const std::string& name) const;
    float GetAxisRaw(const std::string& name) const;

    // The 15 default axes, then the Submit/Cancel axes.
    void MakeDefaultAxes();
    void AppendSubmitAndCancelAxes();
    std::vector<InputAxis>& GetAxes() { return m_Axes; }
    const std::vector<InputAxis>& GetAxes() const { return m_Axes; }

    const std::string& GetInputString() const { return m_InputString; }
    void SetInputString(const std::string& text) { m_InputString = text; }
    const std::string& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(const std::string& text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPos() const { return m_CompositionCursorPos; }
    void SetCompositionCursorPos(const Vector2f& position) { m_CompositionCursorPos = position; }
    int GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int mode) { m_IMECompositionMode = mode; }

    // Once set, never cleared.
    bool ShouldQuit() const { return m_ShouldQuit; }
    void RequestQuit() { m_ShouldQuit = true; }
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }
    void SetSimulateMouseWithTouches(bool simulate) { m_SimulateMouseWithTouches = simulate; }

    // "m_Axes"; data stored with version 1 or lower gains the Submit/Cancel axes.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    static bool TestBit(const uint32_t (&bits)[kKeyWordCount], int code);
    static void WriteBit(uint32_t (&bits)[kKeyWordCount], int code, bool value);
    void UpdateAnyJoystickRow();
    template <class TransferFunction> static bool IsVersionOneOrLower(TransferFunction& transfer);

    std::vector<InputAxis> m_Axes;
    uint32_t m_HeldKeys[kKeyWordCount];
    uint32_t m_KeysDown[kKeyWordCount];
    uint32_t m_KeysUp[kKeyWordCount];
    float m_MouseDelta[kMouseDeltaCount];
    Vector2f m_MousePosition;
    float m_Joysticks[kJoystickRows][kJoystickAxes];
    std::string m_InputString;
    std::string m_CompositionString;
    Vector2f m_CompositionCursorPos;
    int m_IMECompositionMode;
    bool m_ShouldQuit;
    bool m_SimulateMouseWithTouches;
};

// The manager at index 1.
InputManager& GetInputManager();
InputManager* GetInputManagerPtr();

template <class TransferFunction> bool InputManager::IsVersionOneOrLower(TransferFunction& transfer)
{
    // Only the layout-tolerant read knows the stored version.
    if constexpr (requires { transfer.IsOldVersion(1); })
        return transfer.IsOldVersion(1) || transfer.IsOldVersion(0);
    else
        return false;
}

template <class TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Axes, "m_Axes", kAxesMetaFlags);
    if (IsVersionOneOrLower(transfer))
        AppendSubmitAndCancelAxes();
}
