#pragma once
// Recorded input for runs without a window: a text of one event per line,
//
//     <frame> down|move|up|cancel <touch> <x> <y>
//     <frame> accel <x> <y> <z>
//
// where frame counts the player's frames from 0, touch names a finger of the script
// (0 to 1023; a name is free again once its finger is up or cancelled), x and y are points
// of the rendering view (origin top left) and accel gives an accelerometer sample in g.
// Frames never go back. "#" starts a comment; blank lines are allowed. A file with a bad
// line is refused whole, with the line's number.
#include <cstdint>
#include <string>
#include <vector>

struct ScriptedInputEvent
{
    enum Kind
    {
        kDown,
        kMove,
        kUp,
        kCancel,
        kAcceleration,
    };

    uint32_t frame = 0;
    Kind kind = kDown;
    int touch = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Of the text, from 1.
    int line = 0;
};

enum
{
    kScriptedInputMaxTouch = 1023,
};

// False with "line N: reason" in error and events untouched when any line is bad.
bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& events, std::string& error);
// The same for a file; a file that cannot be read is an error naming it.
bool LoadScriptedInputFile(const std::string& path, std::vector<ScriptedInputEvent>& events, std::string& error);
