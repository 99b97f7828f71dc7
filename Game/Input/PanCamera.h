#pragma once
// The overview behind the end screens and the extra-time offer: the camera drifts slowly
// left and right across the whole level, low in the view.
#include "Game/Input/ICameraBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class PanCamera : public ICameraBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PanCamera)
public:
    void Awake();
    void Start();
    void Update();

    float moveSpeed = 1.0f;
    float moveSmoothness = 1.0f;
    OrvexEngine::Vector3 targetPosition;
    float timer = 0.0f;
    Ref<OrvexEngine::GameObject> leftLevelBorderObject;
    Ref<OrvexEngine::GameObject> rightLevelBorderObject;
    Ref<OrvexEngine::GameObject> bottomLevelBorderObject;
    bool moveLeft = true;
};
} // namespace Game
