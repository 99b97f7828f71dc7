#include "Game/Flow/LevelPlay/LevelController.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Flow/LevelPlay/LevelPlayNeighbours.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlayerAnimation.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Game/Input/InputNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Gyroscope.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/KeyCode.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/SystemInfo.h"

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Mathf;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int32_t kUnlockBarriers[LevelController::kChapterBarriers] = {0, 20, 40, 70, 100, 130, 160, 190, 220};

int32_t ScenePart(const std::string& name, size_t index)
{
    size_t start = 0;
    for (size_t part = 0; part < index; ++part)
    {
        start = name.find('_', start);
        if (start == std::string::npos)
            return 0;
        ++start;
    }
    const size_t end = name.find('_', start);
    const std::string text = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int32_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

LevelHudLink* Hud() { return LevelHudLink::current; }
} // namespace

// The controller as the clock, the input layer and the actors reach it.
class LevelController::Links : public LevelControllerLink, public LevelAimLink, public LevelPlayLink
{
public:
    explicit Links(LevelController& owner) : m_Owner(owner) {}

    int32_t get_maxPlayTime() const override { return m_Owner.maxPlayTime; }
    void set_maxPlayTime(int32_t seconds) override { m_Owner.maxPlayTime = seconds; }
    int32_t get_Cup1Time() const override { return m_Owner.cup1Time; }
    int32_t get_Cup2Time() const override { return m_Owner.cup2Time; }
    int32_t get_Cup3Time() const override { return m_Owner.cup3Time; }
    bool get_GameStarted() const override { return m_Owner.gameStarted; }
    LevelState get_currentState() const override { return m_Owner.currentState; }
    void SetState(LevelState state) override { LevelController::SetState(state); }
    void SetLastState() override { LevelController::SetLastState(); }

    Vector2 BallPosition() const override
    {
        Ref<Transform> ball = LevelController::get_ballTransform();
        return ball ? Vector2(ball->get_position()) : Vector2::get_zero();
    }
    void UpdateShootIndicatorPosition() override
    {
        if (Hud() != nullptr)
            Hud()->UpdateIndicatorPosition();
    }
    void ResetBall() override { m_Owner.ResetBall(); }
    void ShootByAnalogPad() override { m_Owner.ShootByAnalogPad(); }
    void PlayBallFX() override
    {
        if (m_Owner.ball)
            m_Owner.ball->BallFX();
    }
    void DragOnCurrentPlayer() override { m_Owner.DragOnPlayer(m_Owner.currentPlayerId); }

    Ref<BallBase> get_ball() const override { return m_Owner.ball; }
    int32_t GetCurrentPlayer() const override { return m_Owner.currentPlayerId; }
    int32_t GetLastPlayerID() const override { return m_Owner.get_lastPlayerId(); }
    void SetCurrentPlayer(int32_t id) override { m_Owner.SetCurrentPlayer(id); }
    void ClearCurrentPlayer() override { m_Owner.currentPlayerId = -1; }
    void DragOnPlayer(int32_t id) override { m_Owner.DragOnPlayer(id); }
    void RemovePlayerFromList(int32_t id) override { m_Owner.RemovePlayerFromList(id); }
    float get_LevelWidth() const override { return m_Owner.levelSize; }
    Ref<OrvexEngine::MonoBehaviour> get_keeper() const override { return m_Owner.keeper; }
    int32_t GetFirstPlayerID() const override { return m_Owner.firstPlayer; }
    Ref<PlayerController> get_lastPlayer() const override { return m_Owner.get_lastPlayer(); }
    std::vector<Ref<PlayerController>> GetAllPlayers() const override { return m_Owner._player; }
    int32_t GetKillCounter() const override { return m_Owner.killCounter; }
    int32_t GetRequiredKills() const override { return m_Owner.requiredKills; }
    bool GetGoalUnlocked() const override { return m_Owner.unlockedGoal; }
    void AddKill(const Ref<OrvexEngine::MonoBehaviour>& enemy) override { m_Owner.AddKill(enemy); }
    std::vector<Ref<OrvexEngine::MonoBehaviour>> get_referees() const override { return m_Owner.referees; }
    void RemoveRefereeFromList(const Ref<OrvexEngine::MonoBehaviour>& referee) override
    {
        m_Owner.RemoveRefereeFromList(referee);
    }
    int32_t GetEnemyCount() const override { return int32_t(m_Owner.enemies.size()); }
    int32_t AddEnemyHeadTransform() override { return ++LevelController::enemyHeadTransforms; }
    void AddCoin() override { m_Owner.AddCoin(); }
    int32_t GetCoinsCurrentLevel() const override { return m_Owner.coinsInCurrentLevel; }
    void SetCoinsCurrentLevel(int32_t coins) override { m_Owner.coinsInCurrentLevel = coins; }
    bool get_newChapterUnlocked() const override { return m_Owner.newChapterUnlocked; }
    Ref<OrvexEngine::Camera> get_GUICamera() const override { return m_Owner.GUICamera; }

    void Install()
    {
        LevelControllerLink::current = this;
        LevelAimLink::current = this;
        LevelPlayLink::current = this;
    }
    void Uninstall()
    {
        if (LevelControllerLink::current == this)
            LevelControllerLink::current = nullptr;
        if (LevelAimLink::current == this)
            LevelAimLink::current = nullptr;
        if (LevelPlayLink::current == this)
            LevelPlayLink::current = nullptr;
    }

private:
    LevelController& m_Owner;
};

float TiltNudge(float accelerationX, const Vector3& userAcceleration)
{
    return Mathf::Clamp(accelerationX * (std::fabs(userAcceleration.x) + std::fabs(userAcceleration.y)), -0.25f, 0.25f);
}

Ref<LevelController> LevelController::instance;
int32_t LevelController::enemyHeadTransforms = 0;

LevelController::LevelController() : m_Links(std::make_unique<Links>(*this)) {}

LevelController::~LevelController() { m_Links->Uninstall(); }

// ---- class-wide ----

LevelState LevelController::get_CurrentState() { return instance ? instance->currentState : LevelState::INTRO; }

void LevelController::set_CurrentState(LevelState state)
{
    if (instance)
        instance->currentState = state;
}

LevelState LevelController::get_LastState() { return instance ? instance->lastState : LevelState::INTRO; }

bool LevelController::CompareCurrentState(LevelState state) { return get_CurrentState() == state; }

bool LevelController::get_gametimeIsOver()
{
    const LevelState state = get_CurrentState();
    return state == LevelState::GAMEOVER || state == LevelState::GOAL;
}

Ref<Transform> LevelController::get_ballTransform()
{
    if (!instance)
        return nullptr;
    if (!instance->g_ballTransform && instance->ball)
        instance->g_ballTransform = instance->ball->get_transform();
    return instance->g_ballTransform;
}

void LevelController::SetState(LevelState state)
{
    if (!instance)
        return;
    LevelController& level = *instance;
    if (level.currentState == LevelState::GOAL)
        return;
    if (state == LevelState::PAUSE)
        SoccerUtilities::StopTime();
    else if (level.currentState == LevelState::PAUSE)
        SoccerUtilities::ResumeTime();
    if (level.currentState == LevelState::INTRO && state == LevelState::BUYBALL && level.vsPopup && Hud() != nullptr)
        Hud()->SkipVersusPopup();
    if (state != level.currentState)
        level.lastState = level.currentState;
    level.currentState = state;
    level.EnterState(state);
}

void LevelController::SetLastState()
{
    if (instance)
        SetState(instance->lastState);
}

void LevelController::PauseGame()
{
    const int32_t state = int32_t(get_CurrentState());
    if (state >= int32_t(LevelState::IDLE) && state <= int32_t(LevelState::BALLMOVING) && MenusLink::current != nullptr)
        MenusLink::current->SetMenuState(IngameMenuState::PAUSE);
}

// ---- engine callbacks ----

void LevelController::Awake()
{
    instance = this;
    m_Links->Install();
    std::copy(std::begin(kUnlockBarriers), std::end(kUnlockBarriers), unlockBarrier);
    Ref<GameController> game = GameController::instance;
    if (game)
    {
        const std::string scene(OrvexEngine::Application::get_loadedLevelName().View());
        if (game->get_currentChapter() == 0)
            game->set_currentChapter(ScenePart(scene, 1));
        if (game->get_currentLevel() == 0)
            game->set_currentLevel(ScenePart(scene, 3));
        const int32_t chapter = game->get_currentChapter();
        const int32_t level = game->get_currentLevel();
        maxPlayTime = CupTimeScript::GetMaxPlayTime(chapter, level);
        cup1Time = CupTimeScript::GetCup1Time(chapter, level);
        cup2Time = CupTimeScript::GetCup2Time(chapter, level);
        cup3Time = CupTimeScript::GetCup3Time(chapter, level);
    }
    rightLevelBorder = GameObject::Find("RightLevelBorder");
    leftLevelBorder = GameObject::Find("LeftLevelBorder");
    TopLevelBorder = GameObject::Find("TopLevelBorder");
    bottomLevelBorder = GameObject::Find("BottomLevelBorder");
    HUDScoreInst = GameObject::Find("PanelHUDScore");
    if (rightLevelBorder && leftLevelBorder)
    {
        Ref<Transform> right = rightLevelBorder->get_transform();
        const float x = leftLevelBorder->get_transform()->get_position().x + levelSize;
        right->set_position(Vector3(x, right->get_position().y, 0.0f));
    }
    if (TopLevelBorder && bottomLevelBorder)
    {
        Ref<Transform> top = TopLevelBorder->get_transform();
        const float y = bottomLevelBorder->get_transform()->get_position().y + levelHeight;
        top->set_position(Vector3(top->get_position().x, y, 0.0f));
    }
    requiredKills = 0;
    enemyHeadTransforms = 0;
    if (InterstitialLink::current != nullptr)
        InterstitialLink::current->AllowInterstitialInNextLoadingScreen();
}

void LevelController::Start()
{
    GameController::set_currentGameState(GameState::INGAME);
    if (Ref<GameObject> guiCamera = GameObject::Find("NGUICamera"))
        GUICamera = guiCamera->GetComponent<OrvexEngine::Camera>();
    if (Ref<GameObject> ballObject = GameObject::FindWithTag("Ball"))
        ball = ballObject->GetComponent<BallBase>();
    vsPopup = GameObject::Find("VSPopup");
    OpponentsLink* opponents = OpponentsLink::current;
    keeper = opponents != nullptr ? opponents->FindKeeper() : nullptr;
    const ScriptArray<Ref<PlayerController>> found = OrvexEngine::Object::FindObjectsOfType<PlayerController>();
    _player.clear();
    for (int32_t i = 0; i < found.Length(); ++i)
        _player.push_back(found.Get(i));
    playersAlive = _player;
    if (opponents != nullptr)
    {
        mascots = opponents->FindMascots();
        referees = opponents->FindReferees();
        enemies.clear();
        for (const Ref<OrvexEngine::MonoBehaviour>& enemy : opponents->FindEnemies())
        {
            const EnemyType type = opponents->TypeOf(enemy);
            if (type != EnemyType::KEEPER && type != EnemyType::REFEREE && type != EnemyType::MASCOT)
                enemies.push_back(enemy);
        }
    }
    for (size_t i = 0; i < _player.size(); ++i)
        _player[i]->SetPlayerId(int32_t(i));
    if (keeper && Hud() != nullptr)
        Hud()->SetBarTarget(RadialBarKind::KEEPER, keeper->get_transform());
    if (Ref<GameController> game = GameController::instance)
    {
        for (int32_t i = 0; i < kChapterBarriers; ++i)
            unlockedChapter[i] = game->CheckChapterUnlockStatus(i + 1);
    }
    InputController::ResetGamePadPosition();
    ChooseTeams();
    ChooseJerseys();
    SoccerUtilities::AnalyticsLogJerseyUsedEvent(GameController::myTeamOutfit);
    if (Ref<CustomizationController> kits = OrvexEngine::Object::FindObjectOfType<CustomizationController>())
        kits->ApplyAppeareanceToAllPlayers(TeamID(currentPlayerTeam), TeamID(currentEnemyTeam), false);
    if (Hud() != nullptr)
        Hud()->RefreshTeams(currentPlayerTeam, currentEnemyTeam);
    UpdateReceivers(false);
    if (EffectsLink* effects = EffectsLink::current)
    {
        effects->GenerateClouds();
        effects->FadeOut(0.0001f);
        effects->SetFadeValue(1.0f);
    }
    if (opponents != nullptr)
        opponents->ResetKilledOneShot();
    // After every opponent's Awake and before their Starts announce themselves.
    Enemy::add_OnCreate(EnemyStateAction::Of<&LevelController::RegisterPlayer>(this));
    Invoke("FadeIn", 0.5f);
    SetState(LevelState::INTRO);
}

void LevelController::FadeIn()
{
    if (EffectsLink::current != nullptr)
        EffectsLink::current->FadeIn(0.3f);
}

void LevelController::ChooseTeams()
{
    Ref<GameController> game = GameController::instance;
    if (!game)
        return;
    currentPlayerTeam = game->get_currentTeam();
    if (currentPlayerTeam == 0)
        currentPlayerTeam = OrvexEngine::Random::Range(1, kTeamCount + 1);
    currentEnemyTeam = LevelControllerLink::shuffleOpponentTeam ? OrvexEngine::Random::Range(1, kTeamCount + 1)
                                                                : game->get_EnemyTeamID();
    // An opponent equal to the player's team is drawn again among the others, so the choice ends.
    if (currentEnemyTeam == currentPlayerTeam)
    {
        currentEnemyTeam = OrvexEngine::Random::Range(1, kTeamCount);
        if (currentEnemyTeam >= currentPlayerTeam)
            ++currentEnemyTeam;
    }
    if (LevelControllerLink::shuffleOpponentTeam || currentEnemyTeam != game->get_EnemyTeamID())
        game->set_EnemyTeamID(currentEnemyTeam);
}

void LevelController::ChooseJerseys()
{
    Ref<CustomizationController> kits = OrvexEngine::Object::FindObjectOfType<CustomizationController>();
    if (!kits)
        return;
    const int32_t player = currentPlayerTeam - 1;
    const int32_t enemy = currentEnemyTeam - 1;
    if (GameController::myTeamOutfit == Outfit::SECOND)
    {
        useSecondJersey = kits->GetTrikot(enemy, player);
        GameController::enemyTeamOutfit = useSecondJersey ? Outfit::DEFAULT : Outfit::SECOND;
    }
    else if (GameController::myTeamOutfit == Outfit::DEFAULT)
    {
        useSecondJersey = kits->GetTrikot(player, enemy);
        GameController::enemyTeamOutfit = useSecondJersey ? Outfit::SECOND : Outfit::DEFAULT;
    }
}

void LevelController::Update()
{
    if (OrvexEngine::Input::GetKeyDown(OrvexEngine::KeyCode::A) && EffectsLink::current != nullptr)
    {
        Ref<GameController> game = GameController::instance;
        EffectsLink::current->Mute(!(game && game->soundEnabled), 0);
        EffectsLink::current->Mute(!(game && game->musicEnabled), 1);
    }
    if (OrvexEngine::Input::GetKeyDown(OrvexEngine::KeyCode::B) && EffectsLink::current != nullptr)
        EffectsLink::current->MuteAll(true);
    StateUpdate();
    if (Hud() != nullptr)
    {
        // No opponent needed: the goal is open, the bar full.
        const float percent = requiredKills == 0 ? 100.0f : float(killCounter) / float(requiredKills) * 100.0f;
        Hud()->SetPercentage(RadialBarKind::PLAYER, percent);
        if (currentState != LevelState::PAUSE)
            Hud()->RefreshTime();
    }
}

void LevelController::OnApplicationPause(bool pause)
{
    if (!pause)
        PauseGame();
}

void LevelController::OnDestroy()
{
    Enemy::remove_OnCreate(EnemyStateAction::Of<&LevelController::RegisterPlayer>(this));
    AchievementsController::SaveAchievementsToSaveGame();
    m_Links->Uninstall();
    if (instance.Get() == this)
        instance = nullptr;
}

// ---- the state machine ----

void LevelController::ShowIndicator(bool visible)
{
    if (Hud() != nullptr)
        Hud()->set_IndicatorVisible(visible);
}

void LevelController::ShowPlayerBar(bool visible)
{
    if (Hud() != nullptr)
        Hud()->ShowBar(RadialBarKind::PLAYER, visible);
}

void LevelController::EnterState(LevelState state)
{
    if (state == LevelState::GOAL)
    {
        scoredGoal = true;
        ShowIndicator(false);
        const int32_t last = get_lastPlayerId();
        if (last >= 0 && last < int32_t(_player.size()) && _player[last])
        {
            if (Ref<PlayerAnimation> animation = _player[last]->GetAnimation())
                animation->AbortAnimation();
        }
        for (const Ref<PlayerController>& player : playersAlive)
        {
            if (player && player->GetAnimation())
                player->GetAnimation()->Celebrate();
        }
        if (OpponentsLink::current != nullptr)
        {
            for (const Ref<OrvexEngine::MonoBehaviour>& mascot : mascots)
            {
                if (mascot)
                    OpponentsLink::current->MascotCelebrate(mascot);
            }
        }
        UpdateReceivers(true);
    }
    else if (state == LevelState::GAMEOVER)
    {
        for (const Ref<PlayerController>& player : playersAlive)
        {
            if (player && player->GetAnimation())
                player->GetAnimation()->Depression();
        }
        ShowIndicator(false);
        ShowPlayerBar(false);
        UpdateReceivers(true);
    }
}

void LevelController::StateUpdate()
{
    switch (currentState)
    {
        case LevelState::IDLE: UpdateIdle(); break;
        case LevelState::WAITFORDRAG: UpdateWaitForDrag(); break;
        case LevelState::DRAG: UpdateDrag(); break;
        case LevelState::WAITFORPLAYER: UpdateWaitForPlayer(); break;
        case LevelState::SHOOT: UpdateShoot(); break;
        case LevelState::BALLMOVING: UpdateBallMoving(); break;
        case LevelState::GOAL: UpdateResult(); break;
        case LevelState::PAUSE: ShowIndicator(false); break;
        default: break;
    }
}

void LevelController::UpdateIdle()
{
    ShowIndicator(false);
    Ref<PlayerController> player = get_currentPlayer();
    // Nobody in play to aim with: the aim cannot start.
    if (!player)
        return;
    const bool goOn = (dragOnPlayer && !player->CheckFalling()) || InputController::get_useGamepad() ||
                      InputController::CompareControlState(ControlState::MOUSE_RELATIVE);
    if (!goOn || shootingBlocked)
        return;
    dragOnPlayer = false;
    UpdateReceivers(false);
    ShowPlayerBar(true);
    SetState(LevelState::WAITFORDRAG);
}

void LevelController::UpdateWaitForDrag()
{
    Ref<PlayerController> player = get_currentPlayer();
    if (!player)
    {
        SetState(LevelState::IDLE);
        return;
    }
    if (player->CheckFalling())
        return;
    ShowIndicator(true);
    if (Ref<PlayerAnimation> animation = player->GetAnimation())
        animation->StartMoving();
    UpdateReceivers(false);
    SetState(LevelState::DRAG);
}

void LevelController::UpdateDrag()
{
    Ref<PlayerController> player = get_currentPlayer();
    if (!player)
    {
        ShowIndicator(false);
        SetState(LevelState::IDLE);
        return;
    }
    if (player->CheckFalling())
    {
        ShowIndicator(false);
        SetState(LevelState::WAITFORDRAG);
        return;
    }
    if (shootingBlocked)
        return;
    ShowIndicator(true);
    const bool direct = InputController::CompareControlState(ControlState::DIRECT);
    const bool mouseRelative = InputController::CompareControlState(ControlState::MOUSE_RELATIVE);
    const bool gamepad = InputController::get_useGamepad();
    const bool released = shootByAnalogPad || InputController::get_GamepadShootButton() ||
                          (InputController::TouchUp(0) && direct && !gamepad) ||
                          (mouseRelative && InputController::TouchDown(0) && !InputController::get_mouseOverlapsWithGuiButton());
    if (!released)
        return;
    shootByAnalogPad = false;
    if (Hud() != nullptr && Hud()->GetIndicatorMoreThanOne())
    {
        if (ball)
            ball->SetParticleSystems(true);
        Vector3 target;
        if (direct && !gamepad)
        {
            const Vector2 world = SoccerUtilities::ScreenToWorldPoint2D(OrvexEngine::Camera::get_main(),
                                                                        InputController::TouchPosition(0));
            target = Vector3(world.x, world.y, 0.0f);
        }
        else
        {
            target = InputController::get_IngamePadPosition();
        }
        LastMousePos = target;
        if (Ref<PlayerAnimation> animation = player->GetAnimation())
            animation->StartShooting();
        if (!gamepad)
            Hud()->ResetScrollingTimer();
        if (ball && ball->get_ballType() == BallType::DECEPTION && !player->CheckFalling())
        {
            if (Ref<OrvexEngine::CircleCollider2D> circle = ball->GetComponent<OrvexEngine::CircleCollider2D>())
                circle->set_enabled(true);
        }
        SetState(LevelState::WAITFORPLAYER);
        ShowIndicator(false);
        ShowPlayerBar(false);
        return;
    }
    ShowIndicator(false);
    UpdateReceivers(false);
    dragOnPlayer = false;
    SetState(LevelState::IDLE);
}

void LevelController::UpdateWaitForPlayer()
{
    Ref<PlayerController> player = get_currentPlayer();
    if (!player)
    {
        SetState(LevelState::IDLE);
        return;
    }
    if (player->CheckFalling())
        SetState(LevelState::IDLE);
    Ref<PlayerAnimation> animation = player->GetAnimation();
    if (!animation)
        return;
    animation->startShoot();
    if (animation->animationDone)
        SetState(LevelState::SHOOT);
}

void LevelController::UpdateShoot()
{
    if (ball)
        ball->Shoot(LastMousePos);
    gameStarted = true;
    if (currentPlayerId == -1)
    {
        currentPlayerId = get_lastPlayerId();
        DebugQRT::LogError(ScriptString("There was an issue with detecting the current player. New current player: " +
                                        std::to_string(currentPlayerId)));
    }
    if (Ref<PlayerController> player = get_currentPlayer())
    {
        if (Ref<PlayerAnimation> animation = player->GetAnimation())
            animation->ResetAnimationDone();
        player->ResetAfterShot();
    }
    ShowPlayerBar(false);
    UpdateReceivers(false);
    if (InputController::get_useAnalogPad())
        InputController::ResetGamePadPosition();
    SetState(LevelState::BALLMOVING);
}

void LevelController::UpdateBallMoving()
{
    if (Hud() != nullptr)
        Hud()->SetPercentage(RadialBarKind::KEEPER, Hud()->GetPercentage(RadialBarKind::PLAYER));
    ShowIndicator(false);
    if (ball && OrvexEngine::SystemInfo::get_supportsGyroscope() && ball->isGrounded)
    {
        Ref<OrvexEngine::Rigidbody2D> body = ball->GetComponent<OrvexEngine::Rigidbody2D>();
        const Vector2 velocity = body ? body->get_velocity() : Vector2::get_zero();
        if (body && velocity.x > -1.0f && velocity.x < 1.0f)
        {
            Ref<OrvexEngine::Gyroscope> gyro = OrvexEngine::Input::get_gyro();
            gyro->set_enabled(true);
            const float nudge = TiltNudge(OrvexEngine::Input::get_acceleration().x, gyro->get_userAcceleration());
            body->set_velocity(Vector2(velocity.x + nudge, velocity.y));
        }
    }
    const bool resetByPlayer = InputController::get_GamepadBallResetButton() ||
                               (InputController::CompareControlState(ControlState::MOUSE_RELATIVE) &&
                                InputController::TouchDown(0) && !InputController::get_mouseOverlapsWithGuiButton());
    if (resetByPlayer)
    {
        if (ball)
            ball->BallFX();
        InputController::ResetGamePadPosition();
        ResetBall();
        dragOnPlayer = true;
    }
    ShowPlayerBar(false);
}

// ---- footballers, opponents, receivers ----

Ref<BallBase> LevelController::get_ball() const { return ball; }

Ref<PlayerController> LevelController::get_currentPlayer() const
{
    if (currentPlayerId < 0 || currentPlayerId >= int32_t(_player.size()))
        return nullptr;
    return _player[currentPlayerId];
}

int32_t LevelController::get_lastPlayerId() const
{
    return lastPlayerHierarchy.empty() ? -1 : lastPlayerHierarchy.back();
}

Ref<PlayerController> LevelController::get_lastPlayer() const
{
    const int32_t id = get_lastPlayerId();
    if (id >= 0 && id < int32_t(_player.size()) && _player[id])
        return _player[id];
    for (const Ref<PlayerController>& player : _player)
    {
        if (player)
            return player;
    }
    return nullptr;
}

void LevelController::SetShootAllowed(bool allowed)
{
    shootingBlocked = !allowed;
    Ref<HudAnalogPadRelative> pad = HudAnalogPadRelative::instance;
    if (!pad)
        pad = OrvexEngine::Object::FindObjectOfType<HudAnalogPadRelative>();
    if (pad)
        pad->ResetPad();
}

void LevelController::RegisterPlayer(bool requiredForGoal)
{
    if (requiredForGoal)
        ++requiredKills;
}

void LevelController::SetCurrentPlayer(int32_t id)
{
    if (id != -1)
    {
        if (firstPlayer == -2)
            firstPlayer = id;
        lastPlayerHierarchy.erase(std::remove(lastPlayerHierarchy.begin(), lastPlayerHierarchy.end(), id),
                                  lastPlayerHierarchy.end());
        lastPlayerHierarchy.push_back(id);
    }
    currentPlayerId = id;
    UpdateReceivers(false);
    ShowPlayerBar(true);
}

void LevelController::DragOnPlayer(int32_t playerID)
{
    if (playerID == currentPlayerId)
        dragOnPlayer = true;
}

void LevelController::AddKill(const Ref<OrvexEngine::MonoBehaviour>& enemy)
{
    OpponentsLink* opponents = OpponentsLink::current;
    if (opponents == nullptr || !enemy)
        return;
    const EnemyType type = opponents->TypeOf(enemy);
    float bonus = opponents->TimeBonus(type);
    if (type != EnemyType::MASCOT && ball && ball->get_ballType() == BallType::TIME)
        bonus *= 2.0f;
    if (LevelInformation::instance)
        LevelInformation::instance->AddToGameTime(bonus);
    auto found = std::find(enemies.begin(), enemies.end(), enemy);
    if (found != enemies.end())
        enemies.erase(found);
    else if (type != EnemyType::KEEPER && type != EnemyType::REFEREE)
        DebugQRT::LogError(ScriptString("An enemy was destroyed, which was not referenced in the enemy List."));
    if (type != EnemyType::KEEPER)
        ++killCounter;
    if (killCounter == requiredKills && ball)
        ball->SetBallBurning();
    if (killCounter >= requiredKills && !unlockedGoal)
    {
        unlockedGoal = true;
        if (keeper)
            opponents->KeeperUnlockGoal(keeper);
    }
}

void LevelController::RemovePlayerFromList(int32_t playerId)
{
    auto found = std::find_if(playersAlive.begin(), playersAlive.end(), [&](const Ref<PlayerController>& player) {
        return player && player->GetPlayerId() == playerId;
    });
    if (found == playersAlive.end())
        return;
    playersAlive.erase(found);
    if (playerId >= 0 && playerId < int32_t(_player.size()))
        _player[playerId] = nullptr;
}

void LevelController::RemoveRefereeFromList(const Ref<OrvexEngine::MonoBehaviour>& referee)
{
    auto found = std::find(referees.begin(), referees.end(), referee);
    if (found != referees.end())
        referees.erase(found);
}

void LevelController::UpdateReceivers(bool disableAll)
{
    Ref<PlayerController> current = get_currentPlayer();
    if (Hud() != nullptr && currentPlayerId != -1 && current)
        Hud()->SetBarTarget(RadialBarKind::PLAYER, current->get_transform());
    if (OpponentsLink::current != nullptr)
    {
        for (const Ref<OrvexEngine::MonoBehaviour>& enemy : enemies)
        {
            if (enemy)
                OpponentsLink::current->UpdateArrowStatus(enemy, disableAll);
        }
    }
    for (const Ref<PlayerController>& player : playersAlive)
    {
        if (player)
            player->UpdateArrowStatus(player->playerId == currentPlayerId ? true : disableAll);
    }
}

void LevelController::ResetBall()
{
    DebugQRT::Log(ScriptValue(ScriptString("BallReset")));
    if (!ball)
        return;
    int32_t receiverId = firstPlayer;
    for (auto it = lastPlayerHierarchy.rbegin(); it != lastPlayerHierarchy.rend(); ++it)
    {
        if (*it >= 0 && *it < int32_t(_player.size()) && _player[*it])
        {
            receiverId = *it;
            break;
        }
    }
    Ref<PlayerController> receiver =
        receiverId >= 0 && receiverId < int32_t(_player.size()) ? _player[receiverId] : nullptr;
    if (!receiver)
    {
        DebugQRT::LogError(ScriptString("BallReset: no footballer in play has had the ball."));
        return;
    }
    ball->wasSpiked = false;
    ball->SetParticleSystems(false);
    ShowIndicator(false);
    Ref<OrvexEngine::Rigidbody2D> body = ball->GetComponent<OrvexEngine::Rigidbody2D>();
    if (body)
        body->set_velocity(Vector2::get_zero());
    Ref<Transform> ballTransform = ball->get_transform();
    const Vector3 p = receiver->get_transform()->get_position();
    const float side = Mathf::Sign(p.x - ballTransform->get_position().x);
    ballTransform->set_position(Vector3(side == 1.0f ? p.x - 0.1f : p.x + 0.1f, p.y, p.z));
    ball->BallFX();
    if (ball->ballSprite)
        ball->ballSprite->set_localPosition(Vector3::get_zero());
    ball->ResetSpikedBall();
    receiver->TakeBall(ball->get_gameObject());
    SetState(LevelState::IDLE);
}
} // namespace Game

using Game::LevelController;
ORVEX_SCRIPT_CLASS(LevelController, kGameImageName, "", "LevelController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnApplicationPause);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(FadeIn);
    ORVEX_METHOD(get_CurrentState);
    ORVEX_METHOD(set_CurrentState);
    ORVEX_METHOD(get_LastState);
    ORVEX_METHOD(CompareCurrentState);
    ORVEX_METHOD(get_gametimeIsOver);
    ORVEX_METHOD(get_ballTransform);
    ORVEX_METHOD(SetState);
    ORVEX_METHOD(SetLastState);
    ORVEX_METHOD(PauseGame);
    ORVEX_METHOD(get_ScoredGoal);
    ORVEX_METHOD(get_GameStarted);
    ORVEX_METHOD(get_LevelWidth);
    ORVEX_METHOD(get_LevelHeight);
    ORVEX_METHOD(get_MaxPlayTime);
    ORVEX_METHOD(get_ball);
    ORVEX_METHOD(get_currentPlayer);
    ORVEX_METHOD(get_lastPlayer);
    ORVEX_METHOD(get_lastPlayerId);
    ORVEX_METHOD(GetPlayerNumber);
    ORVEX_METHOD(GetCurrentPlayer);
    ORVEX_METHOD(GetFirstPlayerID);
    ORVEX_METHOD(GetLastPlayerID);
    ORVEX_METHOD(GetRequiredKills);
    ORVEX_METHOD(GetKillCounter);
    ORVEX_METHOD(GetGoalUnlocked);
    ORVEX_METHOD(GetCoinsCurrentLevel);
    ORVEX_METHOD(SetCoinsCurrentLevel);
    ORVEX_METHOD(ShootByAnalogPad);
    ORVEX_METHOD(SetShootAllowed);
    ORVEX_METHOD(RegisterPlayer);
    ORVEX_METHOD(SetCurrentPlayer);
    ORVEX_METHOD(DragOnPlayer);
    ORVEX_METHOD(AddKill);
    ORVEX_METHOD(RemovePlayerFromList);
    ORVEX_METHOD(RemoveRefereeFromList);
    ORVEX_METHOD(AddCoin);
    ORVEX_METHOD(UpdateReceivers);
    ORVEX_METHOD(ResetBall);
    ORVEX_METHOD(loadLeaderboardPlayerScore);
    ORVEX_FIELD(requiredKills);
    ORVEX_FIELD(levelSize);
    ORVEX_FIELD(levelHeight);
    ORVEX_FIELD(currentEnemyTeam);
    ORVEX_FIELD(currentPlayerTeam);
    ORVEX_FIELD(lastOpponentTeam);
    ORVEX_FIELD(canResetBall);
    ORVEX_FIELD(gameEndTimer);
}
