#include "tests/Classes/PlayerTestScripts/LevelReportScript.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void LevelReport::Update()
{
    if (++m_Updates != frames)
        return;
    const LevelPlayLink* level = LevelPlayLink::current;
    const std::string head = "LevelReport: " + std::string(OrvexEngine::Application::get_loadedLevelName().CStr()) +
                             ", required " + (level != nullptr ? std::to_string(level->GetRequiredKills()) : "none");
    LogString(head.c_str());
    std::vector<std::string> lines;
    for (const char* tag : {"Enemy", "Keeper", "PlayerHolder"})
    {
        const ScriptArray<Ref<OrvexEngine::GameObject>> found = OrvexEngine::GameObject::FindGameObjectsWithTag(tag);
        for (int32_t i = 0; i < found.Length(); ++i)
        {
            const OrvexEngine::Vector3 at = found.Get(i)->get_transform()->get_position();
            char place[64];
            std::snprintf(place, sizeof(place), " at %.2f %.2f", at.x, at.y);
            lines.push_back("LevelReport: " + std::string(tag) + " " + found.Get(i)->get_name().CStr() + place);
        }
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines)
        LogString(line.c_str());
    if (!nextLevel.IsNullOrEmpty())
        OrvexEngine::Application::LoadLevel(nextLevel);
}

ORVEX_SCRIPT_CLASS(LevelReport, kGameImageName, "Game", "LevelReport", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_FIELD(frames);
    ORVEX_FIELD(nextLevel);
}
} // namespace Game
