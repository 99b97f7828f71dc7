#pragma once
// The extra-time offer on its panel: when the level clock runs out, game time stops while a
// bar runs down over five seconds (1.25 times faster than real time); 100 coins buy 20 more
// seconds, taken first from the level's coins and then from the saved ones, else the level
// is lost.
#include <cstdint>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Utilities/LevelEvent.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class AudioClip;
class GameObject;
}

namespace Game
{
class ExtraTimeController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ExtraTimeController)
public:
    static constexpr int32_t COST_EXTRATIME = 100;
    static constexpr float TIME_TO_BUY_EXTRATIME = 5.0f;
    static constexpr float kExtraSeconds = 20.0f;
    static constexpr float kTimerSpeed = 1.25f;
    static constexpr float kMaxStep = 0.4f;

    void Awake();
    void Start();
    void OnEnable();
    void Update();
    void OnDestroy();

    void EnoughMoneyAction() { CloseActionBought(); }
    void NotEnoughMoneyAction();
    // The buy button: enough saved and level coins together buy, else the popup opens.
    void BuyButtonPressed();
    void CloseAction();
    void CloseActionBought();
    void CloseActionNotBought();
    void SubstractCoins();
    void UpdateTimebar(float percent);
    static void ResetCounter();
    bool get_timebar_shouldBeUpdated() const;
    static void add_BuySuccessfully(const LevelEvent::Handler& handler) { BuySuccessfully.Add(handler); }
    static void remove_BuySuccessfully(const LevelEvent::Handler& handler) { BuySuccessfully.Remove(handler); }

    static Ref<ExtraTimeController> instance;
    static LevelEvent BuySuccessfully;
    Ref<OrvexEngine::AudioClip> kachingSound;
    Ref<OrvexEngine::GameObject> timebarForeground;
    Ref<OrvexEngine::GameObject> timebarBackground;
    LevelState levelStateAfterExtraTime = LevelState::INTRO;
    float timeToBuyLeftTimer = 0.0f;
    bool boughtExtraTime = false;
    bool timerWasZero = false;
    float timebar_minPosition = 0.0f;
};
} // namespace Game
