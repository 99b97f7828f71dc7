#include "Game/Gameplay/BalloonWobble.h"
#include <cmath>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void BalloonWobble::Update()
{
    if (scale)
        ScaleWobble();
    if (rotate)
        RotateWobble();
}

void BalloonWobble::ScaleWobble()
{
    const float t = OrvexEngine::Time::get_timeSinceLevelLoad();
    get_transform()->set_localScale(OrvexEngine::Vector3(amplitude + amplitude * std::cos(speed * t) + 1.0f,
                                                         amplitude + amplitude * std::sin(speed * t) + 1.0f, 1.0f));
}

void BalloonWobble::RotateWobble()
{
    const float t = OrvexEngine::Time::get_timeSinceLevelLoad();
    get_transform()->set_eulerAngles(
        OrvexEngine::Vector3(100.0f * amplitude * (1.0f + std::cos(speed * t)) + 1.0f, 1.0f, 1.0f));
}
} // namespace Game

using Game::BalloonWobble;
ORVEX_SCRIPT_CLASS(BalloonWobble, kGameImageName, "", "BalloonWobble", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(ScaleWobble);
    ORVEX_METHOD(RotateWobble);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(amplitude);
    ORVEX_FIELD(scale);
    ORVEX_FIELD(rotate);
}
