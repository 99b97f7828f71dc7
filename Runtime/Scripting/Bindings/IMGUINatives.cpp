#include "Runtime/Scripting/Bindings/IMGUINatives.h"
#include <new>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/Core/Utilities/CopyBuffer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace
{
using OrvexEngine::Rect;
using OrvexEngine::Vector2;

// The temporary content borrows these buffers, which only grow, so converting allocates
// nothing once they are large enough.
std::u16string gTempText;
std::u16string gTempTooltip;
::GUIContent gTempContent;

void Borrow(UTF16String& target, std::u16string& buffer, const ScriptString& source)
{
    const int32_t length = source.Utf16Length();
    if (buffer.size() < size_t(length))
        buffer.resize(size_t(length));
    // Control texts are mostly ASCII: those widen byte by byte without decoding.
    const std::string_view bytes = source.View();
    bool ascii = bytes.size() == size_t(length);
    for (size_t i = 0; ascii && i < bytes.size(); ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        ascii = byte < 0x80;
        buffer[i] = char16_t(byte);
    }
    if (!ascii)
        source.CopyUtf16(buffer.data(), buffer.size());
    target.Borrow(reinterpret_cast<const uint16_t*>(buffer.data()), length);
}

ImmediateGUIState& State()
{
    ImmediateGUIState* state = GetImmediateGUIStatePtr();
    if (state == nullptr)
        throw NullReferenceException("");
    return *state;
}

Rectf ToRectf(const Rect& r)
{
    return Rectf(r.m_XMin, r.m_YMin, r.m_Width, r.m_Height);
}

Rect ToRect(const Rectf& r)
{
    return Rect(r.x, r.y, r.width, r.height);
}

// Handles: a null handle or a handle without its native record.
template <class Handle> auto& RecordOf(const Handle* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("GetRef");
    return *self->m_Ptr;
}

::GUIStyle& StyleAt(void* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<::GUIStyle*>(pointer);
}

// GUI

void SetChanged(bool value)
{
    State().m_OnGUIState.changed = value ? 1 : 0;
}

bool GetEnabled()
{
    return State().m_OnGUIState.enabled != 0;
}

void SetTooltip(const ScriptString&) {}

void DoLabelNative(const Rect& position, const OrvexEngine::GUIContent* content, void* style)
{
    ::GUIContent& temp = ManagedGUIContentToTemp(content);
    DoLabel(State(), ToRectf(position), temp, StyleAt(style));
}

bool DoButtonNative(const Rect& position, const OrvexEngine::GUIContent* content, void* style)
{
    ::GUIContent& temp = ManagedGUIContentToTemp(content);
    return DoButton(State(), ToRectf(position), temp, StyleAt(style));
}

bool DoToggleNative(const Rect& position, int32_t id, bool value, const OrvexEngine::GUIContent* content, void* style)
{
    ::GUIContent& temp = ManagedGUIContentToTemp(content);
    return DoToggle(State(), ToRectf(position), id, value, temp, StyleAt(style));
}

bool GetUsePageScrollbars()
{
    return true;
}

void RepaintEditorWindow() {}

// No operation of this program makes a window, so every window is unknown.
void GetWindowRect(int32_t, Rect& result)
{
    result = Rect(0, 0, 0, 0);
}

void MoveWindow(int32_t, const Rect&) {}

// GUIUtility

int32_t GetControlIDNative(int32_t hint, int32_t focus)
{
    return GetControlID(State(), hint, FocusType(focus));
}

int32_t GetNextControlID2(int32_t hint, int32_t focus, const Rect& rect)
{
    return GetControlID(State(), hint, FocusType(focus), ToRectf(rect));
}

int32_t GetHotControl()
{
    return State().GetHotControl();
}

void SetHotControl(int32_t value)
{
    State().SetHotControl(value);
}

ScriptString GetSystemCopyBufferNative()
{
    const std::string text = GetSystemCopyBuffer();
    return ScriptString(text.c_str(), text.size());
}

void SetSystemCopyBufferNative(const ScriptString& value)
{
    SetSystemCopyBuffer(value.View());
}

PPtr<Object> gDefaultSkin;

Ref<ScriptingObject> GetDefaultSkinNative(int32_t)
{
    // Its script asset first, also when the slot's reference reads the skin again: a
    // component read alone binds only to a script already loaded, and unbound it would skip
    // the skin's stored styles.
    if (Object::IDToPointer(gDefaultSkin.GetInstanceID()) == nullptr)
        GetBuiltinResourceManager().GetResource<MonoScript>("GUISkin");
    Object* skin = gDefaultSkin.Get();
    if (skin == nullptr)
    {
        skin = GetBuiltinResourceManager().GetResource<MonoBehaviour>("GameSkin/GameSkin.guiskin");
        gDefaultSkin = PPtr<Object>(skin);
    }
    if (skin == nullptr)
        return Ref<ScriptingObject>();
    return Ref<ScriptingObject>(static_cast<MonoBehaviour*>(skin)->GetInstance());
}

void ExitGUI() {}

int32_t GetGUIDepth()
{
    return State().m_OnGUIDepth;
}

bool GetMouseUsed()
{
    return State().m_MouseUsed != 0;
}

void SetMouseUsed(bool value)
{
    State().m_MouseUsed = value ? 1 : 0;
}

// GUIClip

void ClipPush(const Rect& screenRect, const Vector2& scrollOffset, const Vector2& renderOffset, bool resetOffset)
{
    ImmediateGUIState& state = State();
    state.m_CanvasGUIState.Push(state.GetCurrentEvent(), ToRectf(screenRect), Vector2f(scrollOffset.x, scrollOffset.y),
                                Vector2f(renderOffset.x, renderOffset.y), resetOffset);
}

void ClipPop()
{
    ImmediateGUIState& state = State();
    state.m_CanvasGUIState.Pop(state.GetCurrentEvent());
}

// GUIStyleState

void StateInit(OrvexEngine::GUIStyleState* self)
{
    self->m_Ptr = new ::GUIStyleState();
}

void StateCleanup(OrvexEngine::GUIStyleState* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete self->m_Ptr;
    self->m_Ptr = nullptr;
}

Ref<ScriptingObject> StateGetBackground(const OrvexEngine::GUIStyleState* self)
{
    return WrapperOf(RecordOf(self).background.Get());
}

void StateSetTextColor(OrvexEngine::GUIStyleState* self, const OrvexEngine::Color& value)
{
    RecordOf(self).textColor = ColorRGBAf(value.r, value.g, value.b, value.a);
}

// RectOffset

void OffsetInit(OrvexEngine::RectOffset* self)
{
    self->m_Ptr = new ::RectOffset();
}

void OffsetCleanup(OrvexEngine::RectOffset* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete self->m_Ptr;
    self->m_Ptr = nullptr;
}

int32_t GetLeft(const OrvexEngine::RectOffset* self)
{
    return RecordOf(self).left;
}
void SetLeft(OrvexEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).left = value;
}
int32_t GetRight(const OrvexEngine::RectOffset* self)
{
    return RecordOf(self).right;
}
void SetRight(OrvexEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).right = value;
}
int32_t GetTop(const OrvexEngine::RectOffset* self)
{
    return RecordOf(self).top;
}
void SetTop(OrvexEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).top = value;
}
int32_t GetBottom(const OrvexEngine::RectOffset* self)
{
    return RecordOf(self).bottom;
}
void SetBottom(OrvexEngine::RectOffset* self, int32_t value)
{
    RecordOf(self).bottom = value;
}
int32_t GetHorizontal(const OrvexEngine::RectOffset* self)
{
    return RecordOf(self).Horizontal();
}
int32_t GetVertical(const OrvexEngine::RectOffset* self)
{
    return RecordOf(self).Vertical();
}

void OffsetAdd(const OrvexEngine::RectOffset* self, const Rect& rect, Rect& result)
{
    result = ToRect(RecordOf(self).Add(ToRectf(rect)));
}

void OffsetRemove(const OrvexEngine::RectOffset* self, const Rect& rect, Rect& result)
{
    result = ToRect(RecordOf(self).Remove(ToRectf(rect)));
}

// GUIStyle

void StyleInit(OrvexEngine::GUIStyle* self)
{
    self->m_Ptr = new ::GUIStyle();
}

void StyleCleanup(OrvexEngine::GUIStyle* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete self->m_Ptr;
    self->m_Ptr = nullptr;
}

ScriptString GetName(const OrvexEngine::GUIStyle* self)
{
    const std::string& name = RecordOf(self).m_Name;
    return ScriptString(name.c_str(), name.size());
}

void SetName(OrvexEngine::GUIStyle* self, const ScriptString& value)
{
    RecordOf(self).m_Name.assign(value.View());
}

// The API passes state 0 and offsets 1 and 2; anything outside the records is refused.
void* GetStyleStatePtr(OrvexEngine::GUIStyle* self, int32_t index)
{
    ::GUIStyle& style = RecordOf(self);
    if (index < 0 || index >= ::GUIStyle::kStateCount)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    return &style.m_States[index];
}

void* GetRectOffsetPtr(OrvexEngine::GUIStyle* self, int32_t index)
{
    ::GUIStyle& style = RecordOf(self);
    ::RectOffset* const offsets[4] = {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow};
    if (index < 0 || index > 3)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    return offsets[index];
}

int32_t GetImagePosition(const OrvexEngine::GUIStyle* self)
{
    return RecordOf(self).m_ImagePosition;
}
bool GetWordWrap(const OrvexEngine::GUIStyle* self)
{
    return RecordOf(self).m_WordWrap;
}
float GetFixedWidth(const OrvexEngine::GUIStyle* self)
{
    return RecordOf(self).m_FixedWidth;
}
float GetFixedHeight(const OrvexEngine::GUIStyle* self)
{
    return RecordOf(self).m_FixedHeight;
}
bool GetStretchWidth(const OrvexEngine::GUIStyle* self)
{
    return RecordOf(self).m_StretchWidth;
}
void SetStretchWidth(OrvexEngine::GUIStyle* self, bool value)
{
    RecordOf(self).m_StretchWidth = value;
}
bool GetStretchHeight(const OrvexEngine::GUIStyle* self)
{
    return RecordOf(self).m_StretchHeight;
}
void SetStretchHeight(OrvexEngine::GUIStyle* self, bool value)
{
    RecordOf(self).m_StretchHeight = value;
}

float GetLineHeight(void* style)
{
    return StyleAt(style).GetLineHeight();
}

void StyleDraw(const OrvexEngine::GUIContent* content, OrvexEngine::Internal_DrawArguments& arguments)
{
    ::GUIStyle& style = StyleAt(arguments.target);
    ::GUIContent& temp = ManagedGUIContentToTemp(content);
    style.Draw(State(), ToRectf(arguments.position), temp, arguments.isHover != 0, arguments.isActive != 0,
               arguments.on != 0, arguments.hasKeyboardFocus != 0);
}

void StyleDraw2(void* style, const Rect& position, const OrvexEngine::GUIContent* content, int32_t controlID, bool on)
{
    ::GUIStyle& native = StyleAt(style);
    ::GUIContent& temp = ManagedGUIContentToTemp(content);
    native.DrawControl(State(), ToRectf(position), temp, controlID, on);
}

void SetDefaultFont(const ScriptingObject* font)
{
    ::GUIStyle::SetDefaultFont(OptionalNativeOf(font));
}

void GetCursorPixelPosition(void* style, const Rect& position, const OrvexEngine::GUIContent* content, int32_t index,
                            Vector2& result)
{
    ::GUIStyle& native = StyleAt(style);
    ::GUIContent& temp = ManagedGUIContentToTemp(content);
    const Vector2f p = native.GetCursorPixelPosition(ToRectf(position), temp, index);
    result = Vector2(p.x, p.y);
}

void CalcSize(void* style, const OrvexEngine::GUIContent* content, Vector2& result)
{
    ::GUIStyle& native = StyleAt(style);
    const Vector2f size = native.CalcSize(ManagedGUIContentToTemp(content));
    result = Vector2(size.x, size.y);
}

float CalcHeight(void* style, const OrvexEngine::GUIContent* content, float width)
{
    ::GUIStyle& native = StyleAt(style);
    return native.CalcHeight(ManagedGUIContentToTemp(content), width);
}

void CalcMinMaxWidth(void* style, const OrvexEngine::GUIContent* content, float& minWidth, float& maxWidth)
{
    ::GUIStyle& native = StyleAt(style);
    native.CalcMinMaxWidth(ManagedGUIContentToTemp(content), minWidth, maxWidth);
}
} // namespace

::GUIContent& ManagedGUIContentToTemp(const OrvexEngine::GUIContent* content)
{
    if (content == nullptr)
    {
        DebugLogMessage("GUIContent is null. Use GUIContent.none.", 0, "", 0, kLogModeScriptingWarning);
        gTempContent.text.Clear();
        gTempContent.tooltip.Clear();
        gTempContent.image = nullptr;
        return gTempContent;
    }
    Borrow(gTempContent.text, gTempText, content->m_Text);
    Borrow(gTempContent.tooltip, gTempTooltip, content->m_Tooltip);
    Object* image = OptionalNativeOf(content->m_Image.Get());
    gTempContent.image = image != nullptr && image->IsDerivedFrom(ClassID(Texture)) ? static_cast<Texture*>(image)
                                                                                      : nullptr;
    return gTempContent;
}

void RegisterIMGUINatives()
{
    RegisterInternalCall("OrvexEngine.GUI::set_changed", &SetChanged);
    RegisterInternalCall("OrvexEngine.GUI::get_enabled", &GetEnabled);
    RegisterInternalCall("OrvexEngine.GUI::Internal_SetTooltip", &SetTooltip);
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_CALL_DoLabel", &DoLabelNative);
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_CALL_DoButton", &DoButtonNative);
    RegisterInternalCall("OrvexEngine.GUI::INTERNAL_CALL_DoToggle", &DoToggleNative);
    RegisterInternalCall("OrvexEngine.GUI::get_usePageScrollbars", &GetUsePageScrollbars);
    RegisterInternalCall("OrvexEngine.GUI::InternalRepaintEditorWindow", &RepaintEditorWindow);
    RegisterInternalCall("OrvexEngine.GUILayoutUtility::Internal_GetWindowRect", &GetWindowRect);
    RegisterInternalCall("OrvexEngine.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow", &MoveWindow);
    RegisterInternalCall("OrvexEngine.GUIUtility::GetControlID", &GetControlIDNative);
    RegisterInternalCall("OrvexEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2", &GetNextControlID2);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_GetHotControl", &GetHotControl);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_SetHotControl", &SetHotControl);
    RegisterInternalCall("OrvexEngine.GUIUtility::get_systemCopyBuffer", &GetSystemCopyBufferNative);
    RegisterInternalCall("OrvexEngine.GUIUtility::set_systemCopyBuffer", &SetSystemCopyBufferNative);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_GetDefaultSkin", &GetDefaultSkinNative);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_ExitGUI", &ExitGUI);
    RegisterInternalCall("OrvexEngine.GUIUtility::Internal_GetGUIDepth", &GetGUIDepth);
    RegisterInternalCall("OrvexEngine.GUIUtility::get_mouseUsed", &GetMouseUsed);
    RegisterInternalCall("OrvexEngine.GUIUtility::set_mouseUsed", &SetMouseUsed);
    RegisterInternalCall("OrvexEngine.GUIClip::INTERNAL_CALL_Push", &ClipPush);
    RegisterInternalCall("OrvexEngine.GUIClip::Pop", &ClipPop);
    RegisterInternalCall("OrvexEngine.GUIStyleState::Init", &StateInit);
    RegisterInternalCall("OrvexEngine.GUIStyleState::Cleanup", &StateCleanup);
    RegisterInternalCall("OrvexEngine.GUIStyleState::GetBackgroundInternal", &StateGetBackground);
    RegisterInternalCall("OrvexEngine.GUIStyleState::INTERNAL_set_textColor", &StateSetTextColor);
    RegisterInternalCall("OrvexEngine.RectOffset::Init", &OffsetInit);
    RegisterInternalCall("OrvexEngine.RectOffset::Cleanup", &OffsetCleanup);
    RegisterInternalCall("OrvexEngine.RectOffset::get_left", &GetLeft);
    RegisterInternalCall("OrvexEngine.RectOffset::set_left", &SetLeft);
    RegisterInternalCall("OrvexEngine.RectOffset::get_right", &GetRight);
    RegisterInternalCall("OrvexEngine.RectOffset::set_right", &SetRight);
    RegisterInternalCall("OrvexEngine.RectOffset::get_top", &GetTop);
    RegisterInternalCall("OrvexEngine.RectOffset::set_top", &SetTop);
    RegisterInternalCall("OrvexEngine.RectOffset::get_bottom", &GetBottom);
    RegisterInternalCall("OrvexEngine.RectOffset::set_bottom", &SetBottom);
    RegisterInternalCall("OrvexEngine.RectOffset::get_horizontal", &GetHorizontal);
    RegisterInternalCall("OrvexEngine.RectOffset::get_vertical", &GetVertical);
    RegisterInternalCall("OrvexEngine.RectOffset::INTERNAL_CALL_Add", &OffsetAdd);
    RegisterInternalCall("OrvexEngine.RectOffset::INTERNAL_CALL_Remove", &OffsetRemove);
    RegisterInternalCall("OrvexEngine.GUIStyle::Init", &StyleInit);
    RegisterInternalCall("OrvexEngine.GUIStyle::Cleanup", &StyleCleanup);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_name", &GetName);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_name", &SetName);
    RegisterInternalCall("OrvexEngine.GUIStyle::GetStyleStatePtr", &GetStyleStatePtr);
    RegisterInternalCall("OrvexEngine.GUIStyle::GetRectOffsetPtr", &GetRectOffsetPtr);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_imagePosition", &GetImagePosition);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_wordWrap", &GetWordWrap);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_fixedWidth", &GetFixedWidth);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_fixedHeight", &GetFixedHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_stretchWidth", &GetStretchWidth);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_stretchWidth", &SetStretchWidth);
    RegisterInternalCall("OrvexEngine.GUIStyle::get_stretchHeight", &GetStretchHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::set_stretchHeight", &SetStretchHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_GetLineHeight", &GetLineHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_Draw", &StyleDraw);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2", &StyleDraw2);
    RegisterInternalCall("OrvexEngine.GUIStyle::SetDefaultFont", &SetDefaultFont);
    RegisterInternalCall("OrvexEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition", &GetCursorPixelPosition);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_CalcSize", &CalcSize);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_CalcHeight", &CalcHeight);
    RegisterInternalCall("OrvexEngine.GUIStyle::Internal_CalcMinMaxWidth", &CalcMinMaxWidth);
}
