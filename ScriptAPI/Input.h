#pragma once
// The player's input as game code reads it once a frame: touches, keys and mouse buttons,
// the mouse position, named axes, the accelerometer, the gyroscope, game-controller names and
// the text-composition state. Every read asks the engine; nothing is kept here but the
// gyroscope object.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Gyroscope.h"
#include "ScriptAPI/KeyCode.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Touch.h"

namespace OrvexEngine
{
enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};

class Input final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Input)
public:
    // Held now or pressed this frame. None gives false; codes outside 1 to 569 and unknown
    // names raise ArgumentException.
    static bool GetKey(const ScriptString& name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Of the axes with the name, the value of greatest magnitude; 0 for an unknown name.
    static float GetAxis(const ScriptString& axisName);
    static float GetAxisRaw(const ScriptString& axisName);
    static ScriptArray<ScriptString> GetJoystickNames();

    // Buttons 0 to 6; others raise ArgumentException.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 get_mousePosition();
    static ScriptString get_inputString();
    static Vector3 get_acceleration();

    // The index-th touch visible this frame, in finger order; an index outside 0 to
    // touchCount - 1 raises ArgumentException "Index out of bounds.".
    static Touch GetTouch(int32_t index);
    static int32_t get_touchCount();

    static void set_imeCompositionMode(IMECompositionMode value);
    static ScriptString get_compositionString();
    static void set_compositionCursorPos(const Vector2& value);
    // Made on first use, the same object afterwards.
    static Ref<Gyroscope> get_gyro();

    static Ref<Gyroscope> m_MainGyro;

private:
    static bool GetKeyInt(int32_t key);
    static bool GetKeyString(const ScriptString& name);
    static bool GetKeyUpInt(int32_t key);
    static bool GetKeyDownInt(int32_t key);
    static void INTERNAL_set_compositionCursorPos(const Vector2& value);
    static int32_t mainGyroIndex_Internal();
};

void DefineInputClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::IMECompositionMode)
