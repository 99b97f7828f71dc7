#pragma once
// One way of driving the main camera. The camera object carries one per camera type; the
// camera controller switches between them by enabling exactly one component.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class ICameraBehaviour : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ICameraBehaviour)
};
} // namespace Game
