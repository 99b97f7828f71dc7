#include "Tools/LevelBot/ScriptedGroup.h"
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "Tools/LevelBot/GameProbe.h"

ScriptedGroup::ScriptedGroup(const std::vector<ScriptedInputEvent>& events)
{
    ScriptedInput input;
    input.events = events;
    input.viewWidth = kBotViewWidth;
    input.viewHeight = kBotViewHeight;
    for (const ScriptedInputEvent& event : events)
        m_Last = std::max(m_Last, event.frame);
    m_Player = std::make_unique<ScriptedInputPlayer>(input);
}

ScriptedGroup::~ScriptedGroup() = default;

bool ScriptedGroup::Apply(uint32_t frame, double timestamp)
{
    m_Player->ApplyFrame(frame, timestamp);
    return frame >= m_Last;
}
