#pragma once
// What the input layer uses of the level's actors and of the menus, through links the input
// tests fill with doubles: the level's ball and shoot indicator, and the menus' button gate
// and popup; the level's opponents, the off-screen opponent arrow and the HUD panel for the
// cameras. None set means the neighbour is not there, and the input layer skips it.
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class MonoBehaviour;
}

namespace Game
{
// The level controller's ball and shoot indicator.
class LevelAimLink
{
public:
    virtual ~LevelAimLink() = default;
    virtual OrvexEngine::Vector2 BallPosition() const = 0;
    virtual void UpdateShootIndicatorPosition() = 0;
    // Puts the moving ball back for a new aim.
    virtual void ResetBall() = 0;
    // This shot is aimed with the on-screen pad.
    virtual void ShootByAnalogPad() = 0;
    // The ball's effect, as when it is put back under a new drag.
    virtual void PlayBallFX() = 0;
    // The player drags on the current footballer.
    virtual void DragOnCurrentPlayer() = 0;
    static LevelAimLink* current;
};

// The menus: the buttons' gate and the current menu controller's popups.
class MenuControlsLink
{
public:
    virtual ~MenuControlsLink() = default;
    virtual bool get_buttonsAllowed() const = 0;
    virtual bool HasCurrentMenuController() const = 0;
    virtual void ShowGamepadInfoPopup() = 0;
    static MenuControlsLink* current;
};

// The level controller as the cameras see it beyond its state: its opponents, in its own
// order (entries may be gone), and its shot gate, closed while a flight shows an actor.
class LevelCameraTargetsLink
{
public:
    virtual ~LevelCameraTargetsLink() = default;
    virtual std::vector<Ref<OrvexEngine::MonoBehaviour>> get_enemies() const = 0;
    virtual void SetShootAllowed(bool allowed) = 0;
    static LevelCameraTargetsLink* current;
};

// The arrow at the screen edge that points at an opponent out of the view.
class EnemyOutIndicatorLink
{
public:
    virtual ~EnemyOutIndicatorLink() = default;
    virtual void Enable(const OrvexEngine::Vector3& position) = 0;
    virtual void Disable() = 0;
    static EnemyOutIndicatorLink* current;
};

// The in-level HUD panel, hidden while the goal flight shows the goal.
class HudPanelLink
{
public:
    virtual ~HudPanelLink() = default;
    virtual void SetVisible(bool visible, bool includeCoinDisplay) = 0;
    static HudPanelLink* current;
};
} // namespace Game
