#include "Game/Menus/HUDScore.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/HudServicesLink.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/TextMeshKit/CCTextModifier.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
// Team codes in id order, id 1 first.
const char* const kTeamCodes[32] = {"BRA", "GER", "ARG", "ITA", "ENG", "FRA", "NED", "ESP", "POR", "USA", "RUS",
                                    "JPN", "CHI", "COL", "URU", "ECU", "BEL", "GRE", "CRO", "SUI", "MEX", "CRC",
                                    "HON", "AUS", "KOR", "ALG", "GHA", "CMR", "NGA", "CIV", "IRN", "BHI"};

// Phase at which a wobble ends: three quarters into the sine period.
constexpr float kWobbleEnd = 4.8f;

void ShowNumber(const Ref<CCText>& digit, int32_t value)
{
    digit->set_Text(std::to_string(value).c_str());
}

Ref<CCText>* Digits(HUDScore& hud, int32_t index)
{
    Ref<CCText>* digits[4] = {&hud.timeMinutes1, &hud.timeMinutes2, &hud.timeSeconds1, &hud.timeSeconds2};
    return digits[index];
}
} // namespace

void HUDScore::Awake()
{
    const Ref<OrvexEngine::GameObject> self = get_gameObject();
    team1Name = FindChildComponent<CCText>(self, "HUDTeam1");
    team2Name = FindChildComponent<CCText>(self, "HUDTeam2");
    team1Flag = FindChildComponent<UI2DSprite>(self, "HUDTeam1Flag");
    team2Flag = FindChildComponent<UI2DSprite>(self, "HUDTeam2Flag");
    timeMinutes1 = FindChildComponent<CCText>(self, "HUDTimeMinutes1");
    timeMinutes2 = FindChildComponent<CCText>(self, "HUDTimeMinutes2");
    doublePoint = FindChildComponent<CCText>(self, "HUDTeamDoublepoint");
    timeSeconds1 = FindChildComponent<CCText>(self, "HUDTimeSeconds1");
    timeSeconds2 = FindChildComponent<CCText>(self, "HUDTimeSeconds2");
    levelInfo = LevelInformation::instance;
}

void HUDScore::Update()
{
    if (shouldWobble)
        TimeWobble();
}

void HUDScore::RefreshTime()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    const int32_t minutes = levelInfo->GetGametimeMinutes();
    if (minutes != lastMinutes)
    {
        lastMinutes = minutes;
        ShowNumber(timeMinutes1, minutes / 10);
        ShowNumber(timeMinutes2, minutes % 10);
    }
    const int32_t seconds = levelInfo->GetGametimeSeconds();
    if (seconds == lastSeconds)
        return;
    lastSeconds = seconds;
    ShowNumber(timeSeconds1, seconds / 10);
    ShowNumber(timeSeconds2, seconds % 10);
    if (seconds <= 5 && minutes == 0)
    {
        greenWobble = false;
        TimeWobble();
    }
    else
    {
        UpdateTimeColors(normalModifier);
    }
}

void HUDScore::ShowTeam(int32_t teamID, const Ref<CCText>& name, const Ref<UI2DSprite>& flag)
{
    // Ids are 1-based: 0 has neither a name nor a flag, so it leaves the side as it is.
    if (teamID < 1 || teamFlag.IsNull() || teamID > teamFlag.Length())
        return;
    name->set_Text(GetTeamName(teamID, name).c_str());
    flag->set_sprite2D(teamFlag.Get(teamID - 1));
}

void HUDScore::RefreshTeams(int32_t team1ID, int32_t team2ID)
{
    ShowTeam(team1ID, team1Name, team1Flag);
    ShowTeam(team2ID, team2Name, team2Flag);
}

std::string HUDScore::FullNameKey(int32_t teamID)
{
    if (teamID < 1 || teamID > 32)
        return std::string();
    return std::string("T_TEAM_") + kTeamCodes[teamID - 1];
}

std::string HUDScore::ShortNameKey(int32_t teamID)
{
    const std::string key = FullNameKey(teamID);
    return key.empty() ? key : key + "_SHORT";
}

std::string HUDScore::GetTeamName(int32_t teamID, const Ref<CCText>& textBox) const
{
    const std::string key = ShortNameKey(teamID);
    if (key.empty())
        return key;
    HudServicesLink* localization = HudServicesLink::current;
    if (localization == nullptr)
        return key;
    std::string code = localization->LanguageCode();
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The team names keep their scene font for Chinese and Thai.
    const bool useDefault = code == "zh" || code == "th";
    return localization->Get(key, textBox, useDefault);
}

Ref<OrvexEngine::Sprite> HUDScore::GetFlag(int32_t teamID) const
{
    if (teamID < 1 || teamFlag.IsNull() || teamID > teamFlag.Length())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    return teamFlag.Get(teamID - 1);
}

void HUDScore::UpdateTimeColors(const Ref<CCTextModifier>& modifier)
{
    for (const Ref<CCText>* text : {&timeSeconds1, &timeSeconds2, &doublePoint, &timeMinutes1, &timeMinutes2})
        (*text)->set_Modifier(modifier);
}

void HUDScore::TimeWobble()
{
    if (!shouldWobble)
    {
        for (int32_t i = 0; i < 4; ++i)
            startScales[i] = (*Digits(*this, i))->get_transform()->get_localScale();
    }
    shouldWobble = true;
    UpdateTimeColors(greenWobble ? greenModifier : redModifier);
    wobbleTimer += 10.0f * OrvexEngine::Time::get_deltaTime();
    const float factor = (1.0f + 0.18f * std::sin(wobbleTimer)) * 1.2f;
    for (int32_t i = 0; i < 4; ++i)
        (*Digits(*this, i))->get_transform()->set_localScale(startScales[i] * factor);
    if (wobbleTimer > kWobbleEnd)
    {
        wobbleTimer = 0.0f;
        for (int32_t i = 0; i < 4; ++i)
            (*Digits(*this, i))->get_transform()->set_localScale(startScales[i]);
        UpdateTimeColors(normalModifier);
        shouldWobble = false;
    }
}
} // namespace Game

using Game::HUDScore;
ORVEX_SCRIPT_CLASS(HUDScore, kGameImageName, "", "HUDScore", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(RefreshTime);
    ORVEX_METHOD(RefreshTeams);
    ORVEX_METHOD(TimeWobble);
    ORVEX_FIELD(normalModifier);
    ORVEX_FIELD(greenModifier);
    ORVEX_FIELD(redModifier);
    ORVEX_FIELD(teamFlag);
    ORVEX_FIELD(greenWobble);
    ORVEX_FIELD(lastMinutes);
    ORVEX_FIELD(lastSeconds);
    ORVEX_FIELD(wobbleTimer);
    ORVEX_FIELD(shouldWobble);
}
