#pragma once
// The scene's kit maker: loads the team files and the jersey-clash table, builds a person's
// appearance for a team, a person of its file and an outfit, and dresses the scene's people.
#include <map>
#include <memory>
#include <optional>
#include "Game/Flow/Customization/TeamFile.h"
#include "Game/Flow/Customization/TeamKits.h"
#include "Game/Flow/Utilities/Singleton.h"

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
struct CustomizationData;
struct CustomizationInfo;
class PlayerAppearance;

class CustomizationController : public Singleton<CustomizationController>
{
    ORVEX_SCRIPT_CLASS_BODY(CustomizationController)
public:
    void Awake() { Init(); }
    // Once: the 32 teams from their files, then the clash table.
    void Init();

    // Under id even when the file failed to load: that team then has no data.
    void AddTeamFromXML(std::map<TeamID, std::optional<TeamInfo>>& into, TeamID id);
    // The text resource "Data/Teams/" + the team's name; none, with a warning, when it cannot be read.
    static std::optional<TeamInfo> LoadTeamFromXML(TeamID id);
    // None before Init (with a warning) and for a team without data.
    const TeamInfo* GetTeamById(TeamID id) const;
    // Field players, then heavies, then keepers.
    static const PlayerInfo* GetPlayerById(const TeamInfo* team, int32_t id);
    // An id of the people, drawn uniformly in file order; 0 for nobody.
    static int32_t GetRandomKeyFromDictionary(const PlayerInfoList& people);
    static Ref<OrvexEngine::Sprite> LoadSpriteFromResources(const std::string& spriteName, const std::string& pageName);

    // Null when the team has no data or the person is not in it: the person keeps his look.
    std::shared_ptr<CustomizationData> GenerateNewAppeareance(TeamID teamId, int32_t playerId, Outfit teamOutfit,
                                                              bool hasGloves, bool useHD,
                                                              const Ref<PlayerAppearance>& existing) const;
    static void AddExistingPlayerCustomizationData(std::map<CustomizableType, std::shared_ptr<CustomizationInfo>>& content,
                                                   const Ref<PlayerAppearance>& existing, Outfit outfit);
    void ApplyAppeareanceToAllPlayers(TeamID playerTeam, TeamID enemyTeam, bool jerseysOnly) const;
    void ApplyOutfitToFirstPlayerWithTag(const ScriptString& tag, TeamID teamId, int32_t playerID, Outfit teamOutfit,
                                         bool hasGloves, bool overrideUseHd) const;
    void ReapplyCurrentTeam(bool jerseysOnly, bool bla) const;

    static Outfit get_myTeamOutfit();
    static void set_myTeamOutfit(Outfit outfit);
    static Outfit get_enemyTeamOutfit();
    static void set_enemyTeamOutfit(Outfit outfit);
    static void SetMyTeamOutfit(Outfit outfit) { set_myTeamOutfit(outfit); }
    static void SetEnemyTeamOutfit(Outfit outfit) { set_enemyTeamOutfit(outfit); }
    bool GetTrikot(int32_t row, int32_t column) const;
    void SetTrikot(int32_t row, int32_t column, bool value);

    bool isInitialized = false;
    std::map<TeamID, std::optional<TeamInfo>> teams;

private:
    bool trikotTable[kTeamCount][kTeamCount] = {};
};
} // namespace Game
