#include "ScriptAPI/IMGUI/GUISkin.h"
#include <cctype>
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace OrvexEngine
{
namespace
{
std::string CacheKey(const ScriptString& name)
{
    std::string key(name.View());
    for (char& c : key)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}
} // namespace

const char* const GUISkin::kStyleNames[kStyleSlotCount] = {
    "box",
    "button",
    "toggle",
    "label",
    "window",
    "textfield",
    "textarea",
    "horizontalslider",
    "horizontalsliderthumb",
    "verticalslider",
    "verticalsliderthumb",
    "horizontalscrollbar",
    "horizontalscrollbarthumb",
    "horizontalscrollbarleftbutton",
    "horizontalscrollbarrightbutton",
    "verticalscrollbar",
    "verticalscrollbarthumb",
    "verticalscrollbarupbutton",
    "verticalscrollbardownbutton",
    "scrollview",
};

Ref<GUISkin> GUISkin::current;
Ref<GUIStyle> GUISkin::ms_Error;
ScriptDelegate<void()> GUISkin::m_SkinChanged;

GUISkin::GUISkin() : m_Settings(NewScriptObject<GUISettings>())
{
    m_CustomStyles = ScriptArray<Ref<GUIStyle>>::New(1);
}

GUISkin::~GUISkin()
{
    delete m_Cache;
}

void GUISkin::OnEnable()
{
    Apply();
}

void GUISkin::Apply()
{
    if (m_CustomStyles.IsNull())
        Debug::Log(ScriptValue(ScriptString("custom styles is null")));
    BuildStyleCache();
}

void GUISkin::set_font(const Ref<Object>& value)
{
    m_Font = value;
    if (current.Get() == this && current)
        GUIStyle::SetDefaultFont(m_Font);
    Apply();
}

void GUISkin::SetSlot(StyleSlot slot, const Ref<GUIStyle>& style)
{
    m_Styles[slot] = style;
    Apply();
}

void GUISkin::set_customStyles(const ScriptArray<Ref<GUIStyle>>& value)
{
    m_CustomStyles = value;
    Apply();
}

Ref<GUIStyle> GUISkin::get_error()
{
    if (!ms_Error)
        ms_Error = NewScriptObject<GUIStyle>();
    return ms_Error;
}

void GUISkin::BuildStyleCache()
{
    for (Ref<GUIStyle>& style : m_Styles)
        if (!style)
            style = NewScriptObject<GUIStyle>();
    delete m_Cache;
    m_Cache = new std::map<std::string, Ref<GUIStyle>>;
    for (int i = 0; i < kStyleSlotCount; ++i)
    {
        (*m_Cache)[kStyleNames[i]] = m_Styles[i];
        m_Styles[i]->set_name(ScriptString(kStyleNames[i]));
    }
    if (!m_CustomStyles.IsNull())
        for (int32_t i = 0; i < m_CustomStyles.Length(); ++i)
            if (Ref<GUIStyle> custom = m_CustomStyles.Get(i))
                (*m_Cache)[CacheKey(custom->get_name())] = custom;
    Ref<GUIStyle> error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color(1, 0, 0, 1));
}

Ref<GUIStyle> GUISkin::FindStyle(const ScriptString& styleName)
{
    if (!ScriptObjectIsAlive(this))
    {
        Debug::LogError(ScriptValue(ScriptString("GUISkin is NULL")));
        return Ref<GUIStyle>();
    }
    if (m_Cache == nullptr)
        BuildStyleCache();
    auto it = m_Cache->find(CacheKey(styleName));
    return it != m_Cache->end() ? it->second : Ref<GUIStyle>();
}

Ref<GUIStyle> GUISkin::GetStyle(const ScriptString& styleName)
{
    if (Ref<GUIStyle> style = FindStyle(styleName))
        return style;
    std::string text = "Unable to find style '" + std::string(styleName.View()) + "' in skin '" +
                       std::string(get_name().View()) + "' ";
    if (Ref<Event> event = Event::get_current())
        text += std::string(EventTypeName(event->get_type()).View());
    Debug::LogWarning(ScriptValue(ScriptString(text.c_str(), text.size())));
    return get_error();
}

void GUISkin::MakeCurrent()
{
    current = Ref<GUISkin>(this);
    GUIStyle::SetDefaultFont(m_Font);
    if (!m_SkinChanged.IsEmpty())
        m_SkinChanged.Invoke();
}

void DefineGUISkinClasses()
{
    GUISettings::StaticClass();
    GUISkin::StaticClass();
}
} // namespace OrvexEngine

namespace
{
// The private field registered last is stored (a skin asset holds it).
template <class Builder> void MarkLastStored(Builder& builder)
{
    builder.GetClass()->GetFields().back()->AddAttribute(OrvexEngine::SerializeField::StaticClass());
}
} // namespace

ORVEX_SCRIPT_CLASS(OrvexEngine::GUISettings, "OrvexEngine.dll", "OrvexEngine", "GUISettings", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable)
{
    ORVEX_PRIVATE_FIELD(m_DoubleClickSelectsWord);
    MarkLastStored(builder);
    ORVEX_PRIVATE_FIELD(m_TripleClickSelectsLine);
    MarkLastStored(builder);
    ORVEX_PRIVATE_FIELD(m_CursorColor);
    MarkLastStored(builder);
    ORVEX_PRIVATE_FIELD(m_CursorFlashSpeed);
    MarkLastStored(builder);
    ORVEX_PRIVATE_FIELD(m_SelectionColor);
    MarkLastStored(builder);
}

ORVEX_SCRIPT_CLASS(OrvexEngine::GUISkin, "OrvexEngine.dll", "OrvexEngine", "GUISkin", OrvexEngine::ScriptableObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable)
{
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(get_font);
    ORVEX_METHOD(set_font);
    ORVEX_METHOD(get_box);
    ORVEX_METHOD(get_button);
    ORVEX_METHOD(get_toggle);
    ORVEX_METHOD(get_label);
    ORVEX_METHOD(get_customStyles);
    ORVEX_METHOD(set_customStyles);
    ORVEX_METHOD(get_settings);
    ORVEX_METHOD(GetStyle);
    ORVEX_METHOD(FindStyle);
    ORVEX_STATIC_FIELD(current);
    ORVEX_STATIC_FIELD(ms_Error);
    // The stored fields in stored order; the built-in styles under their own names, each over
    // its slot (the slots keep the style cache's order).
    ORVEX_PRIVATE_FIELD(m_Font);
    MarkLastStored(builder);
    using Skin = OrvexEngine::GUISkin;
    static const struct
    {
        const char* name;
        Skin::StyleSlot slot;
    } kStoredStyles[] = {
        {"m_box", Skin::kBox},
        {"m_button", Skin::kButton},
        {"m_toggle", Skin::kToggle},
        {"m_label", Skin::kLabel},
        {"m_textField", Skin::kTextField},
        {"m_textArea", Skin::kTextArea},
        {"m_window", Skin::kWindow},
        {"m_horizontalSlider", Skin::kHorizontalSlider},
        {"m_horizontalSliderThumb", Skin::kHorizontalSliderThumb},
        {"m_verticalSlider", Skin::kVerticalSlider},
        {"m_verticalSliderThumb", Skin::kVerticalSliderThumb},
        {"m_horizontalScrollbar", Skin::kHorizontalScrollbar},
        {"m_horizontalScrollbarThumb", Skin::kHorizontalScrollbarThumb},
        {"m_horizontalScrollbarLeftButton", Skin::kHorizontalScrollbarLeftButton},
        {"m_horizontalScrollbarRightButton", Skin::kHorizontalScrollbarRightButton},
        {"m_verticalScrollbar", Skin::kVerticalScrollbar},
        {"m_verticalScrollbarThumb", Skin::kVerticalScrollbarThumb},
        {"m_verticalScrollbarUpButton", Skin::kVerticalScrollbarUpButton},
        {"m_verticalScrollbarDownButton", Skin::kVerticalScrollbarDownButton},
        {"m_ScrollView", Skin::kScrollView},
    };
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")
    const size_t slots = offsetof(Skin, m_Styles);
    _Pragma("GCC diagnostic pop")
    for (const auto& style : kStoredStyles)
    {
        builder.Field(style.name, static_cast<Ref<OrvexEngine::GUIStyle> Skin::*>(nullptr),
                      slots + size_t(style.slot) * sizeof(Ref<OrvexEngine::GUIStyle>), kFieldAttributePrivate);
        MarkLastStored(builder);
    }
    ORVEX_PRIVATE_FIELD(m_CustomStyles);
    MarkLastStored(builder);
    ORVEX_PRIVATE_FIELD(m_Settings);
    MarkLastStored(builder);
}
