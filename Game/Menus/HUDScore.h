#pragma once
// The in-level clock (four digits and a separator) and the two teams' short names and
// flags. The clock rewrites a digit only when its value changed, and wobbles red over the
// last seconds or green when time is added.
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class CCText;
class CCTextModifier;
class UI2DSprite;

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
class LevelInformation;

class HUDScore : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HUDScore)
public:
    void Awake();
    void Update();
    void RefreshTime();
    void RefreshTeams(int32_t team1ID, int32_t team2ID);
    // The localized short name; empty outside ids 1 to 32.
    std::string GetTeamName(int32_t teamID, const Ref<CCText>& textBox) const;
    // Throws IndexOutOfRangeException outside 1 to the number of flags.
    Ref<OrvexEngine::Sprite> GetFlag(int32_t teamID) const;
    void UpdateTimeColors(const Ref<CCTextModifier>& modifier);
    void TimeWobble();

    // The text key of a team's short name; empty outside ids 1 to 32.
    static std::string ShortNameKey(int32_t teamID);
    // "T_TEAM_" and the team's code; "" outside 1 to 32.
    static std::string FullNameKey(int32_t teamID);

    Ref<CCTextModifier> normalModifier;
    Ref<CCTextModifier> greenModifier;
    Ref<CCTextModifier> redModifier;
    ScriptArray<Ref<OrvexEngine::Sprite>> teamFlag;
    bool greenWobble = false;
    Ref<CCText> team1Name;
    Ref<CCText> team2Name;
    Ref<UI2DSprite> team1Flag;
    Ref<UI2DSprite> team2Flag;
    Ref<CCText> timeMinutes1;
    Ref<CCText> timeMinutes2;
    Ref<CCText> timeSeconds1;
    Ref<CCText> timeSeconds2;
    Ref<CCText> doublePoint;
    int32_t lastMinutes = 0;
    int32_t lastSeconds = 0;
    Ref<LevelInformation> levelInfo;
    float wobbleTimer = 0.0f;
    bool shouldWobble = false;
    OrvexEngine::Vector3 startScales[4];

private:
    void ShowTeam(int32_t teamID, const Ref<CCText>& name, const Ref<UI2DSprite>& flag);
};
} // namespace Game
