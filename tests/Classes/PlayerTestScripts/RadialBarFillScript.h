#pragma once
// Sets the radial bar on its object to a fixed fill at its start, for pictures of the bar
// without the level that sets it from the play.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class RadialBarFill final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RadialBarFill)
public:
    void Start();

    // 0 to 100.
    float fill = 0.0f;
};
} // namespace Game
