#include "Runtime/Scripting/Bindings/TextNatives.h"
#include <cmath>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Runtime/Text/GUIText.h"
#include "Runtime/Text/RichText.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextUTF16.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Modules/Font.h"
#include "ScriptAPI/Modules/TextValueTypes.h"

using TextRenderingPrivate::Font;
using TextRenderingPrivate::GUIText;
using TextRenderingPrivate::TextMesh;

namespace
{
std::string Text(const ScriptString& text)
{
    return std::string(text.View());
}

// GUIText
void GUITextSetText(ScriptingObject* self, const ScriptString& value)
{
    NativeAs<GUIText>(self).SetText(Text(value));
}

Ref<ScriptingObject> GUITextGetMaterial(ScriptingObject* self)
{
    GUIText& text = NativeAs<GUIText>(self);
    Material* material = text.GetMaterial();
    if (material == nullptr)
        material = GetBuiltinResourceManager().GetResource<Material>("Font.mat");
    Material* instance = Material::GetInstantiatedMaterial(material, &text, false);
    if (instance != material)
        text.SetMaterial(instance);
    return WrapperOf(instance);
}

void GUITextSetPixelOffset(ScriptingObject* self, const OrvexEngine::Vector2& offset)
{
    NativeAs<GUIText>(self).SetPixelOffset(Vector2f(offset.x, offset.y));
}

void GUITextSetAlignment(ScriptingObject* self, int32_t value)
{
    NativeAs<GUIText>(self).SetAlignment(value);
}

void GUITextSetAnchor(ScriptingObject* self, int32_t value)
{
    NativeAs<GUIText>(self).SetAnchor(value);
}

void GUITextSetColor(ScriptingObject* self, const OrvexEngine::Color& value)
{
    NativeAs<GUIText>(self).SetColor(ScriptColorToColor32(value));
}

// TextMesh
ScriptString TextMeshGetText(const ScriptingObject* self)
{
    return ScriptString(std::string_view(NativeAs<TextMesh>(self).GetText()));
}

void TextMeshSetText(ScriptingObject* self, const ScriptString& value)
{
    NativeAs<TextMesh>(self).SetText(Text(value));
}

Ref<ScriptingObject> TextMeshGetFont(const ScriptingObject* self)
{
    return WrapperOf(NativeAs<TextMesh>(self).GetFont());
}

void TextMeshSetFont(ScriptingObject* self, ScriptingObject* font)
{
    TextMesh& mesh = NativeAs<TextMesh>(self);
    mesh.SetFont(static_cast<Font*>(OptionalNativeOfClass(font, Font::kClassID)));
}

int32_t TextMeshGetFontSize(const ScriptingObject* self)
{
    return NativeAs<TextMesh>(self).GetFontSize();
}

void TextMeshSetFontSize(ScriptingObject* self, int32_t value)
{
    NativeAs<TextMesh>(self).SetFontSize(value);
}

int32_t TextMeshGetFontStyle(const ScriptingObject* self)
{
    return NativeAs<TextMesh>(self).GetFontStyle();
}

void TextMeshSetFontStyle(ScriptingObject* self, int32_t value)
{
    NativeAs<TextMesh>(self).SetFontStyle(value);
}

int32_t TextMeshGetAlignment(const ScriptingObject* self)
{
    return NativeAs<TextMesh>(self).GetAlignment();
}

void TextMeshSetAlignment(ScriptingObject* self, int32_t value)
{
    NativeAs<TextMesh>(self).SetAlignment(int16_t(value));
}

int32_t TextMeshGetAnchor(const ScriptingObject* self)
{
    return NativeAs<TextMesh>(self).GetAnchor();
}

void TextMeshSetAnchor(ScriptingObject* self, int32_t value)
{
    NativeAs<TextMesh>(self).SetAnchor(int16_t(value));
}

void TextMeshSetColor(ScriptingObject* self, const OrvexEngine::Color& value)
{
    NativeAs<TextMesh>(self).SetColor(ScriptColorToColor32(value));
}

// Font
Ref<ScriptingObject> FontGetMaterial(const ScriptingObject* self)
{
    return WrapperOf(NativeAs<Font>(self).GetMaterial().Get());
}

Ref<ScriptingObject> FontGetFontNames(const ScriptingObject* self)
{
    const std::vector<std::string>& names = NativeAs<Font>(self).GetFontNames();
    ScriptArray<ScriptString> array = ScriptArray<ScriptString>::New(int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        array.Set(int32_t(i), ScriptString(names[i].c_str()));
    return Ref<ScriptingObject>(array.GetObject());
}

bool FontGetDynamic(const ScriptingObject* self)
{
    return NativeAs<Font>(self).IsDynamic();
}

void FontRequestCharactersInTexture(ScriptingObject* self, const ScriptString& characters, int32_t size, int32_t style)
{
    Font& font = NativeAs<Font>(self);
    const std::vector<uint16_t> units = TextToUTF16(Text(characters));
    font.CacheFontForText(units.data(), int(units.size()), size, unsigned(style), std::vector<TextFormatTag>());
}

bool FontGetCharacterInfo(ScriptingObject* self, char16_t character, OrvexEngine::CharacterInfo& info, int32_t size,
                          int32_t style)
{
    Font& font = NativeAs<Font>(self);
    if (!font.HasCharacter(character, size, unsigned(style)))
        return false;
    info.index = character;
    info.size = size;
    info.style = OrvexEngine::FontStyle(style);
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    font.GetCharacterRenderInfo(character, size, unsigned(style), &vert, &uv, &flipped);
    info.uv = OrvexEngine::Rect(uv.x, uv.y, uv.width, uv.height);
    info.vert = OrvexEngine::Rect(vert.x, vert.y, vert.width, vert.height);
    info.flipped = flipped;
    info.width = font.GetCharacterAdvance(character, size, unsigned(style));
    info.ascent = int32_t(font.GetAscent());
    return true;
}

// Script code hears of the rebuild through the font class's static entry; an exception it
// throws is logged against the font and goes no further.
void InvokeTextureRebuilt(Font& font)
{
    Ref<OrvexEngine::Font> wrapper = RefAs<OrvexEngine::Font>(WrapperOf(&font));
    try
    {
        OrvexEngine::Font::InvokeTextureRebuilt_Internal(wrapper);
    }
    catch (const Exception& exception)
    {
        Ref<Exception> kept = exception.Clone();
        LogManagedException(kept.Get(), font.GetInstanceID(), "");
    }
}
} // namespace

ColorRGBA32 ScriptColorToColor32(const OrvexEngine::Color& color)
{
    const auto channel = [](float value) -> uint8_t {
        if (!(value >= 0.0f))
            return 0;
        return value > 1.0f ? uint8_t(255) : uint8_t(std::trunc(value * 255.0f));
    };
    return ColorRGBA32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

void RegisterTextNatives()
{
    RegisterInternalCall("OrvexEngine.GUIText::set_text", &GUITextSetText);
    RegisterInternalCall("OrvexEngine.GUIText::get_material", &GUITextGetMaterial);
    RegisterInternalCall("OrvexEngine.GUIText::INTERNAL_CALL_Internal_SetPixelOffset", &GUITextSetPixelOffset);
    RegisterInternalCall("OrvexEngine.GUIText::set_alignment", &GUITextSetAlignment);
    RegisterInternalCall("OrvexEngine.GUIText::set_anchor", &GUITextSetAnchor);
    RegisterInternalCall("OrvexEngine.GUIText::INTERNAL_set_color", &GUITextSetColor);
    RegisterInternalCall("OrvexEngine.TextMesh::get_text", &TextMeshGetText);
    RegisterInternalCall("OrvexEngine.TextMesh::set_text", &TextMeshSetText);
    RegisterInternalCall("OrvexEngine.TextMesh::get_font", &TextMeshGetFont);
    RegisterInternalCall("OrvexEngine.TextMesh::set_font", &TextMeshSetFont);
    RegisterInternalCall("OrvexEngine.TextMesh::get_fontSize", &TextMeshGetFontSize);
    RegisterInternalCall("OrvexEngine.TextMesh::set_fontSize", &TextMeshSetFontSize);
    RegisterInternalCall("OrvexEngine.TextMesh::get_fontStyle", &TextMeshGetFontStyle);
    RegisterInternalCall("OrvexEngine.TextMesh::set_fontStyle", &TextMeshSetFontStyle);
    RegisterInternalCall("OrvexEngine.TextMesh::get_alignment", &TextMeshGetAlignment);
    RegisterInternalCall("OrvexEngine.TextMesh::set_alignment", &TextMeshSetAlignment);
    RegisterInternalCall("OrvexEngine.TextMesh::get_anchor", &TextMeshGetAnchor);
    RegisterInternalCall("OrvexEngine.TextMesh::set_anchor", &TextMeshSetAnchor);
    RegisterInternalCall("OrvexEngine.TextMesh::INTERNAL_set_color", &TextMeshSetColor);
    RegisterInternalCall("OrvexEngine.Font::get_material", &FontGetMaterial);
    RegisterInternalCall("OrvexEngine.Font::get_fontNames", &FontGetFontNames);
    RegisterInternalCall("OrvexEngine.Font::RequestCharactersInTexture", &FontRequestCharactersInTexture);
    RegisterInternalCall("OrvexEngine.Font::GetCharacterInfo", &FontGetCharacterInfo);
    RegisterInternalCall("OrvexEngine.Font::get_dynamic", &FontGetDynamic);
    RegisterTextGeneratorNatives();
    SetFontTextureRebuiltHandler(&InvokeTextureRebuilt);
}
