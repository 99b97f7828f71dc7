#include "Game/Menus/MenuAnimation.h"
#include <algorithm>
#include "Game/Flow/GameController.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/UITweener.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Object.h"

namespace Game
{
namespace
{
int32_t CountOf(const MenuAnimationList& list)
{
    return list.IsNull() ? 0 : list.Count();
}
} // namespace

float MenuAnimation::Play(bool reversed)
{
    const MenuAnimationList entries = GetAnimation();
    auto takesPart = [reversed](const Ref<MenuAnimationStruct>& entry) {
        return entry && (!reversed || !entry->excludeFromAnimationDown);
    };
    float total = 0.0f;
    for (int32_t i = 0; i < CountOf(entries); ++i)
        if (Ref<MenuAnimationStruct> entry = entries.Get(i); takesPart(entry))
            total = std::max(total, entry->startDelay + entry->duration);
    for (int32_t i = 0; i < CountOf(entries); ++i)
    {
        Ref<MenuAnimationStruct> entry = entries.Get(i);
        if (!takesPart(entry) || !entry->tps)
            continue;
        UITweener& tween = *entry->tps;
        tween.duration = entry->duration;
        // Going out, the element that came in last leaves first.
        const bool forwardTiming = !reversed || entry->keepDelayAndDuration;
        tween.delay = startDelay + (forwardTiming ? entry->startDelay : total - entry->startDelay - entry->duration);
        tween.set_enabled(true);
        tween.Play(!reversed);
        tween.ResetToBeginning();
    }
    return total;
}

MenuAnimationList MenuAnimationLevelLost::GetAnimation()
{
    if (CountOf(levelLostWithPlay) < 4)
        throw IndexOutOfRangeException("levelLostWithPlay needs four elements.");
    const GameController* game = GameController::instance.Get();
    const int32_t chapter = game != nullptr ? game->get_currentChapter() : 0;
    const int32_t level = game != nullptr ? game->get_currentLevel() : 0;
    if (game != nullptr && level != 10 && game->CheckLevelUnlockStatus(chapter, level + 1))
    {
        const struct
        {
            int32_t index;
            float fromX;
            float toX;
        } slides[] = {{1, 1.6f, 0.6f}, {2, 1.75f, 0.75f}};
        for (const auto& slide : slides)
        {
            Ref<MenuAnimationStruct> entry = levelLostWithPlay.Get(slide.index);
            Ref<TweenPositioningScript> tween =
                entry ? CastObject<TweenPositioningScript>(entry->tps) : Ref<TweenPositioningScript>();
            if (!tween)
                throw InvalidCastException("A sliding element of the lost panel has no positioning tween.");
            tween->SetFromToValue(OrvexEngine::Vector2(slide.fromX, 0.14f));
            tween->SetToToValue(OrvexEngine::Vector2(slide.toX, 0.14f));
        }
        return levelLostWithPlay;
    }
    if (Ref<MenuAnimationStruct> play = levelLostWithPlay.Get(3); play && play->tps)
        play->tps->get_gameObject()->SetActive(false);
    return levelLostNormal;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::MenuAnimation;
using Game::MenuAnimationLevelLost;
using Game::MenuAnimationStruct;
ORVEX_SCRIPT_CLASS(MenuAnimationStruct, kGameImageName, "", "MenuAnimationStruct", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_FIELD(tps);
    ORVEX_FIELD(startDelay);
    ORVEX_FIELD(duration);
    ORVEX_FIELD(excludeFromAnimationDown);
    ORVEX_FIELD(keepDelayAndDuration);
}
ORVEX_SCRIPT_CLASS(MenuAnimation, kGameImageName, "", "MenuAnimation", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_FIELD(startDelay);
    ORVEX_FIELD(animation);
}
ORVEX_SCRIPT_CLASS(MenuAnimationLevelLost, kGameImageName, "", "MenuAnimationLevelLost", Game::MenuAnimation,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(levelLostNormal);
    ORVEX_FIELD(levelLostWithPlay);
}
