#include "Game/Menus/MenuAnimation.h"
#include <algorithm>
#include "Game/Flow/GameController.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/WidgetKit/UITweener.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Object.h"

namespace Game
{
float MenuAnimation::Play(bool reversed)
{
    std::vector<MenuAnimationStruct>& entries = GetAnimation();
    auto takesPart = [reversed](const MenuAnimationStruct& entry) { return !reversed || !entry.excludeFromAnimationDown; };
    float total = 0.0f;
    for (const MenuAnimationStruct& entry : entries)
        if (takesPart(entry))
            total = std::max(total, entry.startDelay + entry.duration);
    for (MenuAnimationStruct& entry : entries)
    {
        if (!takesPart(entry) || !entry.tps)
            continue;
        UITweener& tween = *entry.tps;
        tween.duration = entry.duration;
        // Going out, the element that came in last leaves first.
        const bool forwardTiming = !reversed || entry.keepDelayAndDuration;
        tween.delay = startDelay + (forwardTiming ? entry.startDelay : total - entry.startDelay - entry.duration);
        tween.set_enabled(true);
        tween.Play(!reversed);
        tween.ResetToBeginning();
    }
    return total;
}

std::vector<MenuAnimationStruct>& MenuAnimationLevelLost::GetAnimation()
{
    if (levelLostWithPlay.size() < 4)
        throw IndexOutOfRangeException("levelLostWithPlay needs four elements.");
    const GameController* game = GameController::instance.Get();
    const int32_t chapter = game != nullptr ? game->get_currentChapter() : 0;
    const int32_t level = game != nullptr ? game->get_currentLevel() : 0;
    if (game != nullptr && level != 10 && game->CheckLevelUnlockStatus(chapter, level + 1))
    {
        const struct
        {
            size_t index;
            float fromX;
            float toX;
        } slides[] = {{1, 1.6f, 0.6f}, {2, 1.75f, 0.75f}};
        for (const auto& slide : slides)
        {
            Ref<TweenPositioningScript> tween = CastObject<TweenPositioningScript>(levelLostWithPlay[slide.index].tps);
            if (!tween)
                throw InvalidCastException("A sliding element of the lost panel has no positioning tween.");
            tween->SetFromToValue(OrvexEngine::Vector2(slide.fromX, 0.14f));
            tween->SetToToValue(OrvexEngine::Vector2(slide.toX, 0.14f));
        }
        return levelLostWithPlay;
    }
    if (const Ref<UITweener>& play = levelLostWithPlay[3].tps)
        play->get_gameObject()->SetActive(false);
    return levelLostNormal;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::MenuAnimation;
using Game::MenuAnimationLevelLost;
ORVEX_SCRIPT_CLASS(MenuAnimation, kGameImageName, "", "MenuAnimation", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(startDelay);
}
ORVEX_SCRIPT_CLASS(MenuAnimationLevelLost, kGameImageName, "", "MenuAnimationLevelLost", Game::MenuAnimation,
                   kTypeAttributePublic) {}
