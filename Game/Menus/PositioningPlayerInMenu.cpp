#include "Game/Menus/PositioningPlayerInMenu.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/PlacementCamera.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void PositioningPlayerInMenu::Start()
{
    if (inited)
        return;
    ChooseCameraOf(*this);
    SetPosition();
    SubscribeOnce<&PositioningPlayerInMenu::RepositionOnResChange>(GameController::OnResizePlayersInMenu, this, m_Subscribed);
}

void PositioningPlayerInMenu::SetPosition()
{
    SetPositionOf(*this);
}

void PositioningPlayerInMenu::SetPositionFactors(float x, float y)
{
    PositionFactor = OrvexEngine::Vector2(x, y);
    SetPosition();
}

void PositioningPlayerInMenu::OnlyPosition()
{
    if (!cam)
        return;
    Ref<OrvexEngine::Transform> own = get_transform();
    newPosition = PlacementPoint(cam, PositionFactor, own->get_position().z);
    own->set_position(newPosition);
}

void PositioningPlayerInMenu::OnlyPositionX()
{
    if (!cam)
        return;
    Ref<OrvexEngine::Transform> own = get_transform();
    const OrvexEngine::Vector3 current = own->get_position();
    newPosition = OrvexEngine::Vector3(PlacementPoint(cam, PositionFactor, current.z).x, current.y, current.z);
    own->set_position(newPosition);
}

void PositioningPlayerInMenu::RepositionOnResChange()
{
    if (!positioningInUpdate && !excludeFromRepositioning)
        OnlyPositionX();
}

void PositioningPlayerInMenu::LateUpdate()
{
    if (xPositioningInUpdate)
        OnlyPositionX();
    else if (positioningInUpdate)
        SetPosition();
}

void PositioningPlayerInMenu::OnDestroy()
{
    Unsubscribe<&PositioningPlayerInMenu::RepositionOnResChange>(GameController::OnResizePlayersInMenu, this, m_Subscribed);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::PositioningPlayerInMenu;
ORVEX_SCRIPT_CLASS(PositioningPlayerInMenu, kGameImageName, "", "PositioningPlayerInMenu", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(SetPosition);
    ORVEX_METHOD(SetPositionFactors);
    ORVEX_METHOD(GetPositionFactors);
    ORVEX_METHOD(OnlyPosition);
    ORVEX_METHOD(OnlyPositionX);
    ORVEX_METHOD(RepositionOnResChange);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnDestroy);
    ORVEX_FIELD(PositionFactor);
    ORVEX_FIELD(excludeFromRepositioning);
    ORVEX_FIELD(positioningInUpdate);
    ORVEX_FIELD(xPositioningInUpdate);
    ORVEX_FIELD(useNormalGUICamera);
    ORVEX_FIELD(useNGUICamera);
    ORVEX_FIELD(cam);
    ORVEX_FIELD(newPosition);
    ORVEX_FIELD(inited);
}
