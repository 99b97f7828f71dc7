#pragma once
// A kit tween of a sprite renderer's alpha (the one on its object, else the first among its
// children); red, green and blue stay.
#include "Kits/WidgetKit/UITweener.h"

namespace OrvexEngine
{
class SpriteRenderer;
}

class TweenAlpha;

namespace Game
{
class TweenAlphaSprite : public UITweener
{
    ORVEX_SCRIPT_CLASS_BODY(TweenAlphaSprite)
public:
    // NullReferenceException when neither the object nor a child has a sprite renderer.
    Ref<OrvexEngine::SpriteRenderer> get_cachedRect();
    float get_value();
    void set_value(float value);
    float get_alpha() { return get_value(); }
    void set_alpha(float value) { set_value(value); }

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }

    // The kit's widget alpha tween on go, from its current value to alpha.
    static Ref<TweenAlpha> Begin(const Ref<OrvexEngine::GameObject>& go, float duration, float alpha);

    float from = 1.0f;
    float to = 1.0f;

private:
    Ref<OrvexEngine::SpriteRenderer> mRect;
};
} // namespace Game
