#include "Game/Flow/Customization/TeamKits.h"
#include "Game/Flow/Customization/TeamFile.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
namespace
{
const char* const kTeamNames[kTeamCount + 1] = {
    "ALL", "BRA", "GER", "ARG", "ITA", "ENG", "FRA", "NED", "ESP", "POR", "USA", "RUS",
    "JPN", "CHI", "COL", "URU", "ECU", "BEL", "GRE", "CRO", "SUI", "MEX", "CRC", "HON",
    "AUS", "KOR", "ALG", "GHA", "CMR", "NGA", "CIV", "IRN", "BHI"};

const char* const kTypeNames[] = {
    "SKIN_HEAD_TOP", "SKIN_HEAD_BOTTOM", "SKIN_NOSE", "SKIN_ARM_LEFT", "SKIN_ARM_RIGHT", "SKIN_LEG", "HAIR",
    "BROWS_LEFT", "BROWS_RIGHT", "SHOULDER_LEFT", "SHOULDER_RIGHT", "SHIRT", "HIP", "SHORTS_LEFT",
    "SHORTS_RIGHT", "SOCKS", "SHOES", "NECK", "ANIMATED_MOUTH", "ANIMATED_ARM_LEFT", "ANIMATED_ARM_RIGHT",
    "SKIN_HEAVY_HEAD_BOTTOM", "BEARD", "SKIN_HEAD_EYE_LEFT", "SKIN_HEAD_EYE_RIGHT", "SKIN_HEAD_EYE_LEFT_PUPIL",
    "SKIN_HEAD_EYE_RIGHT_PUPIL", "HAT", "MOUTH_COVER", "ADDITIONAL_ONE"};

// Per row team, the column teams whose entry is true.
const std::vector<int> kClashes[kTeamCount] = {
    {1, 14, 16, 17, 24, 30},
    {2, 5, 10, 11, 18, 19, 23, 26, 27, 31},
    {2, 3, 4, 5, 6, 10, 12, 15, 18, 23, 26, 27, 31},
    {3, 4, 5, 6, 10, 12, 15, 32},
    {2, 3, 5, 10, 18, 19, 23, 26, 27, 31},
    {4, 5, 6, 12, 15, 21, 28, 29},
    {2, 7, 8, 9, 10, 11, 13, 19, 20, 22, 23, 24, 25, 28, 30},
    {7, 8, 9, 11, 13, 19, 20, 22, 25, 28},
    {7, 8, 9, 11, 13, 19, 20, 22, 25, 28, 30},
    {2, 3, 5, 7, 10, 18, 19, 23, 26, 27, 31},
    {7, 8, 9, 11, 19, 20, 22, 25, 28},
    {4, 6, 12, 15, 32},
    {7, 8, 9, 11, 12, 13, 19, 20, 22, 25, 28},
    {1, 2, 4, 6, 10, 14, 16, 17, 24, 30},
    {3, 4, 5, 6, 10, 12, 15, 32},
    {1, 14, 16, 17, 24, 30},
    {1, 7, 14, 16, 17, 24, 30},
    {2, 3, 5, 10, 11, 18, 19, 23, 26, 27, 31},
    {2, 3, 7, 10, 11, 18, 19, 20, 23, 26, 27, 31},
    {7, 8, 9, 11, 13, 19, 20, 22, 25, 28},
    {2, 4, 5, 10, 21, 28, 29},
    {7, 8, 9, 12, 13, 19, 20, 22, 25, 28},
    {2, 3, 5, 10, 18, 19, 23, 26, 27, 31},
    {1, 14, 16, 17, 24, 30},
    {7, 8, 9, 11, 12, 13, 19, 20, 22, 25},
    {2, 3, 5, 10, 14, 18, 19, 21, 23, 26, 27, 31},
    {2, 3, 5, 10, 18, 19, 23, 26, 27, 31},
    {1, 17, 21, 24, 28, 29},
    {1, 21, 24, 28, 29},
    {1, 4, 7, 8, 9, 11, 14, 16, 17, 20, 24, 30},
    {2, 3, 5, 10, 14, 18, 19, 23, 26, 27, 31},
    {4, 5, 6, 12, 13, 15, 32},
};

struct OutfitWords
{
    const char* word;   // empty: the team number stands in
    const char* suffix;
    const char* shoes;  // empty: "player_shoe_" + team + suffix
    const char* socks;  // nullptr: none; empty: "player_sock_" + team + suffix
    const char* hat;
    const char* additional;
};

const OutfitWords kOutfits[] = {
    {"", "", "", "", nullptr, nullptr},
    {"", "_2", "", "", nullptr, nullptr},
    {"bunny", "", "player_shoe_bunny", "player_sock_bunny", "player_hair_bunny", nullptr},
    {"hawaii", "", nullptr, nullptr, nullptr, nullptr},
    {"suit", "", "player_shoe_suit", nullptr, nullptr, nullptr},
    {"oktoberfest", "", "player_shoe_oktoberfest", "player_sock_oktoberfest", "player_hat_oktoberfest", nullptr},
    {"mummy", "", "player_shoe_mummy", "player_sock_mummy", nullptr, "player_hat_mummy_top"},
    {"jackolantern", "", "player_shoe_jackolantern", nullptr, nullptr, "player_hat_jackolantern"},
    {"skeleton", "", "player_shoe_skeleton", "player_sock_skeleton", nullptr, "player_hat_skeleton"},
};

PartLook Named(std::string sprite)
{
    PartLook look;
    look.sprite = std::move(sprite);
    return look;
}

PartLook Mapped(std::initializer_list<const char*> names, const std::string& suffix)
{
    PartLook look;
    for (const char* name : names)
        look.spriteMap.emplace_back(name, std::string(name) + suffix);
    return look;
}

// No sprite when nothing is given (the part's sprite is hidden).
PartLook NamedOrNone(const char* sprite) { return Named(sprite != nullptr ? sprite : ""); }
} // namespace

std::string TeamIDName(TeamID team)
{
    const int32_t value = static_cast<int32_t>(team);
    return value >= 0 && value <= kTeamCount ? kTeamNames[value] : std::to_string(value);
}

const char* CustomizableTypeName(CustomizableType type)
{
    const int32_t value = static_cast<int32_t>(type);
    return value >= 0 && value < int32_t(std::size(kTypeNames)) ? kTypeNames[value] : "UNKNOWN";
}

const char* AppearancePage(bool useHD) { return useHD ? "player_test_hd" : "player_test"; }

OrvexEngine::Color GetNeckColor(int32_t skin)
{
    switch (skin)
    {
    case 1: return OrvexEngine::Color(250.0f / 255.0f, 186.0f / 255.0f, 91.0f / 255.0f, 1.0f);
    case 2: return OrvexEngine::Color(203.0f / 255.0f, 102.0f / 255.0f, 34.0f / 255.0f, 1.0f);
    case 3: return OrvexEngine::Color(169.0f / 255.0f, 57.0f / 255.0f, 17.0f / 255.0f, 1.0f);
    case 4: return OrvexEngine::Color(53.0f / 255.0f, 0.0f, 0.0f, 1.0f);
    default: return OrvexEngine::Color(1.0f, 0.0f, 1.0f, 1.0f);
    }
}

bool HairRendererEnabledFor(Outfit outfit) { return outfit != Outfit::BUNNY && outfit != Outfit::HELLOWEEN_MUMMY; }

void AddBodyLook(AppearanceLook& look, const PlayerInfo& person, int32_t skin, bool hasGloves, Outfit outfit)
{
    const std::string s = std::to_string(skin);
    const std::string skinSuffix = "_" + s;
    look[CustomizableType::ANIMATED_MOUTH] = Mapped({"player_face_mouth_smile", "player_face_mouth_sad",
                                                     "player_face_mouth_surprised"}, "");
    look[CustomizableType::ANIMATED_MOUTH].spriteMap.insert(
        look[CustomizableType::ANIMATED_MOUTH].spriteMap.begin(),
        {{"player_face_mouth_breath", "player_face_mouth_breath_" + s}, {"player_face_mouth_lol", "player_face_mouth_lol_" + s}});
    if (hasGloves)
    {
        look[CustomizableType::ANIMATED_ARM_LEFT] = Mapped({"player_arm_l_glove", "player_arm_l_glove_block"}, skinSuffix);
        look[CustomizableType::ANIMATED_ARM_RIGHT] = Mapped({"player_arm_r_glove", "player_arm_r_glove_block"}, skinSuffix);
    }
    else
    {
        look[CustomizableType::ANIMATED_ARM_LEFT] = Mapped({"player_arm_l", "player_arm_l_peace", "player_arm_l_wave",
                                                            "player_arm_l_comehere", "player_arm_l_open",
                                                            "player_arm_l_finger"}, skinSuffix);
        // The right arm's set names two left-arm sprites; the shipped animations rely on it.
        look[CustomizableType::ANIMATED_ARM_RIGHT] = Mapped({"player_arm_l", "player_arm_r", "player_arm_r_peace",
                                                             "player_arm_r_wave", "player_arm_r_open",
                                                             "player_arm_l_finger"}, skinSuffix);
    }
    look[CustomizableType::SKIN_HEAD_EYE_LEFT] = Mapped({"player_face_eye_l_closed", "player_face_eye_l_blank"}, "");
    look[CustomizableType::SKIN_HEAD_EYE_RIGHT] = Mapped({"player_face_eye_r_closed", "player_face_eye_r_blank"}, "");
    look[CustomizableType::BEARD] = Named(person.beard != 0 ? "player_face_beard_" + std::to_string(person.beard) : "");
    look[CustomizableType::BROWS_LEFT] = Named("player_face_eyebrow_l_" + std::to_string(person.eyebrows));
    look[CustomizableType::BROWS_RIGHT] = Named("player_face_eyebrow_r_" + std::to_string(person.eyebrows));
    PartLook hair = Named(person.hair != 0 ? "player_hair_" + std::to_string(person.hair) : "");
    hair.hairRendererEnabled = HairRendererEnabledFor(outfit);
    look[CustomizableType::HAIR] = hair;
    PartLook neck = Named("player_shirt_neck");
    neck.tint = GetNeckColor(skin);
    look[CustomizableType::NECK] = neck;
    look[CustomizableType::SKIN_ARM_LEFT] = Named("player_arm_l_" + s);
    look[CustomizableType::SKIN_ARM_RIGHT] = Named("player_arm_r_" + s);
    look[CustomizableType::SKIN_HEAD_BOTTOM] = Named("player_head_bottom_" + s);
    look[CustomizableType::SKIN_HEAD_TOP] = Named("player_head_top_" + s);
    look[CustomizableType::SKIN_HEAVY_HEAD_BOTTOM] = Named("heavy_head_bottom_" + s);
    look[CustomizableType::SKIN_LEG] = Named("player_leg_" + s);
    look[CustomizableType::SKIN_NOSE] = Named("player_face_nose_" + s);
    look[CustomizableType::SKIN_HEAD_EYE_LEFT_PUPIL] = Named("player_face_eye_l_pupil");
    look[CustomizableType::SKIN_HEAD_EYE_RIGHT_PUPIL] = Named("player_face_eye_r_pupil");
}

void AddOutfitLook(AppearanceLook& look, int32_t team, Outfit outfit, int32_t skin)
{
    const int32_t index = static_cast<int32_t>(outfit);
    const OutfitWords& words = kOutfits[index >= 0 && index < int32_t(std::size(kOutfits)) ? index : 0];
    const std::string teamNumber = std::to_string(team);
    const bool byTeam = words.word[0] == '\0';
    const std::string x = byTeam ? teamNumber : words.word;
    const std::string suffix = words.suffix;
    look[CustomizableType::MOUTH_COVER] = Named(outfit == Outfit::HELLOWEEN_MUMMY ? "player_hat_mummy_bottom" : "");
    look[CustomizableType::HIP] = Named("player_hip_" + x + suffix);
    look[CustomizableType::SHIRT] = Named("player_shirt_" + (byTeam ? teamNumber : x + "_01") + suffix);
    look[CustomizableType::SHORTS_LEFT] = Named("player_shorts_l_" + x + suffix);
    look[CustomizableType::SHORTS_RIGHT] = Named("player_shorts_r_" + x + suffix);
    look[CustomizableType::SHOULDER_LEFT] = Named("player_shoulder_l_" + x + suffix);
    look[CustomizableType::SHOULDER_RIGHT] = Named("player_shoulder_r_" + x + suffix);
    if (words.shoes == nullptr) // the Hawaii shoes come in the skin's colour
        look[CustomizableType::SHOES] = Named("player_shoe_hawaii_skin_0" + std::to_string(skin));
    else
        look[CustomizableType::SHOES] = Named(words.shoes[0] == '\0' ? "player_shoe_" + teamNumber + suffix : words.shoes);
    if (words.socks != nullptr && words.socks[0] == '\0')
        look[CustomizableType::SOCKS] = Named("player_sock_" + teamNumber + suffix);
    else
        look[CustomizableType::SOCKS] = NamedOrNone(words.socks);
    look[CustomizableType::HAT] = NamedOrNone(words.hat);
    look[CustomizableType::ADDITIONAL_ONE] = NamedOrNone(words.additional);
}

bool TrikotTableEntry(int32_t row, int32_t column)
{
    if (row < 0 || row >= kTeamCount || column < 0 || column >= kTeamCount)
        return false;
    for (int team : kClashes[row])
        if (team == column + 1)
            return true;
    return false;
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::TeamID, kGameImageName, "", "TeamID")
ORVEX_SCRIPT_ENUM(Game::PlayerType, kGameImageName, "", "PlayerType")
ORVEX_SCRIPT_ENUM(Game::CustomizableType, kGameImageName, "", "CustomizableType")
