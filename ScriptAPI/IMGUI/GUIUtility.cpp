#include "ScriptAPI/IMGUI/GUIUtility.h"
#include <map>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_UTILITY_CALL(name) "OrvexEngine.GUIUtility::" name

InternalCallBinding<int32_t(int32_t, int32_t)> gGetControlID(
    ORVEX_UTILITY_CALL("GetControlID(System.Int32,OrvexEngine.FocusType)"));
InternalCallBinding<int32_t(int32_t, int32_t, const Rect&)> gGetNextControlID2(ORVEX_UTILITY_CALL(
    "INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,OrvexEngine.FocusType,OrvexEngine.Rect&)"));
InternalCallBinding<int32_t()> gGetHotControl(ORVEX_UTILITY_CALL("Internal_GetHotControl()"));
InternalCallBinding<void(int32_t)> gSetHotControl(ORVEX_UTILITY_CALL("Internal_SetHotControl(System.Int32)"));
InternalCallBinding<ScriptString()> gGetCopyBuffer(ORVEX_UTILITY_CALL("get_systemCopyBuffer()"));
InternalCallBinding<void(const ScriptString&)> gSetCopyBuffer(ORVEX_UTILITY_CALL("set_systemCopyBuffer(System.String)"));
InternalCallBinding<Ref<ScriptingObject>(int32_t)> gGetDefaultSkin(
    ORVEX_UTILITY_CALL("Internal_GetDefaultSkin(System.Int32)"));
InternalCallBinding<void()> gExitGUI(ORVEX_UTILITY_CALL("Internal_ExitGUI()"));
InternalCallBinding<int32_t()> gGetGUIDepth(ORVEX_UTILITY_CALL("Internal_GetGUIDepth()"));
InternalCallBinding<bool()> gGetMouseUsed(ORVEX_UTILITY_CALL("get_mouseUsed()"));
InternalCallBinding<void(bool)> gSetMouseUsed(ORVEX_UTILITY_CALL("set_mouseUsed(System.Boolean)"));
InternalCallBinding<void(const Rect&, const Vector2&, const Vector2&, bool)> gPush(
    "OrvexEngine.GUIClip::INTERNAL_CALL_Push(OrvexEngine.Rect&,OrvexEngine.Vector2&,OrvexEngine.Vector2&,System."
    "Boolean)");
InternalCallBinding<void()> gPop("OrvexEngine.GUIClip::Pop()");

std::map<int32_t, Ref<ScriptingObject>>& StateCache()
{
    static std::map<int32_t, Ref<ScriptingObject>> cache;
    return cache;
}

bool IsExitGUI(const Exception* exception)
{
    return exception != nullptr && exception->GetScriptingClass()->IsSubclassOf(ExitGUIException::StaticClass());
}
} // namespace

int32_t GUIUtility::s_SkinMode = 0;
int32_t GUIUtility::s_OriginalID = 0;
Vector2 GUIUtility::s_EditorScreenPointOffset;
bool GUIUtility::s_HasKeyboardFocus = false;

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus)
{
    return gGetControlID(hint, int32_t(focus));
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, const Rect& position)
{
    return Internal_GetNextControlID2(hint, focus, position);
}

int32_t GUIUtility::Internal_GetNextControlID2(int32_t hint, FocusType focus, const Rect& rect)
{
    return gGetNextControlID2(hint, int32_t(focus), rect);
}

Ref<ScriptingObject> GUIUtility::GetStateObject(ScriptingClass* type, int32_t controlID)
{
    return GUIStateObjects::GetStateObject(type, controlID);
}

int32_t GUIUtility::get_hotControl()
{
    return gGetHotControl();
}

void GUIUtility::set_hotControl(int32_t value)
{
    gSetHotControl(value);
}

ScriptString GUIUtility::get_systemCopyBuffer()
{
    return gGetCopyBuffer();
}

void GUIUtility::set_systemCopyBuffer(const ScriptString& value)
{
    gSetCopyBuffer(value);
}

Ref<GUISkin> GUIUtility::GetDefaultSkin()
{
    Ref<ScriptingObject> skin = gGetDefaultSkin(s_SkinMode);
    if (!skin || !skin->GetScriptingClass()->IsSubclassOf(GUISkin::StaticClass()))
        return Ref<GUISkin>();
    return Ref<GUISkin>(static_cast<GUISkin*>(skin.Get()));
}

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(Ref<GUISkin>());
    if (useGUILayout != 0)
    {
        GUILayoutUtility::SelectIDList(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    GUI::set_changed(false);
}

void GUIUtility::EndGUI(int32_t layoutType)
{
    // Internal_ExitGUI runs whatever the steps before it raise.
    struct ExitGuard
    {
        ~ExitGuard() { gExitGUI(); }
    } guard;
    const Ref<Event> event = Event::get_current();
    if (event && event->get_type() == EventType::Layout)
    {
        if (layoutType == 1)
            GUILayoutUtility::Layout();
        else if (layoutType == 2)
            GUILayoutUtility::LayoutFromEditorWindow();
    }
    GUILayoutUtility::SelectIDList(s_OriginalID, false);
    GUIContent::ClearStaticCache();
}

bool GUIUtility::EndGUIFromException(const Ref<Exception>& exception)
{
    if (!exception)
        return false;
    if (!IsExitGUI(exception.Get()) && !IsExitGUI(exception->get_InnerException().Get()))
        return false;
    Internal_ExitGUI();
    return true;
}

void GUIUtility::Internal_ExitGUI()
{
    gExitGUI();
}

void GUIUtility::CheckOnGUI()
{
    if (Internal_GetGUIDepth() <= 0)
        throw ArgumentException("You can only call GUI functions from inside OnGUI.");
}

int32_t GUIUtility::Internal_GetGUIDepth()
{
    return gGetGUIDepth();
}

bool GUIUtility::get_mouseUsed()
{
    return gGetMouseUsed();
}

void GUIUtility::set_mouseUsed(bool value)
{
    gSetMouseUsed(value);
}

void GUIClip::Push(const Rect& screenRect, const Vector2& scrollOffset, const Vector2& renderOffset, bool resetOffset)
{
    gPush(screenRect, scrollOffset, renderOffset, resetOffset);
}

void GUIClip::Pop()
{
    gPop();
}

Ref<ScriptingObject> GUIStateObjects::GetStateObject(ScriptingClass* type, int32_t controlID)
{
    if (type == nullptr)
        throw ArgumentNullException("t");
    auto& cache = StateCache();
    auto it = cache.find(controlID);
    if (it != cache.end() && it->second && it->second->GetScriptingClass() == type)
        return it->second;
    ScriptingObjectFactory factory = type->GetFactory();
    if (factory == nullptr)
        throw MissingMethodException("No parameterless constructor defined for this object.");
    Ref<ScriptingObject> made(factory(type));
    cache[controlID] = made;
    return made;
}

void GUIStateObjects::Clear()
{
    StateCache().clear();
}

void DefineGUIUtilityClasses()
{
    GUIUtility::StaticClass();
    GUIClip::StaticClass();
    GUIStateObjects::StaticClass();
    ExitGUIException::StaticClass();
    ScriptEnumClassOf<FocusType>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::FocusType, "OrvexEngine.dll", "OrvexEngine", "FocusType")

ORVEX_SCRIPT_CLASS(OrvexEngine::ExitGUIException, "OrvexEngine.dll", "OrvexEngine", "ExitGUIException", Exception,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable)
{
}

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIUtility, "OrvexEngine.dll", "OrvexEngine", "GUIUtility", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD_OVERLOAD(GetControlID, int32_t (*)(int32_t, OrvexEngine::FocusType));
    ORVEX_METHOD(get_hotControl);
    ORVEX_METHOD(set_hotControl);
    ORVEX_METHOD(BeginGUI);
    ORVEX_METHOD(EndGUI);
    ORVEX_METHOD(EndGUIFromException);
    ORVEX_METHOD(CheckOnGUI);
    ORVEX_METHOD(get_mouseUsed);
    ORVEX_METHOD(set_mouseUsed);
    ORVEX_STATIC_FIELD(s_SkinMode);
    ORVEX_STATIC_FIELD(s_OriginalID);
    ORVEX_STATIC_FIELD(s_HasKeyboardFocus);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIClip, "OrvexEngine.dll", "OrvexEngine", "GUIClip", ScriptingObject,
                   kTypeAttributePublic)
{
}

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIStateObjects, "OrvexEngine.dll", "OrvexEngine", "GUIStateObjects", ScriptingObject,
                   kTypeAttributePublic)
{
}
