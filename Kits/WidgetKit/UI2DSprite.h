#pragma once
// A sprite widget: its sprite and tint, drawn by the sprite renderer on the same object
// (added when missing); its alpha is the tint's.
#include "Kits/WidgetKit/UIRect.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
class Sprite;
class SpriteRenderer;
}

class UI2DSprite : public UIRect
{
    ORVEX_SCRIPT_CLASS_BODY(UI2DSprite)
public:
    void Awake();
    void OnEnable();

    Ref<OrvexEngine::Sprite> get_sprite2D() const;
    void set_sprite2D(const Ref<OrvexEngine::Sprite>& sprite);
    OrvexEngine::Color get_color() const { return mColor; }
    void set_color(const OrvexEngine::Color& color);
    float get_alpha() const override { return mColor.a; }
    void set_alpha(float alpha) override;
    Ref<OrvexEngine::SpriteRenderer> get_cachedRenderer();

    Ref<OrvexEngine::Sprite> mSprite;
    OrvexEngine::Color mColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);

private:
    void Apply();
    Ref<OrvexEngine::SpriteRenderer> mRenderer;
};
