#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(const SpriteRenderer*)>
    gGetSprite("OrvexEngine.SpriteRenderer::GetSprite_INTERNAL()");
InternalCallBinding<void(SpriteRenderer*, ScriptingObject*)>
    gSetSprite("OrvexEngine.SpriteRenderer::SetSprite_INTERNAL(OrvexEngine.Sprite)");
InternalCallBinding<void(const SpriteRenderer*, Color*)>
    gGetColor("OrvexEngine.SpriteRenderer::INTERNAL_get_color(OrvexEngine.Color&)");
InternalCallBinding<void(SpriteRenderer*, Color*)>
    gSetColor("OrvexEngine.SpriteRenderer::INTERNAL_set_color(OrvexEngine.Color&)");
} // namespace

Ref<Sprite> SpriteRenderer::get_sprite() const { return GetSprite_INTERNAL(); }
void SpriteRenderer::set_sprite(const Ref<Sprite>& value) { SetSprite_INTERNAL(value); }
Ref<Sprite> SpriteRenderer::GetSprite_INTERNAL() const
{
    return Ref<Sprite>(dynamic_cast<Sprite*>(gGetSprite(this).Get()));
}
void SpriteRenderer::SetSprite_INTERNAL(const Ref<Sprite>& sprite) { gSetSprite(this, sprite.Get()); }

Color SpriteRenderer::get_color() const
{
    Color value;
    INTERNAL_get_color(value);
    return value;
}
void SpriteRenderer::set_color(Color value) { INTERNAL_set_color(value); }
void SpriteRenderer::INTERNAL_get_color(Color& value) const { gGetColor(this, &value); }
void SpriteRenderer::INTERNAL_set_color(Color& value) { gSetColor(this, &value); }

ORVEX_SCRIPT_CLASS(SpriteRenderer, "OrvexEngine.dll", "OrvexEngine", "SpriteRenderer", Renderer,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_sprite);
    ORVEX_METHOD(set_sprite);
    ORVEX_METHOD(GetSprite_INTERNAL);
    ORVEX_METHOD(SetSprite_INTERNAL);
    ORVEX_METHOD(get_color);
    ORVEX_METHOD(set_color);
    ORVEX_METHOD(INTERNAL_get_color);
    ORVEX_METHOD(INTERNAL_set_color);
}
} // namespace OrvexEngine
