#pragma once
// The engine's own command-line switches: those its modules read through the command-line
// utilities. The player accepts them besides its own, skips their values and lists them in
// its help; any other switch ends the run.
#include <cstddef>

struct EngineSwitch
{
    // Without the leading "-", as the engine asks for it; matched ignoring ASCII case, as
    // the engine matches.
    const char* name;
    // The value's placeholder when the engine reads the word after the switch; null for none.
    const char* value;
    const char* help;
};

extern const EngineSwitch kEngineSwitches[];
extern const size_t kEngineSwitchCount;

// The switch an argument ("-name") stands for; null when the engine reads no such switch.
const EngineSwitch* FindEngineSwitch(const char* argument);
