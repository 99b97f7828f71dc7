#pragma once
// A rectangle of a texture with its pivot, as scripts read it.
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class Texture2D;

class Sprite : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(Sprite)
public:
    // Local box in world units from the rectangle, pivot and pixels per unit.
    Bounds get_bounds() const;
    // In pixels of the source texture.
    Rect get_rect() const;
    // The Texture2D drawn from (an atlas when packed).
    Ref<Texture2D> get_texture() const;
    // Within texture; a tightly packed sprite raises OrvexException.
    Rect get_textureRect() const;
    Vector2 get_textureRectOffset() const;

private:
    static void Internal_GetTextureRectOffset(const Ref<Sprite>& sprite, Vector2& output);
};
} // namespace OrvexEngine
