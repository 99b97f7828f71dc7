#pragma once
// One named virtual axis of the input manager: keys, mouse movement or a joystick axis
// turned into one value, with its own sensitivity, gravity, dead zone, snap and inversion.
#include <cstdint>
#include <string>
#include "Runtime/Player/KeyNames.h"

class InputManager;

class InputAxis
{
public:
    enum Type
    {
        kKeyOrButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };
    enum
    {
        kVersion = 3,
        kStoredMetaFlags = 0x800,
    };

    InputAxis();
    explicit InputAxis(const std::string& name);
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // Evaluates the axis for this frame; deltaTime is the active clock's delta.
    virtual void Update(const InputManager& input, float deltaTime);

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name);
    uint32_t GetNameHash() const { return m_NameHash; }

    float GetValue() const { return m_Value; }
    // Key axes: -1, 0 or 1 (after inversion); mouse and joystick axes: the value.
    float GetRawValue() const;
    // Both to 0.
    void ClearValue();

    // Two-direction keys: sensitivity 3, gravity 3, snap on.
    void MakeAnalogKey(int positive, int negative, int altPositive, int altNegative);
    // A button: no negative keys, sensitivity 1000, gravity 1000, snap off.
    void MakeButton(int positive, int altPositive);
    void MakeMouse(int axis);
    void MakeJoystick(int axis);

    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int32_t positiveKey = 0;
    int32_t negativeKey = 0;
    int32_t altPositiveKey = 0;
    int32_t altNegativeKey = 0;
    // 0 = any joystick, 1 to 11 = that joystick.
    int32_t joyNum = 0;
    int32_t type = kKeyOrButton;
    int32_t axis = 0;
    float gravity = 0.0f;
    float dead = 0.001f;
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

    static const char* GetTypeString() { return "InputAxis"; }
    // Key codes are stored by name, negative before positive.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    template <class TransferFunction>
    static void TransferKey(TransferFunction& transfer, int32_t& key, const char* name);

    std::string m_Name;
    uint32_t m_NameHash;
    float m_Value = 0.0f;
    float m_RawValue = 0.0f;
};

uint32_t HashInputAxisName(const std::string& name);

template <class TransferFunction>
void InputAxis::TransferKey(TransferFunction& transfer, int32_t& key, const char* name)
{
    // Pre-filled, so that a field missing from the stored data keeps the current key.
    std::string keyName = KeyCodeToString(key);
    transfer.Transfer(keyName, name, kStoredMetaFlags);
    if (transfer.IsReading())
        key = StringToKeyCode(keyName);
}

template <class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_Name, "m_Name");
    m_NameHash = HashInputAxisName(m_Name);
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    TransferKey(transfer, negativeKey, "negativeButton");
    TransferKey(transfer, positiveKey, "positiveButton");
    TransferKey(transfer, altNegativeKey, "altNegativeButton");
    TransferKey(transfer, altPositiveKey, "altPositiveButton");
    transfer.Transfer(gravity, "gravity");
    transfer.Transfer(dead, "dead");
    transfer.Transfer(sensitivity, "sensitivity", kStoredMetaFlags);
    transfer.Transfer(snap, "snap");
    transfer.Transfer(invert, "invert");
    transfer.Align();
    transfer.Transfer(type, "type", kStoredMetaFlags);
    transfer.Transfer(axis, "axis");
    transfer.Transfer(joyNum, "joyNum");
}
