#include "Game/Menus/Positioning.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/PlacementCamera.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void Positioning::Start()
{
    if (!inited)
        ChooseCameraOf(*this);
    OnlyPosition();
    SubscribeOnce<&Positioning::RepositionOnResChange>(GameController::OnResize, this, m_Subscribed);
}

void Positioning::SetPosition()
{
    SetPositionOf(*this);
}

void Positioning::SetPositionFactors(float x, float y)
{
    PositionFactor = OrvexEngine::Vector2(x, y);
    SetPosition();
}

void Positioning::OnlyPosition()
{
    if (!cam)
        return;
    Ref<OrvexEngine::Transform> own = get_transform();
    const OrvexEngine::Vector3 current = own->get_position();
    newPosition = PlacementPoint(cam, PositionFactor, current.z);
    if (newPosition.x != current.x || newPosition.y != current.y || newPosition.z != current.z)
        own->set_position(newPosition);
}

void Positioning::RepositionOnResChange()
{
    if (!positioningInUpdate && !excludeFromRepositioning)
        OnlyPosition();
}

void Positioning::LateUpdate()
{
    if (positioningInUpdate)
        SetPosition();
}

void Positioning::OnDestroy()
{
    Unsubscribe<&Positioning::RepositionOnResChange>(GameController::OnResize, this, m_Subscribed);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::Positioning;
ORVEX_SCRIPT_CLASS(Positioning, kGameImageName, "", "Positioning", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(SetPosition);
    ORVEX_METHOD(SetPositionFactors);
    ORVEX_METHOD(OnlySetFactor);
    ORVEX_METHOD(GetPositionFactors);
    ORVEX_METHOD(SetPostitionInstantly);
    ORVEX_METHOD(OnlyPosition);
    ORVEX_METHOD(RepositionOnResChange);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnDestroy);
    ORVEX_FIELD(PositionFactor);
    ORVEX_FIELD(excludeFromRepositioning);
    ORVEX_FIELD(positioningInUpdate);
    ORVEX_FIELD(useNormalGUICamera);
    ORVEX_FIELD(useNGUICamera);
    ORVEX_FIELD(cam);
    ORVEX_FIELD(newPosition);
    ORVEX_FIELD(inited);
}
