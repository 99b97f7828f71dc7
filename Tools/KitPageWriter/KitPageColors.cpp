#include "Tools/KitPageWriter/KitPageColors.h"
#include <cctype>
#include <cstring>
#include <iterator>

namespace
{
constexpr KitColor Rgb(uint8_t r, uint8_t g, uint8_t b) { return KitColor{r, g, b, 255}; }

// Whites and greys lean warm: the level tells its bluish clouds apart by colour.
constexpr KitColor kWhite = Rgb(245, 242, 235);
constexpr KitColor kBlack = Rgb(25, 25, 30);
constexpr KitColor kNavy = Rgb(20, 35, 95);
constexpr KitColor kRed = Rgb(205, 25, 35);
constexpr KitColor kBlue = Rgb(25, 70, 175);
constexpr KitColor kSky = Rgb(110, 175, 230);
constexpr KitColor kYellow = Rgb(250, 215, 20);
constexpr KitColor kGreen = Rgb(10, 120, 60);
constexpr KitColor kOrange = Rgb(245, 120, 10);
constexpr KitColor kMaroon = Rgb(140, 15, 35);
constexpr KitColor kGold = Rgb(250, 190, 40);
constexpr KitColor kMagenta = Rgb(255, 0, 255);

struct Kit
{
    KitColor shirt, shorts, socks;
};

// Home and away kits of teams 1..32 in the teams' order.
const Kit kKits[32][2] = {
    {{kYellow, kBlue, kWhite}, {kBlue, kWhite, kBlue}},      // BRA
    {{kWhite, kBlack, kWhite}, {kGreen, kWhite, kGreen}},    // GER
    {{kSky, kBlack, kWhite}, {kNavy, kNavy, kNavy}},         // ARG
    {{kBlue, kWhite, kBlue}, {kWhite, kBlue, kWhite}},       // ITA
    {{kWhite, kNavy, kWhite}, {kRed, kWhite, kRed}},         // ENG
    {{kNavy, kWhite, kRed}, {kWhite, kNavy, kWhite}},        // FRA
    {{kOrange, kWhite, kOrange}, {kNavy, kNavy, kOrange}},   // NED
    {{kRed, kNavy, kBlack}, {kYellow, kYellow, kRed}},       // ESP
    {{kMaroon, kGreen, kMaroon}, {kWhite, kWhite, kGreen}},  // POR
    {{kWhite, kNavy, kWhite}, {kNavy, kWhite, kRed}},        // USA
    {{kRed, kWhite, kRed}, {kWhite, kBlue, kWhite}},         // RUS
    {{kNavy, kWhite, kNavy}, {kWhite, kNavy, kWhite}},       // JPN
    {{kRed, kBlue, kWhite}, {kWhite, kWhite, kRed}},         // CHI
    {{kYellow, kNavy, kWhite}, {kRed, kRed, kRed}},          // COL
    {{kSky, kBlack, kBlack}, {kWhite, kSky, kWhite}},        // URU
    {{kYellow, kBlue, kRed}, {kBlue, kBlue, kBlue}},         // ECU
    {{kRed, kBlack, kRed}, {kWhite, kWhite, kWhite}},        // BEL
    {{kWhite, kBlue, kWhite}, {kBlue, kWhite, kBlue}},       // GRE
    {{Rgb(230, 70, 70), kWhite, kBlue}, {kNavy, kNavy, kNavy}}, // CRO
    {{kRed, kWhite, kRed}, {kWhite, kRed, kWhite}},          // SUI
    {{kGreen, kWhite, kRed}, {kBlack, kBlack, kBlack}},      // MEX
    {{kRed, kBlue, kWhite}, {kWhite, kWhite, kWhite}},       // CRC
    {{kWhite, kBlue, kWhite}, {kBlue, kBlue, kBlue}},        // HON
    {{kGold, kGreen, kWhite}, {kGreen, kGreen, kGold}},      // AUS
    {{kRed, kBlack, kRed}, {kWhite, kWhite, kWhite}},        // KOR
    {{kWhite, kGreen, kWhite}, {kGreen, kWhite, kGreen}},    // ALG
    {{kWhite, kBlack, kWhite}, {kRed, kRed, kRed}},          // GHA
    {{kGreen, kRed, kYellow}, {kYellow, kGreen, kYellow}},   // CMR
    {{Rgb(0, 150, 85), kWhite, kWhite}, {kWhite, kGreen, kGreen}}, // NGA
    {{kOrange, kWhite, kGreen}, {kWhite, kOrange, kWhite}},  // CIV
    {{kWhite, kRed, kWhite}, {kRed, kWhite, kRed}},          // IRN
    {{kBlue, kBlue, kWhite}, {kWhite, kWhite, kBlue}},       // BHI
};

struct OutfitKit
{
    const char* word;
    KitColor shirt, shorts, socks, shoes;
};

const OutfitKit kOutfitKits[] = {
    {"bunny", Rgb(250, 190, 215), kWhite, Rgb(250, 190, 215), kWhite},
    {"hawaii", Rgb(255, 140, 30), Rgb(40, 170, 150), kWhite, kWhite},
    {"suit", Rgb(35, 35, 45), Rgb(60, 60, 70), kBlack, kBlack},
    {"oktoberfest", kWhite, Rgb(120, 75, 35), Rgb(235, 235, 215), Rgb(90, 55, 25)},
    {"mummy", Rgb(225, 215, 180), Rgb(205, 195, 160), Rgb(225, 215, 180), Rgb(150, 140, 110)},
    {"jackolantern", Rgb(240, 130, 20), Rgb(60, 40, 20), kBlack, Rgb(60, 40, 20)},
    {"skeleton", kBlack, kBlack, kBlack, kWhite},
};

// The skin tones 1..4, as the necks are tinted.
const KitColor kSkins[4] = {Rgb(250, 186, 91), Rgb(203, 102, 34), Rgb(169, 57, 17), Rgb(53, 0, 0)};
const KitColor kHair[5] = {Rgb(30, 25, 20), Rgb(110, 70, 30), Rgb(230, 200, 110), Rgb(170, 70, 30), Rgb(150, 148, 140)};
const KitColor kBrows[3] = {Rgb(40, 30, 20), Rgb(90, 60, 30), Rgb(150, 120, 70)};
constexpr KitColor kMouth = Rgb(150, 30, 40);
constexpr KitColor kGlove = Rgb(60, 200, 90);
// What an animation shows before the person's own sprite takes its place.
constexpr KitColor kBase = Rgb(128, 126, 120);

KitColor Darker(KitColor color)
{
    return Rgb(uint8_t(color.r * 3 / 4), uint8_t(color.g * 3 / 4), uint8_t(color.b * 3 / 4));
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t size = std::strlen(suffix);
    return text.size() >= size && text.compare(text.size() - size, size, suffix) == 0;
}

// The number after the last "_", or 0.
int TrailingNumber(const std::string& text)
{
    const size_t at = text.rfind('_');
    if (at == std::string::npos || at + 1 >= text.size())
        return 0;
    int value = 0;
    for (size_t i = at + 1; i < text.size(); ++i)
    {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return 0;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

KitColor Pick(const KitColor* table, size_t count, int oneBased)
{
    return oneBased >= 1 && size_t(oneBased) <= count ? table[oneBased - 1] : kMagenta;
}

enum class KitPart
{
    Shirt, Shoulder, Hip, Shorts, Shoe, Sock
};

struct KitPrefix
{
    const char* prefix;
    KitPart part;
};

// Longer prefixes first: "player_shorts_l_" before "player_shoe_" is no concern, but
// "player_shirt_neck" is a body part and is handled before these.
const KitPrefix kKitPrefixes[] = {
    {"player_shirt_", KitPart::Shirt},         {"player_shoulder_l_", KitPart::Shoulder},
    {"player_shoulder_r_", KitPart::Shoulder}, {"player_hip_", KitPart::Hip},
    {"player_shorts_l_", KitPart::Shorts},     {"player_shorts_r_", KitPart::Shorts},
    {"player_shoe_", KitPart::Shoe},           {"player_sock_", KitPart::Sock},
};

bool KitPartColor(const std::string& name, KitColor& color)
{
    for (const KitPrefix& kit : kKitPrefixes)
    {
        if (!StartsWith(name, kit.prefix))
            continue;
        std::string rest = name.substr(std::strlen(kit.prefix));
        if (StartsWith(rest, "hawaii_skin_0")) // sandals: bare feet
        {
            color = Pick(kSkins, std::size(kSkins), TrailingNumber(rest));
            return true;
        }
        const bool second = EndsWith(rest, "_2");
        if (second || EndsWith(rest, "_01"))
            rest.resize(rest.size() - (second ? 2 : 3));
        KitColor shirt = kMagenta, shorts = kMagenta, socks = kMagenta, shoes = kMagenta;
        bool known = false;
        if (!rest.empty() && rest.find_first_not_of("0123456789") == std::string::npos)
        {
            const TeamKitColors team = TeamKit(std::stoi(rest), second);
            shirt = team.shirt, shorts = team.shorts, socks = team.socks, shoes = team.shoes;
            known = std::stoi(rest) >= 1 && std::stoi(rest) <= 32;
        }
        for (const OutfitKit& outfit : kOutfitKits)
            if (rest == outfit.word)
            {
                shirt = outfit.shirt, shorts = outfit.shorts, socks = outfit.socks, shoes = outfit.shoes;
                known = true;
            }
        if (!known)
            return false;
        switch (kit.part)
        {
        case KitPart::Shirt: color = shirt; break;
        case KitPart::Shoulder: color = Darker(shirt); break;
        case KitPart::Hip: color = Darker(shorts); break;
        case KitPart::Shorts: color = shorts; break;
        case KitPart::Shoe: color = shoes; break;
        case KitPart::Sock: color = socks; break;
        }
        return true;
    }
    return false;
}

struct Named
{
    const char* name;
    KitColor color;
};

// Sprites that are the same for everyone.
const Named kFixed[] = {
    {"player_shirt_neck", kWhite}, // tinted with the skin tone at run time
    {"player_face_eye_l_pupil", Rgb(20, 20, 30)},
    {"player_face_eye_r_pupil", Rgb(20, 20, 30)},
    {"player_face_eye_l_blank", Rgb(250, 248, 240)},
    {"player_face_eye_r_blank", Rgb(250, 248, 240)},
    {"player_face_eye_l_closed", Rgb(70, 45, 35)},
    {"player_face_eye_r_closed", Rgb(70, 45, 35)},
    {"player_face_mouth_smile", kMouth},
    {"player_face_mouth_sad", kMouth},
    {"player_face_mouth_surprised", kMouth},
    {"player_face_mouth_breath", kBase},
    {"player_face_mouth_lol", kBase},
    {"player_hair_bunny", Rgb(250, 230, 240)},
    {"player_hat_oktoberfest", Rgb(40, 100, 50)},
    {"player_hat_mummy_top", Rgb(225, 215, 180)},
    {"player_hat_mummy_bottom", Rgb(205, 195, 160)},
    {"player_hat_jackolantern", Rgb(245, 140, 20)},
    {"player_hat_skeleton", Rgb(235, 235, 225)},
};

// Sprites in the person's skin tone, the tone's number last.
const char* const kSkinPrefixes[] = {
    "player_arm_l_", "player_arm_r_", "player_head_bottom_", "player_head_top_", "heavy_head_bottom_",
    "player_leg_", "player_face_nose_", "player_face_mouth_breath_", "player_face_mouth_lol_",
};
KitColor Explained(const std::string& name);
} // namespace

TeamKitColors TeamKit(int team, bool second)
{
    if (team < 1 || team > 32)
        return TeamKitColors{kWhite, kWhite, kWhite, kBlack};
    const Kit& kit = kKits[team - 1][second ? 1 : 0];
    return TeamKitColors{kit.shirt, kit.shorts, kit.socks, second ? kWhite : kBlack};
}

bool KitPageColor(const std::string& name, KitColor& color)
{
    color = Explained(name);
    return color.r != kMagenta.r || color.g != kMagenta.g || color.b != kMagenta.b;
}

namespace
{
// Magenta for a name no rule explains.
KitColor Explained(const std::string& name)
{
    for (const Named& fixed : kFixed)
        if (name == fixed.name)
            return fixed.color;
    KitColor color;
    if (KitPartColor(name, color))
        return color;
    const int number = TrailingNumber(name);
    if (StartsWith(name, "player_hair_"))
        return Pick(kHair, std::size(kHair), number);
    if (StartsWith(name, "player_face_beard_"))
        return Darker(Pick(kHair, std::size(kHair), number));
    if (StartsWith(name, "player_face_eyebrow_"))
        return Pick(kBrows, std::size(kBrows), number);
    if (name.find("_glove") != std::string::npos)
        return number != 0 ? kGlove : kBase;
    if (StartsWith(name, "player_arm_") && number == 0)
        return kBase;
    for (const char* prefix : kSkinPrefixes)
        if (StartsWith(name, prefix) && number != 0)
        {
            const KitColor skin = Pick(kSkins, std::size(kSkins), number);
            if (StartsWith(name, "player_face_mouth_"))
                return kMouth;
            return StartsWith(name, "player_face_nose_") ? Darker(skin) : skin;
        }
    return kMagenta;
}
} // namespace
