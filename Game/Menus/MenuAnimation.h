#pragma once
// A menu panel's animation: its elements' tweens with their delays and durations, played
// forward to open the panel and mirrored to close it. The lost panel's variant offers a
// play-next button only when the next level is already open.
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "ScriptAPI/Behaviour.h"

class UITweener;

namespace Game
{
// One animated element, as the panel's data sets it, held inline by the animation.
class MenuAnimationStruct : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(MenuAnimationStruct)
public:
    Ref<UITweener> tps;
    float startDelay = 0.0f;
    float duration = 0.0f;
    // The element does not play in reverse.
    bool excludeFromAnimationDown = false;
    // In reverse the element keeps its forward timing.
    bool keepDelayAndDuration = false;
};

typedef ScriptList<Ref<MenuAnimationStruct>> MenuAnimationList;

class MenuAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MenuAnimation)
public:
    // The list to play; a missing list plays nothing.
    virtual MenuAnimationList GetAnimation() { return animation; }

    // Plays the list; returns the length of the play in seconds, the animation's own start
    // delay not counted.
    float Play(bool reversed);

    float startDelay = 0.0f;
    MenuAnimationList animation;
};

class MenuAnimationLevelLost : public MenuAnimation
{
    ORVEX_SCRIPT_CLASS_BODY(MenuAnimationLevelLost)
public:
    // Needs four elements in `levelLostWithPlay`, elements 1 and 2 with positioning tweens.
    MenuAnimationList GetAnimation() override;

    MenuAnimationList levelLostNormal;
    MenuAnimationList levelLostWithPlay;
};
} // namespace Game
