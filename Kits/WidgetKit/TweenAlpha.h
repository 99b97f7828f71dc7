#pragma once
// Fades the kit widget on its object (its UIRect's alpha) from `from` to `to`.
#include "Kits/WidgetKit/UITweener.h"

class UIRect;

class TweenAlpha : public UITweener
{
    ORVEX_SCRIPT_CLASS_BODY(TweenAlpha)
public:
    // NullReferenceException when the object has no kit widget.
    Ref<UIRect> get_cachedRect();
    float get_value();
    void set_value(float value);

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }

    // An alpha tween on go from its current alpha to `alpha` over duration; 0 or less
    // samples the end at once and leaves it off.
    static Ref<TweenAlpha> Begin(const Ref<OrvexEngine::GameObject>& go, float duration, float alpha);

    float from = 1.0f;
    float to = 1.0f;

private:
    Ref<UIRect> mRect;
};
