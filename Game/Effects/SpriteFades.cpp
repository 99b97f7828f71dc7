#include "Game/Effects/SpriteFades.h"
#include <algorithm>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
Ref<OrvexEngine::SpriteRenderer> SpriteOf(OrvexEngine::MonoBehaviour& owner)
{
    Ref<OrvexEngine::SpriteRenderer> sprite = owner.GetComponent<OrvexEngine::SpriteRenderer>();
    if (!sprite)
        throw NullReferenceException(ScriptString("The sprite fade on ") + owner.get_gameObject()->get_name() +
                                     " has no sprite renderer.");
    return sprite;
}
} // namespace

void FadeOutAndCall::Start()
{
    spriteRenderer = SpriteOf(*this);
    tempColor = spriteRenderer->get_color();
    alphaStart = tempColor.a;
}

void FadeOutAndCall::Update()
{
    if (tempColor.a > 0.0f)
    {
        tempColor.a -= SoccerUtilities::DT() * fadeSpeed;
        spriteRenderer->set_color(tempColor);
    }
    else if (del)
        del->Execute();
}

void FadeOutAndCall::OnEnable()
{
    if (alphaStart < 0.0f || !spriteRenderer)
        return;
    OrvexEngine::Color color = spriteRenderer->get_color();
    color.a = alphaStart;
    spriteRenderer->set_color(color);
    tempColor = color;
}

void FadeOutAndDestroy::Start()
{
    spriteRenderer = SpriteOf(*this);
    tempColor = spriteRenderer->get_color();
}

void FadeOutAndDestroy::Update()
{
    if (tempColor.a > 0.0f)
    {
        tempColor.a -= SoccerUtilities::DT() * fadeSpeed;
        spriteRenderer->set_color(tempColor);
        return;
    }
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    OrvexEngine::Object::Destroy(destroyParent && parent ? parent->get_gameObject() : get_gameObject());
}

void SpriteFade::Start()
{
    spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    if (!spriteRenderer)
    {
        OrvexEngine::Debug::LogError(get_gameObject()->get_name() + ScriptString(" needs an SpriteRenderer attached. Please add one."));
        throw NullReferenceException("SpriteFade has no sprite renderer.");
    }
    fadeColor = spriteRenderer->get_color();
}

void SpriteFade::Update()
{
    if (fadeColor.a == targetAlpha)
        return;
    const float step = fadeSpeed * SoccerUtilities::get_iDT();
    fadeColor.a = fadeColor.a < targetAlpha ? std::min(fadeColor.a + step, targetAlpha)
                                            : std::max(fadeColor.a - step, targetAlpha);
    if (fadeColor.a == targetAlpha && fadeOutAfterFadeIn)
    {
        targetAlpha = 0.0f;
        fadeOutAfterFadeIn = false;
    }
    spriteRenderer->set_color(fadeColor);
}

void SpriteFade::FadeInOut(float)
{
    targetAlpha = 1.0f;
    fadeOutAfterFadeIn = true;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::FadeOutAndCall;
using Game::FadeOutAndDestroy;
using Game::SpriteFade;
ORVEX_SCRIPT_CLASS(FadeOutAndCall, kGameImageName, "", "FadeOutAndCall", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnEnable);
    ORVEX_FIELD(fadeSpeed);
    ORVEX_FIELD(del);
}
ORVEX_SCRIPT_CLASS(FadeOutAndDestroy, kGameImageName, "", "FadeOutAndDestroy", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(fadeSpeed);
    ORVEX_FIELD(destroyParent);
}
ORVEX_SCRIPT_CLASS(SpriteFade, kGameImageName, "", "SpriteFade", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD_OVERLOAD(FadeIn, void (SpriteFade::*)());
    ORVEX_METHOD(FadeOut);
    ORVEX_METHOD(FadeInOut);
    ORVEX_FIELD(fadeSpeed);
}
