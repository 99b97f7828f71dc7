#pragma once
// The bot's output: the prefix it was given, word for word, then what it did as sections of
// recorded input (Platform/Host/ScriptedInput.h) with comments. The first section goes on
// from the prefix's last one; each later one starts with its "scene" line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/Host/ScriptedInput.h"

class PlayScript
{
public:
    explicit PlayScript(const std::string& prefix);

    void StartSection(const std::string& scene);
    // Where the next line goes; a comment can be put there later.
    size_t Mark() const { return m_Lines.size(); }
    void Comment(const std::string& text);
    void CommentAt(size_t mark, const std::string& text);
    // frame counts from the section's start.
    void Event(uint32_t frame, const ScriptedInputEvent& event);
    void End(uint32_t frame);
    std::string Text() const;

private:
    std::string m_Prefix;
    std::vector<std::string> m_Lines;
};
