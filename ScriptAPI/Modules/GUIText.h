#pragma once
// Legacy screen text; the game's effects set its text, offset, alignment, anchor and colour.
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Modules/GUIElement.h"
#include "ScriptAPI/Modules/TextValueTypes.h"

namespace OrvexEngine
{
class Material;
struct Color;

class GUIText : public GUIElement
{
    ORVEX_SCRIPT_CLASS_BODY(GUIText)
public:
    void set_text(const ScriptString& value);
    // The element's own copy of its material, made on first access.
    Ref<Material> get_material() const;
    void set_pixelOffset(const Vector2& value);
    void set_alignment(TextAlignment value);
    void set_anchor(TextAnchor value);
    void set_color(const Color& value);

    static void INTERNAL_CALL_Internal_SetPixelOffset(const Ref<GUIText>& self, const Vector2& p);

private:
    void Internal_SetPixelOffset(const Vector2& p);
    void INTERNAL_set_color(const Color& value);
};
} // namespace OrvexEngine
