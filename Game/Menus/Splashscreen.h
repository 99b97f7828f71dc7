#pragma once
// The splash scenes' script: fades its picture in through the sprite alpha tween on its
// object, optionally out again, then leaves for the next scene in build order (or through
// the loading screen to nextLevel). The steps follow each other through the tween's finish
// callbacks.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class TweenAlphaSprite;

class Splashscreen : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Splashscreen)
public:
    void Start();
    void FadeInTweenFinished();
    void FadeOutTweenFinished();

    Ref<TweenAlphaSprite> tween;
    bool fadeOut = false;
    bool useLoadingScreen = false;
    ScriptString nextLevel;
};
} // namespace Game
