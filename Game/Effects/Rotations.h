#pragma once
// Spinning and turning: a steady or swinging spin about z, a platform that turns by a step
// and rests, and a random start orientation.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Quaternion.h"

namespace Game
{
class Rotate : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Rotate)
public:
    void Update();

    float speed = 0.0f;
    float amplitude = 0.0f;
    bool rotate360 = false;
    bool timeScaleIndependent = false;
};

// Turns by deltaRotation degrees over 1 / rotationSpeed seconds, then rests stayTime; turns
// of 180 degrees or more go in parts.
class RotateInterval : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RotateInterval)
public:
    void Start();
    void Update();

    int32_t deltaRotation = 90;
    float rotationSpeed = 1.0f;
    float stayTime = 1.0f;
    float platformTimer = 0.0f;
    float targetPlatformRotation = 0.0f;
    OrvexEngine::Quaternion oldRotation;
    int32_t currentPartRotation = 0;
    int32_t timesOperator = 1;
};

class RandomRotation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RandomRotation)
public:
    void Awake();

    bool randomRotationZ = false;
    OrvexEngine::Quaternion randomRotation;
};
} // namespace Game
