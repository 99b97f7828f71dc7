#include "ScriptAPI/IMGUI/GUIContent.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Texture.h"

namespace OrvexEngine
{
Ref<GUIContent> GUIContent::none;
Ref<GUIContent> GUIContent::s_Text;
Ref<GUIContent> GUIContent::s_Image;
Ref<GUIContent> GUIContent::s_TextImage;

namespace
{
// One empty text for every content that has none: strings are immutable, and the scratch
// contents are refilled for every control, which would otherwise make a new one each time.
const ScriptString& EmptyText()
{
    static const ScriptString empty = ScriptString::Empty();
    return empty;
}

// The class initialiser's statics, made on first use.
void EnsureStatics()
{
    if (GUIContent::none.Get() != nullptr)
        return;
    GUIContent::none = NewScriptObject<GUIContent>(EmptyText());
    GUIContent::s_Text = NewScriptObject<GUIContent>();
    GUIContent::s_Image = NewScriptObject<GUIContent>();
    GUIContent::s_TextImage = NewScriptObject<GUIContent>();
}
} // namespace

GUIContent::GUIContent() : m_Text(EmptyText()), m_Tooltip(EmptyText()) {}

GUIContent::GUIContent(const ScriptString& text) : GUIContent()
{
    m_Text = text;
}

GUIContent::GUIContent(const Ref<Texture>& image) : GUIContent()
{
    m_Image = image;
}

GUIContent::GUIContent(const Ref<GUIContent>& source) : GUIContent()
{
    if (!source)
        throw NullReferenceException("");
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

GUIContent::~GUIContent() = default;

Ref<GUIContent> GUIContent::get_none()
{
    EnsureStatics();
    return none;
}

const Ref<GUIContent>& GUIContent::Temp(const ScriptString& text)
{
    EnsureStatics();
    // Layout and draw ask for the same text one after the other: the same string stays.
    GUIContent& temp = *s_Text;
    if (temp.m_Text.GetObject() != text.GetObject())
        temp.m_Text = text;
    if (temp.m_Tooltip.GetObject() != EmptyText().GetObject())
        temp.m_Tooltip = EmptyText();
    return s_Text;
}

ScriptArray<Ref<GUIContent>> GUIContent::Temp(const ScriptArray<ScriptString>& texts)
{
    ScriptArray<Ref<GUIContent>> result = ScriptArray<Ref<GUIContent>>::New(texts.Length());
    for (int32_t i = 0; i < texts.Length(); ++i)
        result.Set(i, NewScriptObject<GUIContent>(texts.Get(i)));
    return result;
}

ScriptArray<Ref<GUIContent>> GUIContent::Temp(const ScriptArray<Ref<Texture>>& images)
{
    ScriptArray<Ref<GUIContent>> result = ScriptArray<Ref<GUIContent>>::New(images.Length());
    for (int32_t i = 0; i < images.Length(); ++i)
        result.Set(i, NewScriptObject<GUIContent>(images.Get(i)));
    return result;
}

void GUIContent::ClearStaticCache()
{
    EnsureStatics();
    s_Text->m_Text = ScriptString();
    s_Text->m_Tooltip = EmptyText();
    s_Image->m_Image = Ref<Texture>();
    s_Image->m_Tooltip = EmptyText();
    s_TextImage->m_Text = ScriptString();
    s_TextImage->m_Image = Ref<Texture>();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIContent, "OrvexEngine.dll", "OrvexEngine", "GUIContent", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable)
{
    ORVEX_PRIVATE_FIELD(m_Text);
    ORVEX_PRIVATE_FIELD(m_Image);
    ORVEX_PRIVATE_FIELD(m_Tooltip);
    ORVEX_METHOD(get_text);
    ORVEX_METHOD(set_text);
    ORVEX_METHOD(get_tooltip);
    ORVEX_METHOD(get_none);
    ORVEX_STATIC_FIELD(none);
    ORVEX_STATIC_FIELD(s_Text);
    ORVEX_STATIC_FIELD(s_Image);
    ORVEX_STATIC_FIELD(s_TextImage);
}
