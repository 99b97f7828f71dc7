#include "Game/Menus/TweenAlphaSprite.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/TweenAlpha.h"
#include "Kits/WidgetKit/TweenMath.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
Ref<OrvexEngine::SpriteRenderer> TweenAlphaSprite::get_cachedRect()
{
    if (!mRect)
        mRect = GetComponent<OrvexEngine::SpriteRenderer>();
    if (!mRect)
        mRect = GetComponentInChildren<OrvexEngine::SpriteRenderer>();
    if (!mRect)
        throw NullReferenceException("A sprite alpha tween needs a sprite renderer on its object or a child.");
    return mRect;
}

float TweenAlphaSprite::get_value()
{
    return get_cachedRect()->get_color().a;
}

void TweenAlphaSprite::set_value(float value)
{
    Ref<OrvexEngine::SpriteRenderer> target = get_cachedRect();
    OrvexEngine::Color color = target->get_color();
    color.a = value;
    target->set_color(color);
}

void TweenAlphaSprite::OnUpdate(float factor, bool)
{
    set_value(widgetkit::LerpUnclamped(from, to, factor));
}

Ref<TweenAlpha> TweenAlphaSprite::Begin(const Ref<OrvexEngine::GameObject>& go, float duration, float alpha)
{
    return TweenAlpha::Begin(go, duration, alpha);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::TweenAlphaSprite;
ORVEX_SCRIPT_CLASS(TweenAlphaSprite, kGameImageName, "", "TweenAlphaSprite", UITweener, kTypeAttributePublic)
{
    ORVEX_METHOD(get_cachedRect);
    ORVEX_METHOD(get_value);
    ORVEX_METHOD(set_value);
    ORVEX_METHOD(get_alpha);
    ORVEX_METHOD(set_alpha);
    ORVEX_METHOD(Begin);
    ORVEX_FIELD(from);
    ORVEX_FIELD(to);
}
