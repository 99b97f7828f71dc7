#include "ScriptAPI/Modules/TextMesh.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Modules/Font.h"

#define ORVEX_TEXT_MESH_CALL(name) "OrvexEngine.TextMesh::" name

namespace OrvexEngine
{
namespace
{
InternalCallBinding<ScriptString(const ScriptingObject*)> gGetText(ORVEX_TEXT_MESH_CALL("get_text()"));
InternalCallBinding<void(ScriptingObject*, const ScriptString&)> gSetText(ORVEX_TEXT_MESH_CALL("set_text(string)"));
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetFont(ORVEX_TEXT_MESH_CALL("get_font()"));
InternalCallBinding<void(ScriptingObject*, ScriptingObject*)> gSetFont(ORVEX_TEXT_MESH_CALL("set_font(OrvexEngine.Font)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetFontSize(ORVEX_TEXT_MESH_CALL("get_fontSize()"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetFontSize(ORVEX_TEXT_MESH_CALL("set_fontSize(int)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetFontStyle(ORVEX_TEXT_MESH_CALL("get_fontStyle()"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetFontStyle(
    ORVEX_TEXT_MESH_CALL("set_fontStyle(OrvexEngine.FontStyle)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetAlignment(ORVEX_TEXT_MESH_CALL("get_alignment()"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetAlignment(
    ORVEX_TEXT_MESH_CALL("set_alignment(OrvexEngine.TextAlignment)"));
InternalCallBinding<int32_t(const ScriptingObject*)> gGetAnchor(ORVEX_TEXT_MESH_CALL("get_anchor()"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetAnchor(ORVEX_TEXT_MESH_CALL("set_anchor(OrvexEngine.TextAnchor)"));
InternalCallBinding<void(ScriptingObject*, const Color&)> gSetColor(
    ORVEX_TEXT_MESH_CALL("INTERNAL_set_color(OrvexEngine.Color&)"));
} // namespace

ScriptString TextMesh::get_text() const { return gGetText(this); }
void TextMesh::set_text(const ScriptString& value) { gSetText(this, value); }
Ref<Font> TextMesh::get_font() const { return RefAs<Font>(gGetFont(this)); }
void TextMesh::set_font(const Ref<Font>& value) { gSetFont(this, value.Get()); }
int32_t TextMesh::get_fontSize() const { return gGetFontSize(this); }
void TextMesh::set_fontSize(int32_t value) { gSetFontSize(this, value); }
FontStyle TextMesh::get_fontStyle() const { return FontStyle(gGetFontStyle(this)); }
void TextMesh::set_fontStyle(FontStyle value) { gSetFontStyle(this, int32_t(value)); }
TextAlignment TextMesh::get_alignment() const { return TextAlignment(gGetAlignment(this)); }
void TextMesh::set_alignment(TextAlignment value) { gSetAlignment(this, int32_t(value)); }
TextAnchor TextMesh::get_anchor() const { return TextAnchor(gGetAnchor(this)); }
void TextMesh::set_anchor(TextAnchor value) { gSetAnchor(this, int32_t(value)); }
void TextMesh::set_color(const Color& value) { INTERNAL_set_color(value); }
void TextMesh::INTERNAL_set_color(const Color& value) { gSetColor(this, value); }
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::TextMesh, "OrvexEngine.dll", "OrvexEngine", "TextMesh", OrvexEngine::Component,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_text);
    ORVEX_METHOD(set_text);
    ORVEX_METHOD(get_font);
    ORVEX_METHOD(set_font);
    ORVEX_METHOD(get_fontSize);
    ORVEX_METHOD(set_fontSize);
    ORVEX_METHOD(get_fontStyle);
    ORVEX_METHOD(set_fontStyle);
    ORVEX_METHOD(get_alignment);
    ORVEX_METHOD(set_alignment);
    ORVEX_METHOD(get_anchor);
    ORVEX_METHOD(set_anchor);
    ORVEX_METHOD(set_color);
    ORVEX_METHOD(INTERNAL_set_color);
}
