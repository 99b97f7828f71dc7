#include "Game/Gameplay/EnemyOutIndicator.h"
#include <cmath>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
using OrvexEngine::Vector3;

void EnemyOutIndicator::Start()
{
    myRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    arrowSprite = arrowTransform ? arrowTransform->GetComponentInChildren<OrvexEngine::SpriteRenderer>() : nullptr;
    Disable();
}

void EnemyOutIndicator::ShowRenderers(bool shown)
{
    if (myRenderer)
        myRenderer->set_enabled(shown);
    if (arrowSprite)
        arrowSprite->set_enabled(shown);
}

void EnemyOutIndicator::Disable()
{
    ShowRenderers(false);
    isEnabled = false;
}

void EnemyOutIndicator::Enable(Vector3 _enemyPosition)
{
    ShowRenderers(true);
    isEnabled = true;
    enemyPosition = _enemyPosition;
    Ref<OrvexEngine::Camera> camera = OrvexEngine::Camera::get_main();
    if (!camera)
        return;
    const Vector3 c = camera->get_transform()->get_position();
    const float left = ScreenInfo::get_cameraLeft();
    const float bottom = ScreenInfo::get_cameraBottom();
    const float width = ScreenInfo::GetScreenWidth();
    const float height = ScreenInfo::GetScreenHeight();
    const float z = get_transform()->get_position().z;
    if (std::fabs(enemyPosition.x - c.x) < std::fabs(enemyPosition.y - c.y))
    {
        const float y = bottom + height * (enemyPosition.y > c.y ? 1.0f - kEdgeIn : kEdgeIn);
        get_transform()->set_position(Vector3(left + width * 0.5f, y, z));
    }
    else
    {
        const float x = left + width * (enemyPosition.x > c.x ? 1.0f - kEdgeIn : kEdgeIn);
        get_transform()->set_position(Vector3(x, bottom + height * 0.5f, z));
    }
}

void EnemyOutIndicator::LateUpdate()
{
    if (!isEnabled)
        return;
    Ref<OrvexEngine::Camera> camera = OrvexEngine::Camera::get_main();
    if (arrowTransform && camera)
    {
        const float f = camera->get_fieldOfView() / kReferenceFieldOfView;
        arrowTransform->set_localScale(Vector3(f, f, 1.0f));
        const Vector3 angles = arrowTransform->get_localEulerAngles();
        arrowTransform->set_localEulerAngles(
            Vector3(angles.x, angles.y, GetAngleOfLineBetweenTwoVectors(arrowTransform->get_position(), enemyPosition)));
    }
    const bool goal = LevelControllerLink::current != nullptr &&
                      LevelControllerLink::current->get_currentState() == LevelState::GOAL;
    const bool noneLeft = LevelPlayLink::current != nullptr && LevelPlayLink::current->GetEnemyCount() == 0;
    if (goal || noneLeft)
        Disable();
}

float EnemyOutIndicator::GetAngleOfLineBetweenTwoVectors(Vector3 p1, Vector3 p2)
{
    return std::atan2(p2.y - p1.y, p2.x - p1.x) * 57.29578f;
}
} // namespace Game

using Game::EnemyOutIndicator;
ORVEX_SCRIPT_CLASS(EnemyOutIndicator, kGameImageName, "", "EnemyOutIndicator", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(Enable);
    ORVEX_METHOD(Disable);
    ORVEX_METHOD(GetAngleOfLineBetweenTwoVectors);
    ORVEX_FIELD(myRenderer);
    ORVEX_FIELD(enemyPosition);
    ORVEX_FIELD(isEnabled);
    ORVEX_FIELD(arrowTransform);
    ORVEX_FIELD(arrowSprite);
}
