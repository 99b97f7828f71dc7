#include "ScriptAPI/Rendering/Sprite.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Bounds(const Sprite*)> gGetBounds("OrvexEngine.Sprite::get_bounds()");
InternalCallBinding<Rect(const Sprite*)> gGetRect("OrvexEngine.Sprite::get_rect()");
InternalCallBinding<Ref<ScriptingObject>(const Sprite*)> gGetTexture("OrvexEngine.Sprite::get_texture()");
InternalCallBinding<Rect(const Sprite*)> gGetTextureRect("OrvexEngine.Sprite::get_textureRect()");
InternalCallBinding<void(const Sprite*, Vector2*)> gGetTextureRectOffset(
    "OrvexEngine.Sprite::Internal_GetTextureRectOffset(OrvexEngine.Sprite,OrvexEngine.Vector2&)");
} // namespace

Bounds Sprite::get_bounds() const { return gGetBounds(this); }
Rect Sprite::get_rect() const { return gGetRect(this); }
Ref<Texture2D> Sprite::get_texture() const { return RefAs<Texture2D>(gGetTexture(this)); }
Rect Sprite::get_textureRect() const { return gGetTextureRect(this); }
Vector2 Sprite::get_textureRectOffset() const
{
    Vector2 output;
    gGetTextureRectOffset(this, &output);
    return output;
}
void Sprite::Internal_GetTextureRectOffset(const Ref<Sprite>& sprite, Vector2& output)
{
    gGetTextureRectOffset(sprite.Get(), &output);
}

ORVEX_SCRIPT_CLASS(Sprite, "OrvexEngine.dll", "OrvexEngine", "Sprite", Object,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_bounds);
    ORVEX_METHOD(get_rect);
    ORVEX_METHOD(get_texture);
    ORVEX_METHOD(get_textureRect);
    ORVEX_METHOD(get_textureRectOffset);
    ORVEX_METHOD(Internal_GetTextureRectOffset);
}
} // namespace OrvexEngine
