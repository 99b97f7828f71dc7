#include "Tools/LevelBot/PlayScript.h"
#include <cmath>
#include <cstdio>

PlayScript::PlayScript(const std::string& prefix) : m_Prefix(prefix)
{
    if (!m_Prefix.empty() && m_Prefix.back() != '\n')
        m_Prefix += '\n';
}

void PlayScript::StartSection(const std::string& scene)
{
    m_Lines.push_back("scene " + scene);
}

void PlayScript::Comment(const std::string& text)
{
    CommentAt(m_Lines.size(), text);
}

void PlayScript::CommentAt(size_t mark, const std::string& text)
{
    if (mark > m_Lines.size())
        mark = m_Lines.size();
    m_Lines.insert(m_Lines.begin() + std::ptrdiff_t(mark), "# " + text);
}

void PlayScript::Event(uint32_t frame, const ScriptedInputEvent& event)
{
    const char* kind = "down";
    switch (event.kind)
    {
    case ScriptedInputEvent::kDown: kind = "down"; break;
    case ScriptedInputEvent::kMove: kind = "move"; break;
    case ScriptedInputEvent::kUp: kind = "up"; break;
    case ScriptedInputEvent::kCancel: kind = "cancel"; break;
    case ScriptedInputEvent::kAcceleration:
    case ScriptedInputEvent::kEnd:
        return;
    }
    char line[96];
    // The bot's points are whole: what it applied is what the file says.
    std::snprintf(line, sizeof(line), "%u %s %d %ld %ld", frame, kind, event.touch, std::lround(event.x),
                  std::lround(event.y));
    m_Lines.push_back(line);
}

void PlayScript::End(uint32_t frame)
{
    m_Lines.push_back(std::to_string(frame) + " end");
}

std::string PlayScript::Text() const
{
    std::string text = m_Prefix;
    for (const std::string& line : m_Lines)
        text += line + "\n";
    return text;
}
