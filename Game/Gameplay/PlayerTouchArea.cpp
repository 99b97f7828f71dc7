#include "Game/Gameplay/PlayerTouchArea.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace Game
{
namespace
{
bool IsCurrentPlayer(int32_t id)
{
    return LevelPlayLink::current != nullptr && LevelPlayLink::current->GetCurrentPlayer() == id;
}
} // namespace

void PlayerTouchArea::Start()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    attachedPlayer = parent ? parent->GetComponent<PlayerController>() : nullptr;
    if (attachedPlayer)
        PlayerId = attachedPlayer->GetPlayerId();
}

void PlayerTouchArea::Update()
{
    if (!InputController::CompareControlState(ControlState::DIRECT))
        return;
    if (OrvexEngine::Input::GetMouseButtonDown(0))
    {
        Ref<OrvexEngine::Camera> camera = OrvexEngine::Camera::get_main();
        if (!camera)
            return;
        ScriptArray<OrvexEngine::RaycastHit2D> hits = ScriptArray<OrvexEngine::RaycastHit2D>::New(kMaxHits);
        const int32_t count = OrvexEngine::Physics2D::GetRayIntersectionNonAlloc(
            camera->ScreenPointToRay(OrvexEngine::Input::get_mousePosition()), hits);
        Ref<OrvexEngine::Transform> own = get_transform();
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<OrvexEngine::Collider2D> collider = hits.Get(i).get_collider();
            if (collider && collider->get_transform() == own)
                InitDrag();
        }
    }
    else if (dragging && OrvexEngine::Input::GetMouseButtonUp(0))
    {
        ExitDrag();
    }
}

void PlayerTouchArea::InitDrag()
{
    if (LevelControllerLink::current != nullptr &&
        LevelControllerLink::current->get_currentState() == LevelState::TUTORIAL)
        return;
    // The id was copied at start; the level renumbers footballers in its own start.
    if (attachedPlayer)
        PlayerId = attachedPlayer->GetPlayerId();
    if (IsCurrentPlayer(PlayerId) && LevelHudLink::current != nullptr)
        LevelHudLink::current->BlockScrolling();
    if (IsCurrentPlayer(PlayerId) && attachedPlayer && !attachedPlayer->CheckFalling())
    {
        dragging = true;
        LevelPlayLink::current->DragOnPlayer(PlayerId);
        if (LevelHudLink::current != nullptr)
            LevelHudLink::current->BlockScrolling();
    }
}

void PlayerTouchArea::ExitDrag()
{
    dragging = false;
    if (IsCurrentPlayer(PlayerId) && LevelHudLink::current != nullptr)
        LevelHudLink::current->EndTouchScrolling();
}
} // namespace Game

using Game::PlayerTouchArea;
ORVEX_SCRIPT_CLASS(PlayerTouchArea, kGameImageName, "", "PlayerTouchArea", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(InitDrag);
    ORVEX_METHOD(ExitDrag);
    ORVEX_FIELD(attachedPlayer);
    ORVEX_FIELD(PlayerId);
    ORVEX_FIELD(dragging);
}
