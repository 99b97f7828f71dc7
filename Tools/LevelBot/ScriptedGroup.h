#pragma once
// One action's touches (a tap, a drag), played through the shell's recorded-input player
// exactly as a file's events are: the same scaling from the bot's view, the same platform
// touches, at the frame steps they name.
#include <cstdint>
#include <memory>
#include <vector>
#include "Platform/Host/ScriptedInput.h"

class ScriptedInputPlayer;

class ScriptedGroup
{
public:
    // events' frames are the run's frame steps.
    explicit ScriptedGroup(const std::vector<ScriptedInputEvent>& events);
    ~ScriptedGroup();

    // Applies this frame step's events; true once the last one is applied.
    bool Apply(uint32_t frame, double timestamp);

private:
    std::unique_ptr<ScriptedInputPlayer> m_Player;
    uint32_t m_Last = 0;
};
