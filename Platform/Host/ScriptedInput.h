#pragma once
// Recorded input for runs without a window: a text of one event a line,
//
//     <frame> down|move|up|cancel <touch> <x> <y>
//     <frame> accel <x> <y> <z>
//     <frame> end
//     scene <name>
//     seed <n>
//     view <width> <height>
//
// where frame counts the player's frames from 0, touch names a finger of the script
// (0 to 1023; a name is free again once its finger is up or cancelled), x and y are points
// of the rendering view (origin top left) and accel gives an accelerometer sample in g.
// "scene" starts a section whose frames count from 0 again, from the first frame after the
// named scene has loaded; "end" ends the run at its frame, and nothing follows it. "seed"
// fixes the random seed of the run and "view" gives the view size the points were taken
// at (they are scaled to the view the run has); both come before the first event or scene.
// Frames never go back within a section. "#" starts a comment; blank lines are allowed. A
// file with a bad line is refused whole, with the line's number.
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
        kEnd,
    };

    uint32_t frame = 0;
    Kind kind = kDown;
    int touch = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Of the text, from 1.
    int line = 0;
    // 0 before the first "scene" line, then the number of "scene" lines above the event.
    int section = 0;
};

struct ScriptedInput
{
    std::vector<ScriptedInputEvent> events;
    // The scene each section waits for; the first, "", counts from the run's first frame.
    std::vector<std::string> sections{std::string()};
    bool hasSeed = false;
    uint32_t seed = 0;
    // Zero when the file names no view size: the points are the run's own.
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
};

enum
{
    kScriptedInputMaxTouch = 1023,
};

// False with "line N: reason" in error and input untouched when any line is bad.
bool ParseScriptedInput(const std::string& text, ScriptedInput& input, std::string& error);
// The same for a file; a file that cannot be read is an error naming it.
bool LoadScriptedInputFile(const std::string& path, ScriptedInput& input, std::string& error);
// The events alone, for texts without sections.
bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& events, std::string& error);
bool LoadScriptedInputFile(const std::string& path, std::vector<ScriptedInputEvent>& events, std::string& error);
