#pragma once
// Draws a Sprite with a tint colour.
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Renderer.h"

namespace OrvexEngine
{
class Sprite;

class SpriteRenderer : public Renderer
{
    ORVEX_SCRIPT_CLASS_BODY(SpriteRenderer)
public:
    Ref<Sprite> get_sprite() const;
    // Null is allowed and draws nothing.
    void set_sprite(const Ref<Sprite>& value);
    Color get_color() const;
    void set_color(Color value);

private:
    Ref<Sprite> GetSprite_INTERNAL() const;
    void SetSprite_INTERNAL(const Ref<Sprite>& sprite);
    void INTERNAL_get_color(Color& value) const;
    void INTERNAL_set_color(Color& value);
};
} // namespace OrvexEngine
