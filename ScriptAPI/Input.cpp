#include "ScriptAPI/Input.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_INPUT_CALL(name) "OrvexEngine.Input::" name

InternalCallBinding<bool(int32_t)> gGetKeyInt(ORVEX_INPUT_CALL("GetKeyInt(System.Int32)"));
InternalCallBinding<bool(const ScriptString&)> gGetKeyString(ORVEX_INPUT_CALL("GetKeyString(System.String)"));
InternalCallBinding<bool(int32_t)> gGetKeyDownInt(ORVEX_INPUT_CALL("GetKeyDownInt(System.Int32)"));
InternalCallBinding<bool(int32_t)> gGetKeyUpInt(ORVEX_INPUT_CALL("GetKeyUpInt(System.Int32)"));
InternalCallBinding<float(const ScriptString&)> gGetAxis(ORVEX_INPUT_CALL("GetAxis(System.String)"));
InternalCallBinding<float(const ScriptString&)> gGetAxisRaw(ORVEX_INPUT_CALL("GetAxisRaw(System.String)"));
InternalCallBinding<ScriptArray<ScriptString>()> gGetJoystickNames(ORVEX_INPUT_CALL("GetJoystickNames()"));
InternalCallBinding<bool(int32_t)> gGetMouseButton(ORVEX_INPUT_CALL("GetMouseButton(System.Int32)"));
InternalCallBinding<bool(int32_t)> gGetMouseButtonDown(ORVEX_INPUT_CALL("GetMouseButtonDown(System.Int32)"));
InternalCallBinding<bool(int32_t)> gGetMouseButtonUp(ORVEX_INPUT_CALL("GetMouseButtonUp(System.Int32)"));
InternalCallBinding<Vector3()> gMousePosition(ORVEX_INPUT_CALL("get_mousePosition()"));
InternalCallBinding<ScriptString()> gInputString(ORVEX_INPUT_CALL("get_inputString()"));
InternalCallBinding<Vector3()> gAcceleration(ORVEX_INPUT_CALL("get_acceleration()"));
InternalCallBinding<void(Touch*, int32_t)> gGetTouch(ORVEX_INPUT_CALL("GetTouch(System.Int32)"));
InternalCallBinding<int32_t()> gTouchCount(ORVEX_INPUT_CALL("get_touchCount()"));
InternalCallBinding<void(int32_t)> gSetIMECompositionMode(
    ORVEX_INPUT_CALL("set_imeCompositionMode(OrvexEngine.IMECompositionMode)"));
InternalCallBinding<ScriptString()> gCompositionString(ORVEX_INPUT_CALL("get_compositionString()"));
InternalCallBinding<void(const Vector2*)> gSetCompositionCursorPos(
    ORVEX_INPUT_CALL("INTERNAL_set_compositionCursorPos(OrvexEngine.Vector2&)"));
InternalCallBinding<int32_t()> gMainGyroIndex(ORVEX_INPUT_CALL("mainGyroIndex_Internal()"));
} // namespace

Ref<Gyroscope> Input::m_MainGyro;

bool Input::GetKeyInt(int32_t key)
{
    return gGetKeyInt(key);
}

bool Input::GetKeyString(const ScriptString& name)
{
    return gGetKeyString(name);
}

bool Input::GetKeyUpInt(int32_t key)
{
    return gGetKeyUpInt(key);
}

bool Input::GetKeyDownInt(int32_t key)
{
    return gGetKeyDownInt(key);
}

bool Input::GetKey(const ScriptString& name)
{
    return GetKeyString(name);
}

bool Input::GetKey(KeyCode key)
{
    return GetKeyInt(static_cast<int32_t>(key));
}

bool Input::GetKeyDown(KeyCode key)
{
    return GetKeyDownInt(static_cast<int32_t>(key));
}

bool Input::GetKeyUp(KeyCode key)
{
    return GetKeyUpInt(static_cast<int32_t>(key));
}

float Input::GetAxis(const ScriptString& axisName)
{
    return gGetAxis(axisName);
}

float Input::GetAxisRaw(const ScriptString& axisName)
{
    return gGetAxisRaw(axisName);
}

ScriptArray<ScriptString> Input::GetJoystickNames()
{
    return gGetJoystickNames();
}

bool Input::GetMouseButton(int32_t button)
{
    return gGetMouseButton(button);
}

bool Input::GetMouseButtonDown(int32_t button)
{
    return gGetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int32_t button)
{
    return gGetMouseButtonUp(button);
}

Vector3 Input::get_mousePosition()
{
    return gMousePosition();
}

ScriptString Input::get_inputString()
{
    return gInputString();
}

Vector3 Input::get_acceleration()
{
    return gAcceleration();
}

Touch Input::GetTouch(int32_t index)
{
    Touch touch;
    gGetTouch(&touch, index);
    return touch;
}

int32_t Input::get_touchCount()
{
    return gTouchCount();
}

void Input::set_imeCompositionMode(IMECompositionMode value)
{
    gSetIMECompositionMode(static_cast<int32_t>(value));
}

ScriptString Input::get_compositionString()
{
    return gCompositionString();
}

void Input::INTERNAL_set_compositionCursorPos(const Vector2& value)
{
    gSetCompositionCursorPos(&value);
}

void Input::set_compositionCursorPos(const Vector2& value)
{
    const Vector2 local = value;
    INTERNAL_set_compositionCursorPos(local);
}

int32_t Input::mainGyroIndex_Internal()
{
    return gMainGyroIndex();
}

Ref<Gyroscope> Input::get_gyro()
{
    if (!m_MainGyro)
        m_MainGyro = NewScriptObject<Gyroscope>(mainGyroIndex_Internal());
    return m_MainGyro;
}

void DefineInputClasses()
{
    Input::StaticClass();
    Gyroscope::StaticClass();
    ScriptEnumClassOf<KeyCode>();
    ScriptEnumClassOf<IMECompositionMode>();
    DefineTouchClasses();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::IMECompositionMode, "OrvexEngine.dll", "OrvexEngine", "IMECompositionMode")
ORVEX_SCRIPT_ENUM(OrvexEngine::KeyCode, "OrvexEngine.dll", "OrvexEngine", "KeyCode")

ORVEX_SCRIPT_CLASS(OrvexEngine::Input, "OrvexEngine.dll", "OrvexEngine", "Input", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_STATIC_FIELD(m_MainGyro);
}
