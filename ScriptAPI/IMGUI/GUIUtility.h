#pragma once
// What every immediate-mode control stands on: control IDs, the hot control, the mouse-used
// flag, the managed side of each GUI pass, the OnGUI check, the default skin and the copy
// buffer (GUIUtility); the native clip stack (GUIClip); per-control state objects
// (GUIStateObjects).
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

class ScriptingClass;

namespace OrvexEngine
{
class GUISkin;

enum class FocusType : int32_t
{
    Native = 0,
    Keyboard = 1,
    Passive = 2,
};

// Raised by a control to abandon the rest of an OnGUI pass.
class ExitGUIException : public Exception
{
    ORVEX_SCRIPT_EXCEPTION_BODY(ExitGUIException)
public:
    ExitGUIException() = default;
    using Exception::Exception;
    Ref<Exception> Clone() const override { return NewScriptObject<ExitGUIException>(*this); }
    [[noreturn]] void Throw() const override { throw *this; }
};

class GUIUtility final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUIUtility)
public:
    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus, const Rect& position);
    // The state object of the control, of the class asked; made anew for another class.
    static Ref<ScriptingObject> GetStateObject(ScriptingClass* type, int32_t controlID);
    static int32_t get_hotControl();
    static void set_hotControl(int32_t value);
    static ScriptString get_systemCopyBuffer();
    static void set_systemCopyBuffer(const ScriptString& value);
    static Ref<GUISkin> GetDefaultSkin();
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    static bool EndGUIFromException(const Ref<Exception>& exception);
    // Raises ArgumentException outside OnGUI.
    static void CheckOnGUI();
    static int32_t Internal_GetGUIDepth();
    static bool get_mouseUsed();
    static void set_mouseUsed(bool value);

    static int32_t s_SkinMode;
    static int32_t s_OriginalID;
    static Vector2 s_EditorScreenPointOffset;
    static bool s_HasKeyboardFocus;

private:
    static int32_t Internal_GetNextControlID2(int32_t hint, FocusType focus, const Rect& rect);
    static void Internal_ExitGUI();
};

class GUIClip final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUIClip)
public:
    static void Push(const Rect& screenRect, const Vector2& scrollOffset, const Vector2& renderOffset,
                     bool resetOffset);
    static void Pop();
};

class GUIStateObjects final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(GUIStateObjects)
public:
    static Ref<ScriptingObject> GetStateObject(ScriptingClass* type, int32_t controlID);
    // Drops every cached object (the run's end).
    static void Clear();
};

// The typed form of GUIUtility::GetStateObject.
template <class T> Ref<T> GetGUIStateObject(int32_t controlID)
{
    return Ref<T>(static_cast<T*>(GUIUtility::GetStateObject(T::StaticClass(), controlID).Get()));
}

void DefineGUIUtilityClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::FocusType)
