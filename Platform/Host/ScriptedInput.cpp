#include "Platform/Host/ScriptedInput.h"
#include <cmath>
#include <set>
#include <sstream>
#include <utility>
#include "Platform/Posix/TextFields.h"
#include "Platform/Posix/WholeFile.h"

namespace
{
// Words of a line, separated by spaces and tabs, up to a comment.
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : line)
    {
        if (c == '#')
            break;
        if (c == ' ' || c == '\t' || c == '\r')
        {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            continue;
        }
        word += c;
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

bool ParseFloat(const std::string& text, float& value)
{
    return ParseWholeField(text, &value) && std::isfinite(value);
}

bool KindFromWord(const std::string& word, ScriptedInputEvent::Kind& kind)
{
    static const struct
    {
        const char* word;
        ScriptedInputEvent::Kind kind;
    } kKinds[] = {
        {"down", ScriptedInputEvent::kDown},
        {"move", ScriptedInputEvent::kMove},
        {"up", ScriptedInputEvent::kUp},
        {"cancel", ScriptedInputEvent::kCancel},
        {"accel", ScriptedInputEvent::kAcceleration},
        {"end", ScriptedInputEvent::kEnd},
    };
    for (const auto& entry : kKinds)
    {
        if (word == entry.word)
        {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

struct ParseState
{
    ScriptedInput input;
    std::set<int> down;
    uint32_t previousFrame = 0;
    // Events or scenes seen: the seed and the view size come before them.
    bool started = false;
    int endLine = 0;
};

// The reason an event line is bad, or "" when it is good (and then the event).
std::string ParseEvent(const std::vector<std::string>& words, ParseState& state, ScriptedInputEvent& event)
{
    if (words.size() < 2)
        return "expected \"<frame> <kind> ...\"";
    if (!ParseWholeField(words[0], &event.frame))
        return "the frame \"" + words[0] + "\" is not a whole number of 0 or more";
    if (event.frame < state.previousFrame)
        return "frame " + words[0] + " comes after frame " + std::to_string(state.previousFrame);
    if (!KindFromWord(words[1], event.kind))
        return "unknown kind \"" + words[1] + "\" (down, move, up, cancel, accel or end)";

    if (event.kind == ScriptedInputEvent::kEnd)
        return words.size() == 2 ? std::string() : "expected \"<frame> end\"";
    if (event.kind == ScriptedInputEvent::kAcceleration)
    {
        if (words.size() != 5)
            return "expected \"<frame> accel <x> <y> <z>\"";
        if (!ParseFloat(words[2], event.x) || !ParseFloat(words[3], event.y) ||
            !ParseFloat(words[4], event.z))
            return "the acceleration needs three finite numbers";
        return std::string();
    }

    if (words.size() != 5)
        return "expected \"<frame> " + words[1] + " <touch> <x> <y>\"";
    uint32_t touch = 0;
    if (!ParseWholeField(words[2], &touch) || touch > kScriptedInputMaxTouch)
        return "the touch \"" + words[2] + "\" is not a whole number from 0 to " +
               std::to_string(kScriptedInputMaxTouch);
    event.touch = int(touch);
    if (!ParseFloat(words[3], event.x) || !ParseFloat(words[4], event.y))
        return "the position needs two finite numbers";

    const bool isDown = state.down.count(event.touch) != 0;
    if (event.kind == ScriptedInputEvent::kDown)
    {
        if (isDown)
            return "touch " + words[2] + " is down already";
        state.down.insert(event.touch);
    }
    else
    {
        if (!isDown)
            return "touch " + words[2] + " is not down";
        if (event.kind == ScriptedInputEvent::kUp || event.kind == ScriptedInputEvent::kCancel)
            state.down.erase(event.touch);
    }
    return std::string();
}

// The reason the line is bad, or "" when it is good.
std::string ParseLine(const std::vector<std::string>& words, int number, ParseState& state)
{
    if (state.endLine != 0)
        return "nothing can follow the end on line " + std::to_string(state.endLine);
    ScriptedInput& input = state.input;
    const std::string& first = words[0];
    if (first == "seed" || first == "view")
    {
        if (state.started)
            return "\"" + first + "\" comes before the first event or scene";
        if (first == "seed")
        {
            if (input.hasSeed)
                return "the seed is given twice";
            if (words.size() != 2 || !ParseWholeField(words[1], &input.seed))
                return "expected \"seed <whole number from 0 to 4294967295>\"";
            input.hasSeed = true;
            return std::string();
        }
        if (input.viewWidth > 0.0f)
            return "the view size is given twice";
        float width = 0.0f, height = 0.0f;
        if (words.size() != 3 || !ParseFloat(words[1], width) || !ParseFloat(words[2], height) || width <= 0.0f ||
            height <= 0.0f)
            return "expected \"view <width> <height>\" with sizes above 0";
        input.viewWidth = width;
        input.viewHeight = height;
        return std::string();
    }
    state.started = true;
    if (first == "scene")
    {
        if (words.size() != 2)
            return "expected \"scene <name>\"";
        input.sections.push_back(words[1]);
        state.previousFrame = 0;
        return std::string();
    }
    ScriptedInputEvent event;
    const std::string reason = ParseEvent(words, state, event);
    if (!reason.empty())
        return reason;
    event.line = number;
    event.section = int(input.sections.size()) - 1;
    state.previousFrame = event.frame;
    if (event.kind == ScriptedInputEvent::kEnd)
        state.endLine = number;
    input.events.push_back(event);
    return std::string();
}
} // namespace

bool ParseScriptedInput(const std::string& text, ScriptedInput& input, std::string& error)
{
    ParseState state;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        const std::string reason = ParseLine(words, number, state);
        if (!reason.empty())
        {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    input = std::move(state.input);
    return true;
}

bool LoadScriptedInputFile(const std::string& path, ScriptedInput& input, std::string& error)
{
    std::string text;
    int readError = 0;
    if (!ReadWholeFile(path, &text, &readError))
    {
        error = "cannot read " + path;
        return false;
    }
    if (!ParseScriptedInput(text, input, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}

namespace
{
// The events alone of what a reader of the whole input gives.
template <typename Read>
bool EventsOnly(std::vector<ScriptedInputEvent>& events, Read read)
{
    ScriptedInput input;
    if (!read(input))
        return false;
    events.swap(input.events);
    return true;
}
} // namespace

bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& events, std::string& error)
{
    return EventsOnly(events, [&](ScriptedInput& input) { return ParseScriptedInput(text, input, error); });
}

bool LoadScriptedInputFile(const std::string& path, std::vector<ScriptedInputEvent>& events, std::string& error)
{
    return EventsOnly(events, [&](ScriptedInput& input) { return LoadScriptedInputFile(path, input, error); });
}
