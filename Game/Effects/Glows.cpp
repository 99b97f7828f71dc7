#include "Game/Effects/Glows.h"
#include <algorithm>
#include <cmath>
#include "Game/Flow/Utilities/PersistentData.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
float GlowAlpha(float baseBrightness, float pulseAmplitude, float phase)
{
    return std::clamp(baseBrightness + std::sin(phase) * pulseAmplitude, 0.0f, 1.0f);
}

void GlowFX::Awake()
{
    const float stored = PersistentData::levelTransitionBackgroundAlpha;
    // Amplitude 0 is no pulse, and an alpha the pulse cannot reach starts it at its nearest end.
    if (getStoredAlphaForTransition && stored >= 0.0f && pulseAmplitude != 0.0f)
        timer = std::asin(std::clamp((stored - baseBrightness) / pulseAmplitude, -1.0f, 1.0f));
}

void GlowFX::Start()
{
    spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    if (!parent)
        throw NullReferenceException("GlowFX needs a parent.");
    parentRenderer = parent->get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>();
}

void GlowFX::Update()
{
    timer += SoccerUtilities::DT() * pulsedSpeed;
    float a = GlowAlpha(baseBrightness, pulseAmplitude, timer);
    currentAlpha = a;
    if (storeAlphaForTransition)
        PersistentData::levelTransitionBackgroundAlpha = a;
    if (fadeWithParent && parentRenderer)
        a *= parentRenderer->get_color().a;
    if (!spriteRenderer)
        throw NullReferenceException("GlowFX has no sprite renderer.");
    currentColor = spriteRenderer->get_color();
    currentColor.a = a;
    spriteRenderer->set_color(currentColor);
}

void GlowChildrenFX::Start()
{
    ScriptArray<Ref<OrvexEngine::SpriteRenderer>> found =
        get_gameObject()->GetComponentsInChildren<OrvexEngine::SpriteRenderer>(true);
    for (int32_t i = 0; i < found.Length(); ++i)
        spriteRenderers.push_back(found.Get(i));
    ScriptArray<Ref<GlowFX>> glows = get_gameObject()->GetComponentsInChildren<GlowFX>(true);
    for (int32_t i = 0; i < glows.Length(); ++i)
        glows.Get(i)->set_enabled(false);
}

void GlowChildrenFX::Update()
{
    timer += SoccerUtilities::DT() * pulsedSpeed;
    currentAlpha = GlowAlpha(baseBrightness, pulseAmplitude, timer);
    if (spriteRenderers.empty())
        return;
    currentColor = spriteRenderers.front()->get_color();
    currentColor.a = currentAlpha;
    const OrvexEngine::GameObject* own = get_gameObject().Get();
    for (const Ref<OrvexEngine::SpriteRenderer>& renderer : spriteRenderers)
    {
        if (renderer && renderer->get_gameObject().Get() != own)
            renderer->set_color(currentColor);
    }
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::GlowChildrenFX;
using Game::GlowFX;
ORVEX_SCRIPT_CLASS(GlowFX, kGameImageName, "", "GlowFX", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(baseBrightness);
    ORVEX_FIELD(pulseAmplitude);
    ORVEX_FIELD(pulsedSpeed);
    ORVEX_FIELD(fadeWithParent);
    ORVEX_FIELD(storeAlphaForTransition);
    ORVEX_FIELD(getStoredAlphaForTransition);
}
ORVEX_SCRIPT_CLASS(GlowChildrenFX, kGameImageName, "", "GlowChildrenFX", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(baseBrightness);
    ORVEX_FIELD(pulseAmplitude);
    ORVEX_FIELD(pulsedSpeed);
}
