#pragma once
// The area of a footballer that a press in the direct control state hits to start an aim.
#include <cstdint>
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class PlayerController;

class PlayerTouchArea : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerTouchArea)
public:
    static constexpr int32_t kMaxHits = 5;

    void Start();
    void Update();
    void InitDrag();
    void ExitDrag();

    Ref<PlayerController> attachedPlayer;
    int32_t PlayerId = 0;
    bool dragging = false;
};
} // namespace Game
