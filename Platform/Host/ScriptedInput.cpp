#include "Platform/Host/ScriptedInput.h"
#include <cmath>
#include <set>
#include <sstream>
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

// The reason the line is bad, or "" when it is good (and then the event).
std::string ParseLine(const std::vector<std::string>& words, uint32_t previousFrame, std::set<int>& down,
                      ScriptedInputEvent& event)
{
    if (words.size() < 2)
        return "expected \"<frame> <kind> ...\"";
    if (!ParseWholeField(words[0], &event.frame))
        return "the frame \"" + words[0] + "\" is not a whole number of 0 or more";
    if (event.frame < previousFrame)
        return "frame " + words[0] + " comes after frame " + std::to_string(previousFrame);
    if (!KindFromWord(words[1], event.kind))
        return "unknown kind \"" + words[1] + "\" (down, move, up, cancel or accel)";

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

    const bool isDown = down.count(event.touch) != 0;
    if (event.kind == ScriptedInputEvent::kDown)
    {
        if (isDown)
            return "touch " + words[2] + " is down already";
        down.insert(event.touch);
    }
    else
    {
        if (!isDown)
            return "touch " + words[2] + " is not down";
        if (event.kind == ScriptedInputEvent::kUp || event.kind == ScriptedInputEvent::kCancel)
            down.erase(event.touch);
    }
    return std::string();
}
} // namespace

bool ParseScriptedInput(const std::string& text, std::vector<ScriptedInputEvent>& events, std::string& error)
{
    std::vector<ScriptedInputEvent> parsed;
    std::set<int> down;
    uint32_t previousFrame = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        ScriptedInputEvent event;
        const std::string reason = ParseLine(words, previousFrame, down, event);
        if (!reason.empty())
        {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        event.line = number;
        previousFrame = event.frame;
        parsed.push_back(event);
    }
    events.swap(parsed);
    return true;
}

bool LoadScriptedInputFile(const std::string& path, std::vector<ScriptedInputEvent>& events,
                           std::string& error)
{
    std::string text;
    int readError = 0;
    if (!ReadWholeFile(path, &text, &readError))
    {
        error = "cannot read " + path;
        return false;
    }
    if (!ParseScriptedInput(text, events, error))
    {
        error = path + ": " + error;
        return false;
    }
    return true;
}
