#pragma once
// What the actors in play use of the level controller above them and of the other parts of
// the game, through links the level tests fill with doubles: sounds and screen effects, the
// in-level HUD pieces, the opponents and the keeper, the limbs of a knocked-out footballer.
// None set means the neighbour is not there and the actor skips it, as the game skips a
// missing scene object.
#include <cstdint>
#include <vector>
#include "Game/Gameplay/PowerUpType.h"
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class AudioClip;
class GameObject;
class MonoBehaviour;
class Transform;
}

namespace Game
{
class BallBase;
class PlayerController;

// The level controller as the ball, the footballers and the goal see it.
class LevelPlayLink
{
public:
    virtual ~LevelPlayLink() = default;
    virtual Ref<BallBase> get_ball() const = 0;
    // Index of the footballer who has the ball; -1 when none.
    virtual int32_t GetCurrentPlayer() const = 0;
    virtual int32_t GetLastPlayerID() const = 0;
    // A footballer took the ball: the history, the receivers and the bar follow.
    virtual void SetCurrentPlayer(int32_t id) = 0;
    // The shot left the footballer: nobody has the ball.
    virtual void ClearCurrentPlayer() = 0;
    virtual void DragOnPlayer(int32_t id) = 0;
    virtual void RemovePlayerFromList(int32_t id) = 0;
    virtual void ResetBall() = 0;
    virtual float get_LevelWidth() const = 0;
    // The keeper of the level; null when it has none.
    virtual Ref<OrvexEngine::MonoBehaviour> get_keeper() const = 0;
    // What the opponents use: the play's first and last footballer, the kills, the referees,
    // the live opponents and the heads' parking spots.
    virtual int32_t GetFirstPlayerID() const = 0;
    // The newest footballer who had the ball, else the first one still in play; none when
    // every footballer left play.
    virtual Ref<PlayerController> get_lastPlayer() const = 0;
    virtual std::vector<Ref<PlayerController>> GetAllPlayers() const = 0;
    virtual int32_t GetKillCounter() const = 0;
    virtual int32_t GetRequiredKills() const = 0;
    virtual bool GetGoalUnlocked() const = 0;
    virtual void AddKill(const Ref<OrvexEngine::MonoBehaviour>& enemy) = 0;
    virtual std::vector<Ref<OrvexEngine::MonoBehaviour>> get_referees() const = 0;
    virtual void RemoveRefereeFromList(const Ref<OrvexEngine::MonoBehaviour>& referee) = 0;
    // The opponents still to be knocked out (keeper, referees and mascots aside).
    virtual int32_t GetEnemyCount() const = 0;
    // Raises the class-wide head counter and returns its new value.
    virtual int32_t AddEnemyHeadTransform() = 0;
    // A coin the ball collected in this level.
    virtual void AddCoin() = 0;
    static LevelPlayLink* current;
};

// Sounds and screen effects: the game's sound helper, the fade, the letterbox bars.
class EffectsLink
{
public:
    virtual ~EffectsLink() = default;
    virtual void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool allowMultiple, int32_t category,
                           bool loop) = 0;
    virtual void Mute(bool muted, int32_t category) = 0;
    virtual void MuteAll(bool state) = 0;
    virtual void FadeIn(float speed) = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void SetFadeValue(float value) = 0;
    virtual void LetterBoxMoveIn() = 0;
    virtual void FlushSpriteLoader() = 0;
    virtual void GenerateClouds() = 0;
    // The limb components among a figure's children.
    virtual std::vector<Ref<OrvexEngine::MonoBehaviour>> FindLimbs(const Ref<OrvexEngine::GameObject>& figure) const = 0;
    // A knocked-out figure's body part flies off.
    virtual void RemoveLimb(const Ref<OrvexEngine::MonoBehaviour>& limb, OrvexEngine::Vector2 burstVelocity,
                            OrvexEngine::Vector2 burstPoint) = 0;
    static EffectsLink* current;
};

enum class RadialBarKind : int32_t
{
    PLAYER = 0,
    KEEPER = 1,
};

// The in-level HUD pieces: the aiming arrows, the two radial bars, the score HUD, the
// versus popup, the receivers' arrows and the goal camera.
class LevelHudLink
{
public:
    virtual ~LevelHudLink() = default;
    virtual bool get_IndicatorVisible() const = 0;
    virtual void set_IndicatorVisible(bool visible) = 0;
    virtual bool GetIndicatorMoreThanOne() const = 0;
    // The arrows follow the aim.
    virtual void UpdateIndicatorPosition() = 0;
    // Arrow elements shown ÷ 10.
    virtual float GetIndicatorStrength() const = 0;
    virtual void SetPercentage(RadialBarKind bar, float percent) = 0;
    virtual float GetPercentage(RadialBarKind bar) const = 0;
    virtual void ShowBar(RadialBarKind bar, bool show) = 0;
    virtual void SetBarTarget(RadialBarKind bar, const Ref<OrvexEngine::Transform>& target) = 0;
    virtual void RefreshTeams(int32_t team1, int32_t team2) = 0;
    virtual void RefreshTime() = 0;
    virtual void SkipVersusPopup() = 0;
    // The off-screen arrow above a footballer (his controller's object).
    virtual void ShowArrow(const Ref<OrvexEngine::GameObject>& owner, bool show) = 0;
    virtual void StartGoalCamera() = 0;
    virtual void SwitchCameraType(int32_t type) = 0;
    virtual void CancelRefereeCamera() = 0;
    // The in-level camera's scrolling: blocked while a touch aims on the current footballer,
    // free again (not scrolling, reset timer 0) when it lifts.
    virtual void BlockScrolling() = 0;
    virtual void EndTouchScrolling() = 0;
    virtual void ResetScrollingTimer() = 0;
    // Stops the current scrolling and allows scrolling again.
    virtual void ResumeScrolling() = 0;
    static LevelHudLink* current;
};

// What the level uses of the in-level menu and the HUD panel beyond the menu state.
class IngameMenuLink
{
public:
    virtual ~IngameMenuLink() = default;
    virtual void StartNewRecordIn() = 0;
    virtual void StartNewChapterIn() = 0;
    virtual void CloseExtraTime() = 0;
    virtual void HideAll() = 0;
    virtual void SetLevelLostTriggers() = 0;
    // The extra-time panel is active in the hierarchy.
    virtual bool ExtraTimePanelActive() const = 0;
    virtual void SetHudVisible(bool visible, bool includeCoinDisplay) = 0;
    virtual bool get_inTransition() const = 0;
    // The popup open now; 13 (NONE) when there is none.
    virtual int32_t get_currentPopupOpened() const = 0;
    // The extra-time panel's "get it" button.
    virtual void SetBuyButtonEnabled(bool enabled) = 0;
    static IngameMenuLink* current;
};

enum class EnemyType : int32_t
{
    NORMAL = 0,
    HEAVY = 1,
    REFEREE = 2,
    KEEPER = 3,
    MASCOT = 4,
};

// The opponents, keeper, referees and mascots of the level.
class OpponentsLink
{
public:
    virtual ~OpponentsLink() = default;
    virtual EnemyType TypeOf(const Ref<OrvexEngine::MonoBehaviour>& enemy) const = 0;
    virtual float TimeBonus(EnemyType type) const = 0;
    virtual void ResetKilledOneShot() = 0;
    virtual void UpdateArrowStatus(const Ref<OrvexEngine::MonoBehaviour>& enemy, bool hide) = 0;
    virtual void KeeperDie(const Ref<OrvexEngine::MonoBehaviour>& keeper, OrvexEngine::Vector3 burstVelocity,
                           OrvexEngine::Vector2 burstPoint) = 0;
    virtual void KeeperUnlockGoal(const Ref<OrvexEngine::MonoBehaviour>& keeper) = 0;
    virtual void MascotCelebrate(const Ref<OrvexEngine::MonoBehaviour>& mascot) = 0;
    // The scene's live opponents of every kind, its keeper (null when none), mascots, referees.
    virtual std::vector<Ref<OrvexEngine::MonoBehaviour>> FindEnemies() const = 0;
    virtual Ref<OrvexEngine::MonoBehaviour> FindKeeper() const = 0;
    virtual std::vector<Ref<OrvexEngine::MonoBehaviour>> FindMascots() const = 0;
    virtual std::vector<Ref<OrvexEngine::MonoBehaviour>> FindReferees() const = 0;
    static OpponentsLink* current;
};

// What the opponents use of the effects.
class OpponentEffectsLink
{
public:
    virtual ~OpponentEffectsLink() = default;
    // The limb's `enemy` field.
    virtual void SetLimbEnemy(const Ref<OrvexEngine::MonoBehaviour>& limb, const Ref<OrvexEngine::MonoBehaviour>& enemy) = 0;
    // The effect's `WobbleAndDeactivate` child destroys its object at its end.
    virtual void DestroyWobbleAtEnd(const Ref<OrvexEngine::GameObject>& effect) = 0;
    static OpponentEffectsLink* current;
};

// What the opponents use of the in-level HUD: the time popup.
class OpponentHudLink
{
public:
    virtual ~OpponentHudLink() = default;
    // The popup's `TimePopup::SetTime`: its "TimeText" shows the kind's bonus.
    virtual void SetPopupTime(const Ref<OrvexEngine::GameObject>& popup, EnemyType type) = 0;
    // The popup's own component starts.
    virtual void EnablePopup(const Ref<OrvexEngine::GameObject>& popup) = 0;
    static OpponentHudLink* current;
};

// The camera close-ups on a charging heavy and on a referee showing the red card.
class OpponentCameraLink
{
public:
    virtual ~OpponentCameraLink() = default;
    virtual void StartHeavyCamera(const Ref<OrvexEngine::MonoBehaviour>& heavy) = 0;
    virtual void StartRefereeCamera(const Ref<OrvexEngine::MonoBehaviour>& referee,
                                    const Ref<PlayerController>& footballer) = 0;
    virtual bool RefereeCameraActive() const = 0;
    virtual void EndRefereeCamera() = 0;
    static OpponentCameraLink* current;
};

// The platforms a body lands on and the heavy's tutorial.
class OpponentPlatformsLink
{
public:
    virtual ~OpponentPlatformsLink() = default;
    virtual void RegisterOnBalancePlatform(const Ref<OrvexEngine::GameObject>& platform,
                                           const Ref<OrvexEngine::GameObject>& body) = 0;
    virtual void RegisterOnMovingPlatform(const Ref<OrvexEngine::GameObject>& platform,
                                          const Ref<OrvexEngine::GameObject>& body) = 0;
    // The level's `Tutorial_Heavy::ShowTutorial`, when it has one.
    virtual void ShowHeavyTutorial() = 0;
    static OpponentPlatformsLink* current;
};

// The HUD's power-up banner as a pick-up shows it.
class PowerUpHudLink
{
public:
    virtual ~PowerUpHudLink() = default;
    // `HUDPowerUpDisplay::Show`, when the HUD has the banner.
    virtual void ShowPowerUp(PowerUpType type) = 0;
    static PowerUpHudLink* current;
};

// The level's first-time tutorials of the two powers: `Tutorial_4::ShowTutorial` (destruction)
// and `Tutorial_5::ShowTutorial` (invincibility), when the level has them.
class PowerUpTutorialLink
{
public:
    virtual ~PowerUpTutorialLink() = default;
    virtual void ShowPowerUpTutorial(PowerUpType type) = 0;
    static PowerUpTutorialLink* current;
};
} // namespace Game
