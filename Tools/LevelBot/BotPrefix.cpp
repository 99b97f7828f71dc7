#include "Tools/LevelBot/BotPrefix.h"
#include <algorithm>
#include <set>
#include "Platform/Host/ScriptedInput.h"

bool ReadBotPrefix(const std::string& text, bool hasSeed, uint32_t seed, PrefixFacts& facts, std::string& error)
{
    ScriptedInput input;
    if (!ParseScriptedInput(text, input, error))
        return false;
    if (input.sections.size() < 2 || input.sections.back().rfind("Chapter_", 0) != 0)
    {
        error = "the prefix must end with the \"scene\" line of a level (scene Chapter_C_Level_L)";
        return false;
    }
    PrefixFacts read;
    read.startScene = input.sections.back();
    std::set<int> down;
    for (const ScriptedInputEvent& event : input.events)
    {
        if (event.kind == ScriptedInputEvent::kEnd)
        {
            error = "the prefix ends the run (line " + std::to_string(event.line) + "): the bot plays on after it";
            return false;
        }
        if (event.kind == ScriptedInputEvent::kDown)
            down.insert(event.touch);
        else if (event.kind == ScriptedInputEvent::kUp || event.kind == ScriptedInputEvent::kCancel)
            down.erase(event.touch);
        if (event.section + 1 == int(input.sections.size()))
            read.lastFrame = std::max(read.lastFrame, int(event.frame));
    }
    if (!down.empty())
    {
        error = "the prefix leaves finger " + std::to_string(*down.begin()) + " down: the bot's touches follow it";
        return false;
    }
    if (input.viewWidth != 0.0f && (input.viewWidth != 1024.0f || input.viewHeight != 768.0f))
    {
        error = "the prefix's points must be of the view 1024 768, as the bot's are";
        return false;
    }
    if (input.viewWidth == 0.0f && !input.events.empty())
    {
        error = "the prefix names no view size; the bot's points are of \"view 1024 768\"";
        return false;
    }
    if (input.hasSeed && hasSeed && input.seed != seed)
    {
        error = "the prefix fixes the seed " + std::to_string(input.seed) + ", not " + std::to_string(seed);
        return false;
    }
    if (!input.hasSeed && !hasSeed)
    {
        error = "the prefix fixes no random seed: give -seed";
        return false;
    }
    if (!input.hasSeed)
        read.header += "seed " + std::to_string(seed) + "\n";
    if (input.viewWidth == 0.0f)
        read.header += "view 1024 768\n";
    facts = read;
    return true;
}
