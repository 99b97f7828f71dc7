#pragma once
// What each sprite part of a person shows for a team, an outfit and a person of the team file:
// sprite names on the appearance's sprite page, tints and the hair switch; and the teams'
// built-in jersey-clash table.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "Game/Flow/Outfit.h"
#include "ScriptAPI/Math/Color.h"

namespace Game
{
struct PlayerInfo;

enum class TeamID : int32_t
{
    ALL = 0, BRA, GER, ARG, ITA, ENG, FRA, NED, ESP, POR, USA, RUS, JPN, CHI, COL, URU, ECU,
    BEL, GRE, CRO, SUI, MEX, CRC, HON, AUS, KOR, ALG, GHA, CMR, NGA, CIV, IRN, BHI,
};
constexpr int32_t kTeamCount = 32;

enum class PlayerType : int32_t
{
    NPC_NORMAL = 0,
    NPC_HEAVY = 1,
    NPC_KEEPER = 2,
    NORMAL = 3,
};

enum class CustomizableType : int32_t
{
    SKIN_HEAD_TOP = 0, SKIN_HEAD_BOTTOM, SKIN_NOSE, SKIN_ARM_LEFT, SKIN_ARM_RIGHT, SKIN_LEG, HAIR,
    BROWS_LEFT, BROWS_RIGHT, SHOULDER_LEFT, SHOULDER_RIGHT, SHIRT, HIP, SHORTS_LEFT, SHORTS_RIGHT,
    SOCKS, SHOES, NECK, ANIMATED_MOUTH, ANIMATED_ARM_LEFT, ANIMATED_ARM_RIGHT, SKIN_HEAVY_HEAD_BOTTOM,
    BEARD, SKIN_HEAD_EYE_LEFT, SKIN_HEAD_EYE_RIGHT, SKIN_HEAD_EYE_LEFT_PUPIL, SKIN_HEAD_EYE_RIGHT_PUPIL,
    HAT, MOUTH_COVER, ADDITIONAL_ONE,
};

// "BRA" for team 1; the number for a value without a name.
std::string TeamIDName(TeamID team);
const char* CustomizableTypeName(CustomizableType type);

// One part's look. An empty sprite name shows no sprite; an animated part maps each sprite of
// the page "player_test" its animation shows to a sprite of the appearance's page.
struct PartLook
{
    std::string sprite;
    OrvexEngine::Color tint = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    bool hairRendererEnabled = true;
    std::vector<std::pair<std::string, std::string>> spriteMap;
};

using AppearanceLook = std::map<CustomizableType, PartLook>;

// "player_test_hd" or "player_test".
const char* AppearancePage(bool useHD);
// Tint of the neck for skin colours 1..4; magenta for any other.
OrvexEngine::Color GetNeckColor(int32_t skin);
bool HairRendererEnabledFor(Outfit outfit);

// The face and body parts of a person with this skin colour.
void AddBodyLook(AppearanceLook& look, const PlayerInfo& person, int32_t skin, bool hasGloves, Outfit outfit);
// The parts an outfit changes: shirt, hip, shorts, shoulders, shoes, socks, hat, extras.
void AddOutfitLook(AppearanceLook& look, int32_t team, Outfit outfit, int32_t skin);

// The built-in jersey-clash table: row and column 0..31 stand for teams 1..32.
bool TrikotTableEntry(int32_t row, int32_t column);
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::TeamID)
ORVEX_DECLARE_SCRIPT_ENUM(Game::PlayerType)
ORVEX_DECLARE_SCRIPT_ENUM(Game::CustomizableType)
