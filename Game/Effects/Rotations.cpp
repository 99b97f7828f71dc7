#include "Game/Effects/Rotations.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
OrvexEngine::Quaternion AboutZ(float degrees)
{
    return OrvexEngine::Quaternion::Euler(0.0f, 0.0f, degrees);
}
} // namespace

void Rotate::Update()
{
    const float dt = timeScaleIndependent ? OrvexEngine::Time::get_unscaledDeltaTime() : OrvexEngine::Time::get_deltaTime();
    const float r = rotate360 ? speed * dt
                              : speed * dt * amplitude * std::sin(OrvexEngine::Time::get_timeSinceLevelLoad());
    get_transform()->Rotate(OrvexEngine::Vector3(0.0f, 0.0f, r));
}

void RotateInterval::Start()
{
    oldRotation = get_transform()->get_rotation();
    targetPlatformRotation = oldRotation.get_eulerAngles().z;
    currentPartRotation = 0;
    timesOperator = std::abs(deltaRotation) / 180 + 1;
}

void RotateInterval::Update()
{
    const float moveTime = 1.0f / rotationSpeed;
    platformTimer += OrvexEngine::Time::get_deltaTime();
    Ref<OrvexEngine::Transform> own = get_transform();
    if (platformTimer >= stayTime + moveTime)
    {
        platformTimer = 0.0f;
        targetPlatformRotation += float(deltaRotation);
        if (targetPlatformRotation >= 360.0f)
            targetPlatformRotation -= 360.0f;
        else if (targetPlatformRotation <= -360.0f)
            targetPlatformRotation += 360.0f;
        oldRotation = own->get_rotation();
        if (std::abs(deltaRotation) >= 180)
            currentPartRotation = 0;
    }
    else if (platformTimer <= moveTime)
    {
        if (deltaRotation >= -179 && deltaRotation <= 179)
            own->set_rotation(OrvexEngine::Quaternion::Lerp(oldRotation, AboutZ(targetPlatformRotation),
                                                            std::min(platformTimer / moveTime, 1.0f)));
        else
        {
            const int32_t step = deltaRotation / timesOperator;
            if (currentPartRotation < timesOperator)
            {
                const float base = oldRotation.get_eulerAngles().z;
                own->set_rotation(OrvexEngine::Quaternion::Lerp(
                    AboutZ(base + float(step * currentPartRotation)), AboutZ(base + float(step * (currentPartRotation + 1))),
                    std::min(float(timesOperator) * platformTimer / moveTime, 1.0f)));
                if (platformTimer > moveTime / float(timesOperator) * float(currentPartRotation + 1))
                {
                    ++currentPartRotation;
                    platformTimer = 0.0f;
                }
            }
        }
    }
    else if (own->get_rotation() != AboutZ(targetPlatformRotation))
        own->set_rotation(AboutZ(targetPlatformRotation));
}

void RandomRotation::Awake()
{
    const int32_t a = OrvexEngine::Random::Range(0, 380);
    const int32_t b = OrvexEngine::Random::Range(0, 380);
    const int32_t c = randomRotationZ ? OrvexEngine::Random::Range(0, 380) : 0;
    randomRotation = OrvexEngine::Quaternion(float(a), float(b), float(c), 0.0f);
    // The drawn parts as a rotation: normalised, or none when all three are 0.
    const float length = std::sqrt(float(a * a + b * b + c * c));
    get_transform()->set_rotation(length > 0.0f ? OrvexEngine::Quaternion(float(a) / length, float(b) / length,
                                                                           float(c) / length, 0.0f)
                                                : OrvexEngine::Quaternion::get_identity());
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::RandomRotation;
using Game::Rotate;
using Game::RotateInterval;
ORVEX_SCRIPT_CLASS(Rotate, kGameImageName, "", "Rotate", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_FIELD(speed);
    ORVEX_FIELD(amplitude);
    ORVEX_FIELD(rotate360);
    ORVEX_FIELD(timeScaleIndependent);
}
ORVEX_SCRIPT_CLASS(RotateInterval, kGameImageName, "", "RotateInterval", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(deltaRotation);
    ORVEX_FIELD(rotationSpeed);
    ORVEX_FIELD(stayTime);
}
ORVEX_SCRIPT_CLASS(RandomRotation, kGameImageName, "", "RandomRotation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_FIELD(randomRotationZ);
}
