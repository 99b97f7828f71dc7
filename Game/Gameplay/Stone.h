#pragma once
// A thrown or falling stone: braked harder the slower it rolls, and able to fly on as if
// nothing had stopped it after it broke something.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace Game
{
class Stone : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Stone)
public:
    static constexpr float kMaxAngularDrag = 500.0f;

    void Start();
    void Update();
    void SetValuesForCol();

    float defaultAngularDrag = 0.0f;
    float slowdownThreshold = 1.5f;
    OrvexEngine::Vector2 beforeColVelocity;
    float beforeColRotation = 0.0f;
};
} // namespace Game
