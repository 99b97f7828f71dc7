#include "Runtime/iOS/ScriptBindings/InputNatives.h"
#include <cstring>
#include <string>
#include <vector>
#include "Classes/Orvex/GameControllers.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/KeyNames.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/iOS/AccelerationInput.h"
#include "Runtime/iOS/TouchInput.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Touch.h"

namespace
{
namespace api = OrvexEngine;

// The touch layer's record is handed to scripts by a plain copy.
static_assert(sizeof(::Touch) == sizeof(api::Touch), "the engine's and the API's touch records differ");
static_assert(offsetof(::Touch, m_Phase) == offsetof(api::Touch, m_Phase), "the touch records' fields differ");

int CheckedKeyCode(int32_t key)
{
    if (key < 0 || key >= kKeyCodeCount)
        RaiseArgumentException("Invalid KeyCode enum.");
    return key;
}

int CheckedMouseButton(int32_t button)
{
    if (static_cast<uint32_t>(button) >= InputManager::kMouseButtonCount)
        RaiseArgumentException("Invalid mouse button index.");
    return button;
}

bool GetKeyInt(int32_t key)
{
    return GetInputManager().GetKey(CheckedKeyCode(key));
}

bool GetKeyString(const ScriptString& name)
{
    const std::string text(name.View());
    const int code = StringToKeyCode(text);
    if (code == 0)
        RaiseArgumentException("Input Key named: %s is unknown", text.c_str());
    return GetInputManager().GetKey(code);
}

bool GetKeyDownInt(int32_t key)
{
    return GetInputManager().GetKeyDown(CheckedKeyCode(key));
}

bool GetKeyUpInt(int32_t key)
{
    return GetInputManager().GetKeyUp(CheckedKeyCode(key));
}

float GetAxis(const ScriptString& axisName)
{
    return GetInputManager().GetAxis(std::string(axisName.View()));
}

float GetAxisRaw(const ScriptString& axisName)
{
    return GetInputManager().GetAxisRaw(std::string(axisName.View()));
}

ScriptArray<ScriptString> GetJoystickNames()
{
    std::vector<std::string> names;
    GetPlatformJoystickNames(names);
    ScriptArray<ScriptString> result = ScriptArray<ScriptString>::New(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        result.Set(static_cast<int32_t>(i), ScriptString(std::string_view(names[i])));
    return result;
}

bool GetMouseButton(int32_t button)
{
    return GetInputManager().GetMouseButton(CheckedMouseButton(button));
}

bool GetMouseButtonDown(int32_t button)
{
    return GetInputManager().GetMouseButtonDown(CheckedMouseButton(button));
}

bool GetMouseButtonUp(int32_t button)
{
    return GetInputManager().GetMouseButtonUp(CheckedMouseButton(button));
}

api::Vector3 GetMousePosition()
{
    const Vector2f& position = GetInputManager().GetMousePosition();
    return api::Vector3(position.x, position.y, 0.0f);
}

ScriptString GetInputString()
{
    return ScriptString(std::string_view(GetInputManager().GetInputString()));
}

api::Vector3 GetAccelerationNative()
{
    const Vector3f acceleration = GetAcceleration();
    return api::Vector3(acceleration.x, acceleration.y, acceleration.z);
}

// Scripts see the touches of the frame just closed: those still down and those that ended
// in it, so an ended touch is seen once with its end phase.
void GetTouch(api::Touch* result, int32_t index)
{
    if (index < 0 || static_cast<unsigned>(index) >= GetFrameTouchCount())
        RaiseArgumentException("Index out of bounds.");
    ::Touch touch;
    if (!GetFrameTouch(static_cast<unsigned>(index), touch))
        RaiseOrvexException("Internal error.");
    std::memcpy(static_cast<void*>(result), &touch, sizeof(touch));
}

int32_t GetTouchCount()
{
    return static_cast<int32_t>(GetFrameTouchCount());
}

void SetIMECompositionMode(int32_t mode)
{
    GetInputManager().SetIMECompositionMode(mode);
}

ScriptString GetCompositionString()
{
    return ScriptString(std::string_view(GetInputManager().GetCompositionString()));
}

void SetCompositionCursorPos(const api::Vector2* position)
{
    GetInputManager().SetCompositionCursorPos(Vector2f(position->x, position->y));
}

int32_t MainGyroIndex()
{
    return GetMainGyroIndex();
}

// There is one gyroscope: the index is not used.
api::Vector3 GyroUserAcceleration(int32_t)
{
    const Vector3f value = GetGyroUserAcceleration();
    return api::Vector3(value.x, value.y, value.z);
}

api::Quaternion GyroAttitude(int32_t)
{
    const Quaternionf value = GetGyroAttitude();
    return api::Quaternion(value.x, value.y, value.z, value.w);
}

void GyroSetEnabled(int32_t, bool enabled)
{
    SetGyroEnabled(enabled ? 1 : 0);
}
} // namespace

void RegisterInputNatives()
{
    RegisterInternalCall("OrvexEngine.Input::GetKeyInt", &GetKeyInt);
    RegisterInternalCall("OrvexEngine.Input::GetKeyString", &GetKeyString);
    RegisterInternalCall("OrvexEngine.Input::GetKeyDownInt", &GetKeyDownInt);
    RegisterInternalCall("OrvexEngine.Input::GetKeyUpInt", &GetKeyUpInt);
    RegisterInternalCall("OrvexEngine.Input::GetAxis", &GetAxis);
    RegisterInternalCall("OrvexEngine.Input::GetAxisRaw", &GetAxisRaw);
    RegisterInternalCall("OrvexEngine.Input::GetJoystickNames", &GetJoystickNames);
    RegisterInternalCall("OrvexEngine.Input::GetMouseButton", &GetMouseButton);
    RegisterInternalCall("OrvexEngine.Input::GetMouseButtonDown", &GetMouseButtonDown);
    RegisterInternalCall("OrvexEngine.Input::GetMouseButtonUp", &GetMouseButtonUp);
    RegisterInternalCall("OrvexEngine.Input::get_mousePosition", &GetMousePosition);
    RegisterInternalCall("OrvexEngine.Input::get_inputString", &GetInputString);
    RegisterInternalCall("OrvexEngine.Input::get_acceleration", &GetAccelerationNative);
    RegisterInternalCall("OrvexEngine.Input::GetTouch", &GetTouch);
    RegisterInternalCall("OrvexEngine.Input::get_touchCount", &GetTouchCount);
    RegisterInternalCall("OrvexEngine.Input::set_imeCompositionMode", &SetIMECompositionMode);
    RegisterInternalCall("OrvexEngine.Input::get_compositionString", &GetCompositionString);
    RegisterInternalCall("OrvexEngine.Input::INTERNAL_set_compositionCursorPos", &SetCompositionCursorPos);
    RegisterInternalCall("OrvexEngine.Input::mainGyroIndex_Internal", &MainGyroIndex);
    RegisterInternalCall("OrvexEngine.Gyroscope::userAcceleration_Internal", &GyroUserAcceleration);
    RegisterInternalCall("OrvexEngine.Gyroscope::attitude_Internal", &GyroAttitude);
    RegisterInternalCall("OrvexEngine.Gyroscope::setEnabled_Internal", &GyroSetEnabled);
}
