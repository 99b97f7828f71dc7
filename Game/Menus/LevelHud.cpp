#include "Game/Menus/LevelHud.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/GoalCamera.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/RefereeCamera.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/HUDScore.h"
#include "Game/Menus/LevelMarkers.h"
#include "Game/Menus/RadialBar.h"
#include "Game/Menus/ShootIndicator.h"
#include "Game/Menus/VSPopup.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
template <class T> Ref<T> Cached(Ref<T>& cache)
{
    if (!cache)
        cache = OrvexEngine::Object::FindObjectOfType<T>();
    return cache;
}

Ref<RadialBar> Named(Ref<RadialBar>& cache, const char* name)
{
    if (!cache)
        if (Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(name))
            cache = holder->GetComponent<RadialBar>();
    return cache;
}

template <class T> Ref<T> CameraBehaviour()
{
    const Ref<CameraController>& cameras = CameraController::instance;
    return cameras ? cameras->GetCameraBehaviour<T>() : Ref<T>();
}

class LevelHudBinding final : public LevelHudLink
{
public:
    bool get_IndicatorVisible() const override
    {
        Ref<ShootIndicator> shown = Cached(indicator);
        return shown && shown->get_IsVisible();
    }
    void set_IndicatorVisible(bool visible) override
    {
        if (Ref<ShootIndicator> shown = Cached(indicator))
            shown->set_IsVisible(visible);
    }
    bool GetIndicatorMoreThanOne() const override
    {
        Ref<ShootIndicator> shown = Cached(indicator);
        return shown && shown->GetIndicatorMoreThanOne();
    }
    void UpdateIndicatorPosition() override
    {
        if (Ref<ShootIndicator> shown = Cached(indicator))
            shown->UpdateShootIndicatorPosition();
    }
    float GetIndicatorStrength() const override
    {
        Ref<ShootIndicator> shown = Cached(indicator);
        return shown ? shown->GetIndicatorStrength() : 0.0f;
    }
    void SetPercentage(RadialBarKind kind, float percent) override
    {
        if (Ref<RadialBar> shown = Bar(kind))
            shown->SetPercentage(percent);
    }
    float GetPercentage(RadialBarKind kind) const override
    {
        Ref<RadialBar> shown = Bar(kind);
        return shown ? shown->GetPercentage() : 0.0f;
    }
    void ShowBar(RadialBarKind kind, bool show) override
    {
        if (Ref<RadialBar> shown = Bar(kind))
            show ? shown->Show() : shown->Hide();
    }
    void SetBarTarget(RadialBarKind kind, const Ref<OrvexEngine::Transform>& target) override
    {
        if (Ref<RadialBar> shown = Bar(kind))
            shown->target = target;
    }
    void RefreshTeams(int32_t team1, int32_t team2) override
    {
        if (Ref<HUDScore> shown = Cached(score))
            shown->RefreshTeams(team1, team2);
    }
    void RefreshTime() override
    {
        if (Ref<HUDScore> shown = Cached(score))
            shown->RefreshTime();
    }
    // The level left its intro: its versus popup shows the ball choice.
    void SkipVersusPopup() override
    {
        if (Ref<VSPopup> popup = OrvexEngine::Object::FindObjectOfType<VSPopup>())
            popup->Skip();
    }
    // The figure's own arrow, the first among its children.
    void ShowArrow(const Ref<OrvexEngine::GameObject>& owner, bool show) override
    {
        if (owner)
            if (Ref<ArrowIndicator> arrow = owner->GetComponentInChildren<ArrowIndicator>())
                arrow->set_show(show);
    }

    void StartGoalCamera() override
    {
        if (Ref<GoalCamera> camera = CameraBehaviour<GoalCamera>())
            camera->StartGoalCamera();
    }
    void SwitchCameraType(int32_t type) override
    {
        if (const Ref<CameraController>& cameras = CameraController::instance)
            cameras->SwitchCameraType(CameraType(type));
    }
    void CancelRefereeCamera() override
    {
        if (Ref<RefereeCamera> camera = CameraBehaviour<RefereeCamera>())
            camera->CancelCameraMovement();
    }
    void BlockScrolling() override
    {
        if (Ref<NormalCamera> camera = CameraBehaviour<NormalCamera>())
            camera->DisableScrolling();
    }
    void EndTouchScrolling() override
    {
        if (Ref<NormalCamera> camera = CameraBehaviour<NormalCamera>())
            camera->EnableScrolling();
    }
    void ResetScrollingTimer() override
    {
        if (Ref<NormalCamera> camera = CameraBehaviour<NormalCamera>())
            camera->ResetScrollingTimer();
    }
    void ResumeScrolling() override
    {
        if (Ref<NormalCamera> camera = CameraBehaviour<NormalCamera>())
            camera->EnableScrolling();
    }

private:
    Ref<RadialBar> Bar(RadialBarKind kind) const
    {
        return kind == RadialBarKind::PLAYER ? Named(playerBar, "Radial Bar") : Named(keeperBar, "Radial Bar Keeper");
    }

    mutable Ref<ShootIndicator> indicator;
    mutable Ref<HUDScore> score;
    mutable Ref<RadialBar> playerBar;
    mutable Ref<RadialBar> keeperBar;
};

class HudPanelBinding final : public HudPanelLink
{
public:
    void SetVisible(bool visible, bool includeCoinDisplay) override
    {
        if (HUDPanel::Instance)
            HUDPanel::SetVisible(visible, includeCoinDisplay);
    }
};
} // namespace

LevelHudLink& LevelHud()
{
    static LevelHudBinding binding;
    return binding;
}

HudPanelLink& HudPanelOfLevel()
{
    static HudPanelBinding binding;
    return binding;
}
} // namespace Game
