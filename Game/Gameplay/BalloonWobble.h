#pragma once
// A balloon breathing (scale) or swaying (rotation) with the time since the level loaded.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class BalloonWobble : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BalloonWobble)
public:
    void Update();
    void ScaleWobble();
    void RotateWobble();

    float speed = 0.0f;
    float amplitude = 0.0f;
    bool scale = false;
    bool rotate = false;
};
} // namespace Game
