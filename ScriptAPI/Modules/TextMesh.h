#pragma once
// Text drawn as a mesh in the world: the menus set its text, font, size, style, alignment,
// anchor and colour.
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Modules/TextValueTypes.h"

namespace OrvexEngine
{
class Font;
struct Color;

class TextMesh : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(TextMesh)
public:
    ScriptString get_text() const;
    void set_text(const ScriptString& value);
    Ref<Font> get_font() const;
    void set_font(const Ref<Font>& value);
    int32_t get_fontSize() const;
    void set_fontSize(int32_t value);
    FontStyle get_fontStyle() const;
    void set_fontStyle(FontStyle value);
    TextAlignment get_alignment() const;
    void set_alignment(TextAlignment value);
    TextAnchor get_anchor() const;
    void set_anchor(TextAnchor value);
    void set_color(const Color& value);

private:
    void INTERNAL_set_color(const Color& value);
};
} // namespace OrvexEngine
