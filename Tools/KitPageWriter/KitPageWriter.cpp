// Writes the footballers' sprite pages "player_test" and "player_test_hd" into a content
// folder: OrvexKitPageWriter <content folder>. The sprites are every name the kit rules can
// give any person of the shipped team files in any outfit, with or without gloves, each drawn
// from the part's drawing under "Art/Kit/" painted in the colour of what it shows: the team's
// shirt, shorts and socks, the skin tones, hair.
// Run it again whenever a team file or the kit rules change.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include "Game/Flow/Customization/TeamFile.h"
#include "Game/Flow/Customization/TeamKits.h"
#include "Tools/KitPageWriter/KitPageColors.h"
#include "Tools/KitPageWriter/KitPageShapes.h"

namespace
{
bool ReadTeam(const std::string& path, Game::TeamInfo& team, std::string& error)
{
    std::ifstream stream(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.is_open())
    {
        error = path + ": cannot be read";
        return false;
    }
    std::string reason;
    if (!Game::ReadTeamXml(text.data(), text.size(), &team, &reason))
    {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

// Names shown on the person's own page, and the animations' base names, which are always
// looked up on "player_test".
struct KitNames
{
    std::set<std::string> shown;
    std::set<std::string> bases;
};

void AddLook(const Game::AppearanceLook& look, KitNames& names)
{
    for (const auto& [type, part] : look)
    {
        if (!part.sprite.empty())
            names.shown.insert(part.sprite);
        for (const auto& [base, replacement] : part.spriteMap)
        {
            names.bases.insert(base);
            names.shown.insert(replacement);
        }
    }
}

std::string Hex(uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof(text), "#%06x", unsigned(rgb & 0xffffff));
    return text;
}

std::string Hex(KitColor color) { return Hex(uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b); }

// The key colours a drawing is made in, read once per drawing: only those are painted.
bool DrawingKeys(const std::string& content, const std::string& drawing, std::map<std::string, std::set<uint32_t>>& read,
                 std::set<uint32_t>& keys, std::string& error)
{
    const auto known = read.find(drawing);
    if (known != read.end())
    {
        keys = known->second;
        return true;
    }
    std::ifstream stream(content + "/" + drawing, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.is_open() || text.empty())
    {
        error = drawing + ": cannot be read";
        return false;
    }
    keys.clear();
    for (const uint32_t key : {kKitKeyMain, kKitKeyShade, kKitKeyLight, kKitKeyLine})
        if (text.find(Hex(key)) != std::string::npos)
            keys.insert(key);
    if (keys.count(kKitKeyMain) == 0)
    {
        error = drawing + ": has no shape in the main key colour " + Hex(kKitKeyMain);
        return false;
    }
    read[drawing] = keys;
    return true;
}

bool WritePage(const std::string& content, const std::string& path, int cell, const std::set<std::string>& names,
               std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "{\"page\": {\"cell\": " << cell << ", \"sprites\": [\n";
    size_t index = 0;
    std::map<std::string, std::set<uint32_t>> drawings;
    for (const std::string& name : names)
    {
        KitColor color;
        if (!KitPageColor(name, color))
        {
            error = "no colour rule for the sprite " + name;
            return false;
        }
        const std::string drawing = KitPageShape(name);
        if (drawing.empty())
        {
            error = "no drawing for the sprite " + name;
            return false;
        }
        std::set<uint32_t> keys;
        if (!DrawingKeys(content, drawing, drawings, keys, error))
            return false;
        out << "  {\"name\": \"" << name << "." << index << "\", \"svg\": \"" << drawing << "\", \"paint\": {";
        bool first = true;
        for (const KitPaint& paint : KitPagePaint(color))
            if (keys.count(paint.key) != 0)
            {
                out << (first ? "" : ", ") << "\"" << Hex(paint.key) << "\": \"" << Hex(paint.color) << "\"";
                first = false;
            }
        out << "}}" << (index + 1 < names.size() ? "," : "") << "\n";
        ++index;
    }
    out << "]}}\n";
    if (!out)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <content folder>\n", argv[0]);
        return 2;
    }
    const std::string content = argv[1];
    KitNames names;
    std::string error;
    for (int32_t id = 1; id <= Game::kTeamCount; ++id)
    {
        Game::TeamInfo team;
        if (!ReadTeam(content + "/Resources/Data/Teams/" + Game::TeamIDName(Game::TeamID(id)) + ".xml", team, error))
        {
            std::fprintf(stderr, "OrvexKitPageWriter: %s\n", error.c_str());
            return 1;
        }
        for (const Game::PlayerInfoList* people : {&team.players, &team.keepers, &team.heavies})
            for (const Game::PlayerInfo& person : *people)
                for (int32_t outfit = 0; outfit <= int32_t(Game::Outfit::HELLOWEEN_SKELETON); ++outfit)
                    for (const bool gloves : {false, true})
                    {
                        Game::AppearanceLook look;
                        Game::AddBodyLook(look, person, person.skincolor, gloves, Game::Outfit(outfit));
                        Game::AddOutfitLook(look, id, Game::Outfit(outfit), person.skincolor);
                        AddLook(look, names);
                    }
    }
    std::set<std::string> standard = names.shown;
    standard.insert(names.bases.begin(), names.bases.end());
    const std::string folder = content + "/Resources/TexturePages/";
    // The HD page draws twice as fine; both keep within the widest texture a page may take.
    if (!WritePage(content, folder + Game::AppearancePage(false) + ".json", 32, standard, error) ||
        !WritePage(content, folder + Game::AppearancePage(true) + ".json", 64, names.shown, error))
    {
        std::fprintf(stderr, "OrvexKitPageWriter: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu sprites on %s, %zu on %s\n", standard.size(), Game::AppearancePage(false), names.shown.size(),
                Game::AppearancePage(true));
    return 0;
}
