#include "Tools/LevelBot/GameProbe.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/Goal.h"
#include "Game/Gameplay/Keeper.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Input/GUICamera.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/BallSelection.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/IngameButtons.h"
#include "Game/Menus/ScreenButtons.h"
#include "Game/Menus/ShootIndicator.h"
#include "Runtime/Player/PlayerStartup.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/MouseEventCameras.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"
#include "Services/Managed/Game/PopupShopTeaser.h"

namespace GameProbe
{
namespace
{
using Game::LevelController;
using Game::LevelState;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

float ScreenWidth()
{
    return float(OrvexEngine::Screen::get_width());
}

float ScreenHeight()
{
    return float(OrvexEngine::Screen::get_height());
}

// Screen pixels (origin bottom left) as points of the bot's view.
ViewPoint ToView(const Vector3& screen)
{
    ViewPoint point;
    point.x = screen.x * kBotViewWidth / ScreenWidth();
    point.y = (ScreenHeight() - screen.y) * kBotViewHeight / ScreenHeight();
    return point;
}

// Where a touch at the view point is on the screen, as the mouse the touch stands for.
Vector3 ToScreen(const ViewPoint& point)
{
    return Vector3(point.x * ScreenWidth() / kBotViewWidth, ScreenHeight() - point.y * ScreenHeight() / kBotViewHeight,
                   0.0f);
}

// The object the mouse events would send a press at the screen point to: the last camera
// in render order that hits a 2D collider there, as the events go.
Ref<OrvexEngine::GameObject> PressedAt(const Vector3& mouse)
{
    OrvexEngine::MouseEventCameras* cameras = OrvexEngine::GetMouseEventCameras();
    if (cameras == nullptr)
        return nullptr;
    const int32_t count = cameras->get_allCamerasCount();
    ScriptArray<Ref<OrvexEngine::Behaviour>> list = ScriptArray<Ref<OrvexEngine::Behaviour>>::New(count);
    cameras->GetAllCameras(list);
    Ref<OrvexEngine::GameObject> hit;
    for (int32_t c = 0; c < list.Length(); ++c)
    {
        const Ref<OrvexEngine::Behaviour> camera = list.Get(c);
        if (!camera || cameras->HasTargetTexture(*camera) || !cameras->get_pixelRect(*camera).Contains(mouse))
            continue;
        const int32_t eventMask = cameras->get_eventMask(*camera);
        if (eventMask == 0)
            continue;
        const OrvexEngine::Ray ray = cameras->ScreenPointToRay(*camera, mouse);
        const float z = ray.m_Direction.z;
        const float distance =
            OrvexEngine::Mathf::Approximately(0.0f, z)
                ? std::numeric_limits<float>::infinity()
                : std::fabs((cameras->get_farClipPlane(*camera) - cameras->get_nearClipPlane(*camera)) / z);
        const int32_t clear = cameras->get_clearFlags(*camera);
        const bool clearsColour =
            clear == OrvexEngine::kMouseEventCameraClearSkybox || clear == OrvexEngine::kMouseEventCameraClearSolidColor;
        Ref<OrvexEngine::GameObject> found =
            cameras->RaycastTry2D(*camera, ray, distance, cameras->get_cullingMask(*camera) & eventMask);
        if (found)
            hit = found;
        else if (clearsColour)
            hit = nullptr;
    }
    return hit;
}

// The camera drawing the object's layer last, which is the one its picture is seen through.
Ref<OrvexEngine::Camera> CameraFor(const Ref<OrvexEngine::GameObject>& object)
{
    const int32_t count = OrvexEngine::Camera::get_allCamerasCount();
    ScriptArray<Ref<OrvexEngine::Camera>> list = ScriptArray<Ref<OrvexEngine::Camera>>::New(count);
    OrvexEngine::Camera::GetAllCameras(list);
    const int32_t layer = object->get_layer();
    Ref<OrvexEngine::Camera> chosen;
    for (int32_t c = 0; c < list.Length(); ++c)
    {
        const Ref<OrvexEngine::Camera> camera = list.Get(c);
        if (camera && (camera->get_cullingMask() & (1 << layer)) != 0)
            chosen = camera;
    }
    return chosen;
}

ButtonTap TapOn(const Ref<Game::ButtonBase>& button)
{
    ButtonTap tap;
    if (!button || !button->get_gameObject()->get_activeInHierarchy() || !button->getEnabled())
        return tap;
    const Ref<OrvexEngine::Camera> camera = CameraFor(button->get_gameObject());
    if (!camera)
        return tap;
    tap.present = true;
    tap.at = ToView(camera->WorldToScreenPoint(button->get_transform()->get_position()));
    // Whole points, as the file will hold them.
    tap.at.x = std::round(tap.at.x);
    tap.at.y = std::round(tap.at.y);
    tap.ready = Game::ButtonBase::get_buttonsAllowed() &&
                PressedAt(ToScreen(tap.at)).Get() == button->get_gameObject().Get();
    return tap;
}

template <class T> Ref<T> FirstActive()
{
    const ScriptArray<Ref<T>> found = OrvexEngine::Object::FindObjectsOfType<T>();
    for (int32_t i = 0; !found.IsNull() && i < found.Length(); ++i)
    {
        const Ref<T> item = found.Get(i);
        if (item && item->get_gameObject()->get_activeInHierarchy())
            return item;
    }
    return nullptr;
}

Ref<Game::BallShopButton> FreeBall()
{
    const ScriptArray<Ref<Game::BallShopButton>> found = OrvexEngine::Object::FindObjectsOfType<Game::BallShopButton>();
    Ref<Game::BallShopButton> chosen;
    for (int32_t i = 0; !found.IsNull() && i < found.Length(); ++i)
    {
        const Ref<Game::BallShopButton> button = found.Get(i);
        if (!button || !button->get_gameObject()->get_activeInHierarchy() || button->ballPrice != 0)
            continue;
        // The plain ball first: it stays free, so later levels choose the same.
        if (button->myBallType == Game::BallType::NORMAL)
            return button;
        if (!chosen)
            chosen = button;
    }
    return chosen;
}

Ref<LevelController> Level()
{
    return LevelController::instance;
}

// The camera the pads turn touches into GUI points with.
Ref<OrvexEngine::Camera> GuiCamera()
{
    const Ref<Game::GUICamera> gui = OrvexEngine::Object::FindObjectOfType<Game::GUICamera>();
    if (!gui)
        return nullptr;
    return gui->myCamera ? gui->myCamera : gui->GetComponent<OrvexEngine::Camera>();
}
} // namespace

std::string SceneName()
{
    return GetLoadedLevelName();
}

bool InLevel()
{
    return bool(Level());
}

int LevelStateNumber()
{
    const Ref<LevelController> level = Level();
    return level ? int(level->currentState) : -1;
}

int MenuStateNumber()
{
    if (!InLevel() || Game::MenusLink::current == nullptr)
        return -1;
    return int(Game::MenusLink::current->get_currentIngameMenuState());
}

namespace
{
bool Scored(const LevelController& level)
{
    return level.currentState == LevelState::GOAL || level.scoredGoal;
}

// The keeper still guards the goal: kills are missing and no burning ball opened it.
bool Guarded(const LevelController& level)
{
    if (level.unlockedGoal)
        return false;
    const Ref<Game::Keeper> keeper(dynamic_cast<Game::Keeper*>(level.keeper.Get()));
    return keeper && !keeper->GetGoalUnlocked();
}

// The goal's guard as the frames before the goal left it (the goal knocks the keeper out at
// once, so it can't be asked afterwards).
struct GoalGuard
{
    bool guarded = false;
    bool scored = false;
    bool scoredGuarded = false;
};

GoalGuard& Guard()
{
    static GoalGuard guard;
    return guard;
}

// Keeps what the goal's guard was until the goal is scored.
void WatchGoal()
{
    const Ref<LevelController> level = Level();
    GoalGuard& guard = Guard();
    if (!level)
    {
        guard = GoalGuard();
        return;
    }
    // A new level is unscored at first, which starts its guard afresh.
    const bool scored = Scored(*level);
    if (scored && !guard.scored)
        guard.scoredGuarded = guard.guarded;
    guard.scored = scored;
    if (!scored)
        guard.guarded = Guarded(*level);
}
} // namespace

bool ScoredPastTheKeeper()
{
    WatchGoal();
    return Guard().scored && Guard().scoredGuarded;
}

bool LevelWon()
{
    // Asked before anything else, so that every ask keeps the guard.
    const bool past = ScoredPastTheKeeper();
    const Ref<LevelController> level = Level();
    return level && Scored(*level) && !past;
}

bool LevelLost()
{
    const bool past = ScoredPastTheKeeper();
    const Ref<LevelController> level = Level();
    if (!level)
        return false;
    if (level->currentState == LevelState::GAMEOVER || level->playersAlive.empty() || past)
        return true;
    const int menu = MenuStateNumber();
    if (menu == int(Game::IngameMenuState::LOST) || menu == int(Game::IngameMenuState::EXTRATIME))
        return true;
    const Ref<Game::LevelInformation> clock = Game::LevelInformation::instance;
    return level->gameStarted && clock && clock->gameTime <= 0.0f;
}

bool WaitsForDrag()
{
    const Ref<LevelController> level = Level();
    if (!level || level->currentState != LevelState::IDLE || level->shootingBlocked)
        return false;
    if (MenuStateNumber() != int(Game::IngameMenuState::NONE))
        return false;
    const Ref<Game::PlayerController> player = level->get_currentPlayer();
    if (!player || !player->getKeepingBall() || player->CheckFalling())
        return false;
    const Ref<Game::LevelInformation> clock = Game::LevelInformation::instance;
    if (!clock || clock->gameTime <= 0.0f)
        return false;
    const Ref<Game::HudAnalogPadRelative> pad = OrvexEngine::Object::FindObjectOfType<Game::HudAnalogPadRelative>();
    return pad && pad->myTransform && !pad->g_visible && pad->touchID == -1 && GuiCamera();
}

TrialOutcome Measure()
{
    TrialOutcome outcome;
    const Ref<LevelController> level = Level();
    if (!level)
        return outcome;
    outcome.kills = level->killCounter;
    outcome.required = level->requiredKills;
    outcome.goalOpen = level->unlockedGoal;
    if (const Ref<Game::LevelInformation> clock = Game::LevelInformation::instance)
    {
        outcome.timeLeft = clock->gameTime;
        outcome.cups = clock->GetCurrentCups();
        // Every opponent still in play knocked out now: the most time any plan could have.
        float bonus = 0.0f;
        if (Game::OpponentsLink* opponents = Game::OpponentsLink::current)
        {
            std::vector<Ref<OrvexEngine::MonoBehaviour>> standing = level->enemies;
            standing.insert(standing.end(), level->referees.begin(), level->referees.end());
            for (const Ref<OrvexEngine::MonoBehaviour>& enemy : standing)
                if (enemy)
                    bonus += std::max(0.0f, opponents->TimeBonus(opponents->TypeOf(enemy)));
        }
        if (level->ball && level->ball->get_ballType() == Game::BallType::TIME)
            bonus *= 2.0f;
        outcome.cupsWithin = Game::CupTimeScript::CupsFor(clock->gameTime + bonus, clock->cup1Time, clock->cup2Time,
                                                          clock->cup3Time);
    }
    Vector3 ball;
    if (level->ball)
        ball = level->ball->get_transform()->get_position();
    outcome.ballX = ball.x;
    outcome.ballY = ball.y;
    float nearest = std::numeric_limits<float>::max();
    if (!level->unlockedGoal)
    {
        for (const Ref<OrvexEngine::MonoBehaviour>& enemy : level->enemies)
            if (enemy)
                nearest = std::min(nearest, Vector3::Distance(ball, enemy->get_transform()->get_position()));
    }
    else if (const Ref<Game::Goal> goal = OrvexEngine::Object::FindObjectOfType<Game::Goal>())
        nearest = Vector3::Distance(ball, goal->get_transform()->get_position());
    outcome.distance = nearest == std::numeric_limits<float>::max() ? 0.0f : nearest;
    return outcome;
}

bool ReadPad(PadGeometry& geometry)
{
    const Ref<LevelController> level = Level();
    const Ref<Game::HudAnalogPadRelative> pad = OrvexEngine::Object::FindObjectOfType<Game::HudAnalogPadRelative>();
    const Ref<Game::ShootIndicator> indicator = OrvexEngine::Object::FindObjectOfType<Game::ShootIndicator>();
    const Ref<OrvexEngine::Camera> camera = GuiCamera();
    if (!level || !camera || !pad || !indicator)
        return false;
    const Vector2 rest = pad->get_defaultPosition();
    const ViewPoint at = ToView(camera->WorldToScreenPoint(Vector3(rest.x, rest.y, 0.0f)));
    const ViewPoint edge = ToView(camera->WorldToScreenPoint(Vector3(rest.x + pad->maxDistance, rest.y, 0.0f)));
    geometry.rest.x = std::round(at.x);
    geometry.rest.y = std::round(at.y);
    geometry.reach = std::fabs(edge.x - at.x);
    geometry.segments.clear();
    const Vector3 from = indicator->get_transform()->get_position();
    for (const Ref<OrvexEngine::GameObject>& segment : indicator->arrowInstances)
        if (segment)
            geometry.segments.push_back(Vector3::Distance(from, segment->get_transform()->get_position()));
    std::sort(geometry.segments.begin(), geometry.segments.end());
    geometry.reachWorld = Game::InputController::maxAnalogPositionDistance;
    return geometry.reach > 0.0f && !geometry.segments.empty();
}

ButtonTap FindButton(BotButton button)
{
    switch (button)
    {
    case BotButton::kFreeBall:
    {
        const Ref<Game::BallShopButton> ball = FreeBall();
        ButtonTap tap = TapOn(ball);
        const Ref<Game::BallSelection> row = OrvexEngine::Object::FindObjectOfType<Game::BallSelection>();
        tap.chosen = ball && row && row->get_currentSelectedButton().Get() == ball.Get();
        return tap;
    }
    case BotButton::kClosePopup:
        return TapOn(FirstActive<Game::ButtonClosePopup2>());
    case BotButton::kNextLevel:
        return TapOn(FirstActive<Game::ButtonFinishPlay>());
    case BotButton::kTeaserNo:
        return TapOn(FirstActive<Game::PopupShopButtonNo>());
    }
    return ButtonTap();
}

std::string LevelName()
{
    const Ref<Game::GameController> game = Game::GameController::instance;
    if (!InLevel() || !game)
        return std::string();
    return std::to_string(game->get_currentChapter()) + "-" + std::to_string(game->get_currentLevel());
}

bool FinishShown()
{
    return MenuStateNumber() == int(Game::IngameMenuState::FINISH);
}
} // namespace GameProbe
