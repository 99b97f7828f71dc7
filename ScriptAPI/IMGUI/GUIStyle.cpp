#include "ScriptAPI/IMGUI/GUIStyle.h"
#include <cmath>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_STYLE_CALL(name) "OrvexEngine.GUIStyle::" name
#define ORVEX_STATE_CALL(name) "OrvexEngine.GUIStyleState::" name
#define ORVEX_OFFSET_CALL(name) "OrvexEngine.RectOffset::" name

InternalCallBinding<void(GUIStyleState*)> gStateInit(ORVEX_STATE_CALL("Init()"));
InternalCallBinding<void(GUIStyleState*)> gStateCleanup(ORVEX_STATE_CALL("Cleanup()"));
InternalCallBinding<Ref<ScriptingObject>(const GUIStyleState*)> gStateGetBackground(
    ORVEX_STATE_CALL("GetBackgroundInternal()"));
InternalCallBinding<void(GUIStyleState*, const Color&)> gStateSetTextColor(
    ORVEX_STATE_CALL("INTERNAL_set_textColor(OrvexEngine.Color&)"));

InternalCallBinding<void(RectOffset*)> gOffsetInit(ORVEX_OFFSET_CALL("Init()"));
InternalCallBinding<void(RectOffset*)> gOffsetCleanup(ORVEX_OFFSET_CALL("Cleanup()"));
InternalCallBinding<int32_t(const RectOffset*)> gGetLeft(ORVEX_OFFSET_CALL("get_left()"));
InternalCallBinding<void(RectOffset*, int32_t)> gSetLeft(ORVEX_OFFSET_CALL("set_left(System.Int32)"));
InternalCallBinding<int32_t(const RectOffset*)> gGetRight(ORVEX_OFFSET_CALL("get_right()"));
InternalCallBinding<void(RectOffset*, int32_t)> gSetRight(ORVEX_OFFSET_CALL("set_right(System.Int32)"));
InternalCallBinding<int32_t(const RectOffset*)> gGetTop(ORVEX_OFFSET_CALL("get_top()"));
InternalCallBinding<void(RectOffset*, int32_t)> gSetTop(ORVEX_OFFSET_CALL("set_top(System.Int32)"));
InternalCallBinding<int32_t(const RectOffset*)> gGetBottom(ORVEX_OFFSET_CALL("get_bottom()"));
InternalCallBinding<void(RectOffset*, int32_t)> gSetBottom(ORVEX_OFFSET_CALL("set_bottom(System.Int32)"));
InternalCallBinding<int32_t(const RectOffset*)> gGetHorizontal(ORVEX_OFFSET_CALL("get_horizontal()"));
InternalCallBinding<int32_t(const RectOffset*)> gGetVertical(ORVEX_OFFSET_CALL("get_vertical()"));
InternalCallBinding<void(const RectOffset*, const Rect&, Rect&)> gAdd(
    ORVEX_OFFSET_CALL("INTERNAL_CALL_Add(OrvexEngine.RectOffset,OrvexEngine.Rect&)"));
InternalCallBinding<void(const RectOffset*, const Rect&, Rect&)> gRemove(
    ORVEX_OFFSET_CALL("INTERNAL_CALL_Remove(OrvexEngine.RectOffset,OrvexEngine.Rect&)"));

InternalCallBinding<void(GUIStyle*)> gStyleInit(ORVEX_STYLE_CALL("Init()"));
InternalCallBinding<void(GUIStyle*)> gStyleCleanup(ORVEX_STYLE_CALL("Cleanup()"));
InternalCallBinding<ScriptString(const GUIStyle*)> gGetName(ORVEX_STYLE_CALL("get_name()"));
InternalCallBinding<void(GUIStyle*, const ScriptString&)> gSetName(ORVEX_STYLE_CALL("set_name(System.String)"));
InternalCallBinding<void*(GUIStyle*, int32_t)> gGetStyleStatePtr(ORVEX_STYLE_CALL("GetStyleStatePtr(System.Int32)"));
InternalCallBinding<void*(GUIStyle*, int32_t)> gGetRectOffsetPtr(ORVEX_STYLE_CALL("GetRectOffsetPtr(System.Int32)"));
InternalCallBinding<int32_t(const GUIStyle*)> gGetImagePosition(ORVEX_STYLE_CALL("get_imagePosition()"));
InternalCallBinding<bool(const GUIStyle*)> gGetWordWrap(ORVEX_STYLE_CALL("get_wordWrap()"));
InternalCallBinding<float(const GUIStyle*)> gGetFixedWidth(ORVEX_STYLE_CALL("get_fixedWidth()"));
InternalCallBinding<float(const GUIStyle*)> gGetFixedHeight(ORVEX_STYLE_CALL("get_fixedHeight()"));
InternalCallBinding<bool(const GUIStyle*)> gGetStretchWidth(ORVEX_STYLE_CALL("get_stretchWidth()"));
InternalCallBinding<void(GUIStyle*, bool)> gSetStretchWidth(ORVEX_STYLE_CALL("set_stretchWidth(System.Boolean)"));
InternalCallBinding<bool(const GUIStyle*)> gGetStretchHeight(ORVEX_STYLE_CALL("get_stretchHeight()"));
InternalCallBinding<void(GUIStyle*, bool)> gSetStretchHeight(ORVEX_STYLE_CALL("set_stretchHeight(System.Boolean)"));
InternalCallBinding<float(void*)> gGetLineHeight(ORVEX_STYLE_CALL("Internal_GetLineHeight(System.IntPtr)"));
InternalCallBinding<void(const GUIContent*, Internal_DrawArguments&)> gDraw(
    ORVEX_STYLE_CALL("Internal_Draw(OrvexEngine.GUIContent,OrvexEngine.Internal_DrawArguments&)"));
InternalCallBinding<void(void*, const Rect&, const GUIContent*, int32_t, bool)> gDraw2(ORVEX_STYLE_CALL(
    "INTERNAL_CALL_Internal_Draw2(System.IntPtr,OrvexEngine.Rect&,OrvexEngine.GUIContent,System.Int32,System.Boolean)"));
InternalCallBinding<void(const ScriptingObject*)> gSetDefaultFont(ORVEX_STYLE_CALL("SetDefaultFont(OrvexEngine.Font)"));
InternalCallBinding<void(void*, const Rect&, const GUIContent*, int32_t, Vector2&)> gGetCursorPixelPosition(
    ORVEX_STYLE_CALL("INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OrvexEngine.Rect&,OrvexEngine."
                     "GUIContent,System.Int32,OrvexEngine.Vector2&)"));
InternalCallBinding<void(void*, const GUIContent*, Vector2&)> gCalcSize(
    ORVEX_STYLE_CALL("Internal_CalcSize(System.IntPtr,OrvexEngine.GUIContent,OrvexEngine.Vector2&)"));
InternalCallBinding<float(void*, const GUIContent*, float)> gCalcHeight(
    ORVEX_STYLE_CALL("Internal_CalcHeight(System.IntPtr,OrvexEngine.GUIContent,System.Single)"));
InternalCallBinding<void(void*, const GUIContent*, float&, float&)> gCalcMinMaxWidth(ORVEX_STYLE_CALL(
    "Internal_CalcMinMaxWidth(System.IntPtr,OrvexEngine.GUIContent,System.Single&,System.Single&)"));
} // namespace

bool GUIStyle::showKeyboardFocus = true;
Ref<GUIStyle> GUIStyle::s_None;

// GUIStyleState

GUIStyleState::GUIStyleState()
{
    Init();
}

GUIStyleState::GUIStyleState(const Ref<GUIStyle>& sourceStyle, void* source)
    : m_Ptr(static_cast<::GUIStyleState*>(source)), m_SourceStyle(sourceStyle)
{
    m_Background = GetBackgroundInternal();
}

GUIStyleState::~GUIStyleState()
{
    if (m_SourceStyle)
    {
        m_SourceStyle->ForgetHandle(this);
        return;
    }
    try
    {
        Cleanup();
    }
    catch (...)
    {
    }
}

void GUIStyleState::Init()
{
    gStateInit(this);
}

void GUIStyleState::Cleanup()
{
    gStateCleanup(this);
}

Ref<Texture2D> GUIStyleState::GetBackgroundInternal() const
{
    Ref<ScriptingObject> background = gStateGetBackground(this);
    return Ref<Texture2D>(static_cast<Texture2D*>(background.Get()));
}

void GUIStyleState::set_textColor(const Color& value)
{
    gStateSetTextColor(this, value);
}

// RectOffset

RectOffset::RectOffset()
{
    Init();
}

RectOffset::RectOffset(const Ref<GUIStyle>& sourceStyle, void* source)
    : m_Ptr(static_cast<::RectOffset*>(source)), m_SourceStyle(sourceStyle)
{
}

RectOffset::RectOffset(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    Init();
    set_left(left);
    set_right(right);
    set_top(top);
    set_bottom(bottom);
}

RectOffset::~RectOffset()
{
    if (m_SourceStyle)
    {
        m_SourceStyle->ForgetHandle(this);
        return;
    }
    try
    {
        Cleanup();
    }
    catch (...)
    {
    }
}

void RectOffset::Init()
{
    gOffsetInit(this);
}

void RectOffset::Cleanup()
{
    gOffsetCleanup(this);
}

int32_t RectOffset::get_left() const
{
    return gGetLeft(this);
}
void RectOffset::set_left(int32_t value)
{
    gSetLeft(this, value);
}
int32_t RectOffset::get_right() const
{
    return gGetRight(this);
}
void RectOffset::set_right(int32_t value)
{
    gSetRight(this, value);
}
int32_t RectOffset::get_top() const
{
    return gGetTop(this);
}
void RectOffset::set_top(int32_t value)
{
    gSetTop(this, value);
}
int32_t RectOffset::get_bottom() const
{
    return gGetBottom(this);
}
void RectOffset::set_bottom(int32_t value)
{
    gSetBottom(this, value);
}
int32_t RectOffset::get_horizontal() const
{
    return gGetHorizontal(this);
}
int32_t RectOffset::get_vertical() const
{
    return gGetVertical(this);
}

Rect RectOffset::Add(const Rect& rect) const
{
    Rect result;
    gAdd(this, rect, result);
    return result;
}

Rect RectOffset::Remove(const Rect& rect) const
{
    Rect result;
    gRemove(this, rect, result);
    return result;
}

ScriptString RectOffset::ToString() const
{
    const std::string text = "RectOffset (l:" + std::to_string(get_left()) + " r:" + std::to_string(get_right()) +
                             " t:" + std::to_string(get_top()) + " b:" + std::to_string(get_bottom()) + ")";
    return ScriptString(text.c_str(), text.size());
}

// GUIStyle

GUIStyle::GUIStyle()
{
    Init();
}

GUIStyle::~GUIStyle()
{
    // Handles keep the style alive, so none is left; their records live in ours.
    try
    {
        Cleanup();
    }
    catch (...)
    {
    }
}

void GUIStyle::Init()
{
    gStyleInit(this);
}

void GUIStyle::Cleanup()
{
    gStyleCleanup(this);
}

void GUIStyle::ForgetHandle(const ScriptingObject* handle)
{
    if (handle == m_Normal)
        m_Normal = nullptr;
    if (handle == m_Margin)
        m_Margin = nullptr;
    if (handle == m_Padding)
        m_Padding = nullptr;
}

void* GUIStyle::GetStyleStatePtr(int32_t index)
{
    return gGetStyleStatePtr(this, index);
}

void* GUIStyle::GetRectOffsetPtr(int32_t index)
{
    return gGetRectOffsetPtr(this, index);
}

ScriptString GUIStyle::get_name() const
{
    return gGetName(this);
}

void GUIStyle::set_name(const ScriptString& value)
{
    gSetName(this, value);
}

void GUIStyle::InternalOnAfterDeserialize()
{
    if (m_Normal != nullptr)
        m_Normal->m_Background = m_Normal->GetBackgroundInternal();
}

Ref<GUIStyleState> GUIStyle::get_normal()
{
    if (m_Normal == nullptr)
    {
        Ref<GUIStyleState> state = NewScriptObject<GUIStyleState>(Ref<GUIStyle>(this), GetStyleStatePtr(0));
        m_Normal = state.Get();
        return state;
    }
    return Ref<GUIStyleState>(m_Normal);
}

Ref<RectOffset> GUIStyle::get_margin()
{
    if (m_Margin == nullptr)
    {
        Ref<RectOffset> offset = NewScriptObject<RectOffset>(Ref<GUIStyle>(this), GetRectOffsetPtr(1));
        m_Margin = offset.Get();
        return offset;
    }
    return Ref<RectOffset>(m_Margin);
}

Ref<RectOffset> GUIStyle::get_padding()
{
    if (m_Padding == nullptr)
    {
        Ref<RectOffset> offset = NewScriptObject<RectOffset>(Ref<GUIStyle>(this), GetRectOffsetPtr(2));
        m_Padding = offset.Get();
        return offset;
    }
    return Ref<RectOffset>(m_Padding);
}

ImagePosition GUIStyle::get_imagePosition() const
{
    return ImagePosition(gGetImagePosition(this));
}
bool GUIStyle::get_wordWrap() const
{
    return gGetWordWrap(this);
}
float GUIStyle::get_fixedWidth() const
{
    return gGetFixedWidth(this);
}
float GUIStyle::get_fixedHeight() const
{
    return gGetFixedHeight(this);
}
bool GUIStyle::get_stretchWidth() const
{
    return gGetStretchWidth(this);
}
void GUIStyle::set_stretchWidth(bool value)
{
    gSetStretchWidth(this, value);
}
bool GUIStyle::get_stretchHeight() const
{
    return gGetStretchHeight(this);
}
void GUIStyle::set_stretchHeight(bool value)
{
    gSetStretchHeight(this, value);
}

float GUIStyle::get_lineHeight() const
{
    return std::round(gGetLineHeight(m_Ptr));
}

bool GUIStyle::get_isHeightDependantOnWidth() const
{
    return get_fixedHeight() == 0 && get_wordWrap() && get_imagePosition() != ImagePosition::ImageOnly;
}

void GUIStyle::Draw(const Rect& position, const Ref<GUIContent>& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus)
{
    Internal_DrawArguments arguments;
    arguments.target = m_Ptr;
    arguments.position = position;
    arguments.isHover = isHover ? 1 : 0;
    arguments.isActive = isActive ? 1 : 0;
    arguments.on = on ? 1 : 0;
    arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
    gDraw(content.Get(), arguments);
}

void GUIStyle::Draw(const Rect& position, const Ref<GUIContent>& content, int32_t controlID)
{
    Draw(position, content, controlID, false);
}

void GUIStyle::Draw(const Rect& position, const Ref<GUIContent>& content, int32_t controlID, bool on)
{
    if (!content)
    {
        Debug::LogError(ScriptValue(ScriptString("Style.Draw may not be called with GUIContent that is null.")));
        return;
    }
    gDraw2(m_Ptr, position, content.Get(), controlID, on);
}

Vector2 GUIStyle::GetCursorPixelPosition(const Rect& position, const Ref<GUIContent>& content,
                                         int32_t cursorStringIndex)
{
    Vector2 result;
    gGetCursorPixelPosition(m_Ptr, position, content.Get(), cursorStringIndex, result);
    return result;
}

Vector2 GUIStyle::CalcSize(const Ref<GUIContent>& content) const
{
    Vector2 result;
    gCalcSize(m_Ptr, content.Get(), result);
    return result;
}

float GUIStyle::CalcHeight(const Ref<GUIContent>& content, float width) const
{
    return gCalcHeight(m_Ptr, content.Get(), width);
}

void GUIStyle::CalcMinMaxWidth(const Ref<GUIContent>& content, float& minWidth, float& maxWidth) const
{
    gCalcMinMaxWidth(m_Ptr, content.Get(), minWidth, maxWidth);
}

ScriptString GUIStyle::ToString() const
{
    const std::string text = "GUIStyle '" + std::string(get_name().View()) + "'";
    return ScriptString(text.c_str(), text.size());
}

void GUIStyle::SetDefaultFont(const Ref<Object>& font)
{
    gSetDefaultFont(font.Get());
}

Ref<GUIStyle> GUIStyle::get_none()
{
    if (!s_None)
        s_None = NewScriptObject<GUIStyle>();
    return s_None;
}

void DefineGUIStyleClasses()
{
    GUIStyleState::StaticClass();
    RectOffset::StaticClass();
    GUIStyle::StaticClass();
    ScriptEnumClassOf<ImagePosition>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::ImagePosition, "OrvexEngine.dll", "OrvexEngine", "ImagePosition")

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIStyleState, "OrvexEngine.dll", "OrvexEngine", "GUIStyleState", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable)
{
    ORVEX_METHOD(set_textColor);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::RectOffset, "OrvexEngine.dll", "OrvexEngine", "RectOffset", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable)
{
    ORVEX_METHOD(get_left);
    ORVEX_METHOD(set_left);
    ORVEX_METHOD(get_right);
    ORVEX_METHOD(set_right);
    ORVEX_METHOD(get_top);
    ORVEX_METHOD(set_top);
    ORVEX_METHOD(get_bottom);
    ORVEX_METHOD(set_bottom);
    ORVEX_METHOD(get_horizontal);
    ORVEX_METHOD(get_vertical);
    ORVEX_METHOD(Add);
    ORVEX_METHOD(Remove);
    ORVEX_METHOD(ToString);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIStyle, "OrvexEngine.dll", "OrvexEngine", "GUIStyle", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable)
{
    ORVEX_METHOD(get_name);
    ORVEX_METHOD(set_name);
    ORVEX_METHOD(get_normal);
    ORVEX_METHOD(get_margin);
    ORVEX_METHOD(get_padding);
    ORVEX_METHOD(get_imagePosition);
    ORVEX_METHOD(get_wordWrap);
    ORVEX_METHOD(get_fixedWidth);
    ORVEX_METHOD(get_fixedHeight);
    ORVEX_METHOD(get_stretchWidth);
    ORVEX_METHOD(set_stretchWidth);
    ORVEX_METHOD(get_stretchHeight);
    ORVEX_METHOD(set_stretchHeight);
    ORVEX_METHOD(get_lineHeight);
    ORVEX_METHOD(get_isHeightDependantOnWidth);
    ORVEX_METHOD(InternalOnAfterDeserialize);
    ORVEX_METHOD(CalcSize);
    ORVEX_METHOD(CalcHeight);
    ORVEX_METHOD(ToString);
    ORVEX_METHOD(get_none);
    ORVEX_STATIC_FIELD(s_None);
}
