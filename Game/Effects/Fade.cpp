#include "Game/Effects/Fade.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<Fade> Fade::instance;

namespace
{
Ref<EventDelegate> Handler(Fade* self, const char* method)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(self), ScriptString(method));
}
} // namespace

void Fade::Awake()
{
    if (instance && instance.Get() != this)
    {
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    instance = this;
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
}

void Fade::Start()
{
    Tween();
    overlay->SetActive(false);
}

TweenAlphaSprite& Fade::Tween()
{
    if (!overlayTween)
    {
        Ref<OrvexEngine::Transform> child = get_transform()->Find("Overlay");
        if (!child)
            throw NullReferenceException("The fade has no child \"Overlay\".");
        overlay = child->get_gameObject();
        overlayTween = overlay->GetComponent<TweenAlphaSprite>();
        if (!overlayTween)
            throw NullReferenceException("The fade's overlay has no sprite alpha tween.");
    }
    return *overlayTween;
}

void Fade::FadeOut(float duration)
{
    if (!instance)
        return;
    TweenAlphaSprite& tween = instance->Tween();
    tween.duration = duration;
    instance->overlay->SetActive(true);
    tween.AddOnFinished(Handler(instance.Get(), "OnFadeOutTweenFinished"));
    tween.PlayForward();
    ButtonBase::set_buttonsAllowed(false);
}

void Fade::OnFadeOutTweenFinished()
{
    Tween().RemoveOnFinished(Handler(this, "OnFadeOutTweenFinished"));
}

void Fade::FadeIn(float speed)
{
    if (!instance)
        return;
    TweenAlphaSprite& tween = instance->Tween();
    tween.duration = speed;
    instance->overlay->SetActive(true);
    tween.AddOnFinished(Handler(instance.Get(), "OnFadeInTweenFinished"));
    tween.PlayReverse();
}

void Fade::OnFadeInTweenFinished()
{
    Tween().RemoveOnFinished(Handler(this, "OnFadeInTweenFinished"));
    overlay->SetActive(false);
    ButtonBase::set_buttonsAllowed(true);
}

void Fade::SetValue(float value)
{
    if (instance)
        instance->Tween().set_value(value);
}

void Fade::Destroy()
{
    instance = nullptr;
}

void FadeInOnStart::Start()
{
    Fade::FadeIn(0.5f);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::Fade;
using Game::FadeInOnStart;
ORVEX_SCRIPT_CLASS(Fade, kGameImageName, "", "Fade", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(FadeOut);
    ORVEX_METHOD(FadeIn);
    ORVEX_METHOD(SetValue);
    ORVEX_METHOD(get_instance);
    ORVEX_METHOD(get_overlayTween);
    ORVEX_METHOD(Destroy);
    ORVEX_METHOD(OnFadeOutTweenFinished);
    ORVEX_METHOD(OnFadeInTweenFinished);
}
ORVEX_SCRIPT_CLASS(FadeInOnStart, kGameImageName, "", "FadeInOnStart", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
