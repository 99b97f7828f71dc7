#include "ScriptAPI/Modules/GUIText.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Material.h"

#define ORVEX_GUI_TEXT_CALL(name) "OrvexEngine.GUIText::" name

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(ScriptingObject*, const ScriptString&)> gSetText(ORVEX_GUI_TEXT_CALL("set_text(string)"));
InternalCallBinding<Ref<ScriptingObject>(const ScriptingObject*)> gGetMaterial(ORVEX_GUI_TEXT_CALL("get_material()"));
InternalCallBinding<void(ScriptingObject*, const Vector2&)> gSetPixelOffset(
    ORVEX_GUI_TEXT_CALL("INTERNAL_CALL_Internal_SetPixelOffset(OrvexEngine.GUIText,OrvexEngine.Vector2&)"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetAlignment(
    ORVEX_GUI_TEXT_CALL("set_alignment(OrvexEngine.TextAlignment)"));
InternalCallBinding<void(ScriptingObject*, int32_t)> gSetAnchor(ORVEX_GUI_TEXT_CALL("set_anchor(OrvexEngine.TextAnchor)"));
InternalCallBinding<void(ScriptingObject*, const Color&)> gSetColor(
    ORVEX_GUI_TEXT_CALL("INTERNAL_set_color(OrvexEngine.Color&)"));
} // namespace

void GUIText::set_text(const ScriptString& value) { gSetText(this, value); }
Ref<Material> GUIText::get_material() const { return RefAs<Material>(gGetMaterial(this)); }
void GUIText::set_pixelOffset(const Vector2& value) { Internal_SetPixelOffset(value); }
void GUIText::Internal_SetPixelOffset(const Vector2& p) { INTERNAL_CALL_Internal_SetPixelOffset(Ref<GUIText>(this), p); }
void GUIText::INTERNAL_CALL_Internal_SetPixelOffset(const Ref<GUIText>& self, const Vector2& p)
{
    gSetPixelOffset(self.Get(), p);
}
void GUIText::set_alignment(TextAlignment value) { gSetAlignment(this, int32_t(value)); }
void GUIText::set_anchor(TextAnchor value) { gSetAnchor(this, int32_t(value)); }
void GUIText::set_color(const Color& value) { INTERNAL_set_color(value); }
void GUIText::INTERNAL_set_color(const Color& value) { gSetColor(this, value); }
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUIText, "OrvexEngine.dll", "OrvexEngine", "GUIText", OrvexEngine::GUIElement,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(set_text);
    ORVEX_METHOD(get_material);
    ORVEX_METHOD(set_pixelOffset);
    ORVEX_METHOD(set_alignment);
    ORVEX_METHOD(set_anchor);
    ORVEX_METHOD(set_color);
    ORVEX_METHOD(INTERNAL_CALL_Internal_SetPixelOffset);
}
