#pragma once
// A menu panel's animation: its elements' tweens with their delays and durations, played
// forward to open the panel and mirrored to close it. The lost panel's variant offers a
// play-next button only when the next level is already open.
#include <vector>
#include "ScriptAPI/Behaviour.h"

class UITweener;

namespace Game
{
struct MenuAnimationStruct
{
    Ref<UITweener> tps;
    float startDelay = 0.0f;
    float duration = 0.0f;
    // The element does not play in reverse.
    bool excludeFromAnimationDown = false;
    // In reverse the element keeps its forward timing.
    bool keepDelayAndDuration = false;
};

class MenuAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MenuAnimation)
public:
    virtual std::vector<MenuAnimationStruct>& GetAnimation() { return animation; }

    // Plays the list; returns the length of the play in seconds, the animation's own start
    // delay not counted.
    float Play(bool reversed);

    float startDelay = 0.0f;
    std::vector<MenuAnimationStruct> animation;
};

class MenuAnimationLevelLost : public MenuAnimation
{
    ORVEX_SCRIPT_CLASS_BODY(MenuAnimationLevelLost)
public:
    // Needs four elements in `levelLostWithPlay`, elements 1 and 2 with positioning tweens.
    std::vector<MenuAnimationStruct>& GetAnimation() override;

    std::vector<MenuAnimationStruct> levelLostNormal;
    std::vector<MenuAnimationStruct> levelLostWithPlay;
};
} // namespace Game
