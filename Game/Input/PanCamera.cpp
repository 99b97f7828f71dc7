#include "Game/Input/PanCamera.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Mathf;

void PanCamera::Awake()
{
    leftLevelBorderObject = OrvexEngine::GameObject::Find(ScriptString("LeftLevelBorder"));
    rightLevelBorderObject = OrvexEngine::GameObject::Find(ScriptString("RightLevelBorder"));
    bottomLevelBorderObject = OrvexEngine::GameObject::Find(ScriptString("BottomLevelBorder"));
}

void PanCamera::Start() { targetPosition = get_transform()->get_position(); }

void PanCamera::Update()
{
    const float dt = SoccerUtilities::DT();
    timer += dt;
    const float w = ScreenInfo::GetScreenWidth();
    const float h = ScreenInfo::GetScreenHeight();
    const float minX = leftLevelBorderObject->get_transform()->get_position().x + w / 2.0f;
    const float maxX = rightLevelBorderObject->get_transform()->get_position().x - w / 2.0f + 5.0f;
    const float lowY = bottomLevelBorderObject->get_transform()->get_position().y + h / 2.0f - 10.0f;

    // The turn applies from the next frame.
    float direction;
    if (moveLeft)
    {
        direction = -1.0f;
        if (targetPosition.x <= minX)
            moveLeft = false;
    }
    else
    {
        direction = 1.0f;
        if (targetPosition.x >= maxX)
            moveLeft = true;
    }
    targetPosition.x = Mathf::Clamp(targetPosition.x + direction * moveSpeed * dt, minX, maxX);
    targetPosition.y = Mathf::Clamp(targetPosition.y, lowY, lowY + 8.0f);

    const OrvexEngine::Vector3 p = get_transform()->get_position();
    get_transform()->set_position(OrvexEngine::Vector3(Mathf::Lerp(p.x, targetPosition.x, dt * moveSmoothness),
                                                       Mathf::Lerp(p.y, targetPosition.y, dt * moveSmoothness), -10.0f));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::PanCamera;
ORVEX_SCRIPT_CLASS(PanCamera, kGameImageName, "", "PanCamera", Game::ICameraBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(moveSpeed);
    ORVEX_FIELD(moveSmoothness);
}
