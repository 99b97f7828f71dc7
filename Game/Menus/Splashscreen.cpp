#include "Game/Menus/Splashscreen.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Application.h"

namespace Game
{
namespace
{
Ref<EventDelegate> Handler(Splashscreen* self, const char* method)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(self), ScriptString(method));
}
} // namespace

void Splashscreen::Start()
{
    tween = GetComponent<TweenAlphaSprite>();
    if (!tween)
        throw NullReferenceException("A splash screen needs a sprite alpha tween on its object.");
    tween->AddOnFinished(Handler(this, "FadeInTweenFinished"));
    tween->PlayForward();
}

void Splashscreen::FadeInTweenFinished()
{
    tween->RemoveOnFinished(Handler(this, "FadeInTweenFinished"));
    tween->AddOnFinished(Handler(this, "FadeOutTweenFinished"));
    if (fadeOut)
        tween->PlayReverse();
    else
        FadeOutTweenFinished();
}

void Splashscreen::FadeOutTweenFinished()
{
    tween->RemoveOnFinished(Handler(this, "FadeOutTweenFinished"));
    if (!useLoadingScreen)
        OrvexEngine::Application::LoadLevel(OrvexEngine::Application::get_loadedLevel() + 1);
    else
        SoccerUtilities::LoadLevel(nextLevel, true);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::Splashscreen;
ORVEX_SCRIPT_CLASS(Splashscreen, kGameImageName, "", "Splashscreen", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(FadeInTweenFinished);
    ORVEX_METHOD(FadeOutTweenFinished);
    ORVEX_FIELD(fadeOut);
    ORVEX_FIELD(useLoadingScreen);
    ORVEX_FIELD(nextLevel);
}
