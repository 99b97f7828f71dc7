#include "Game/Flow/Customization/TeamFile.h"
#include <charconv>
#include <pugixml.hpp>

namespace Game
{
namespace
{
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A decimal integer with an optional sign, spaces around it allowed; nothing else.
bool ParseInteger(const char* text, int32_t* value)
{
    const char* begin = text;
    const char* end = text + std::char_traits<char>::length(text);
    while (begin != end && IsSpace(*begin))
        ++begin;
    while (end != begin && IsSpace(end[-1]))
        --end;
    if (begin != end && *begin == '+')
        ++begin;
    if (begin == end || IsSpace(*begin))
        return false;
    const std::from_chars_result result = std::from_chars(begin, end, *value);
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace

const PlayerInfo* FindPlayerInfo(const PlayerInfoList& people, int32_t id)
{
    for (const PlayerInfo& person : people)
        if (person.id == id)
            return &person;
    return nullptr;
}

bool ReadTeamXml(const char* text, size_t size, TeamInfo* out, std::string* error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text, size);
    if (!parsed)
    {
        *error = std::string("bad XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node root = document.document_element();
    if (!root)
    {
        *error = "no root element";
        return false;
    }
    TeamInfo team;
    static const char* const kAttributes[] = {"id", "skincolor", "hair", "eyebrows", "beard", "nose"};
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling())
    {
        if (node.type() != pugi::node_element)
            continue;
        int32_t values[6];
        for (int i = 0; i < 6; ++i)
        {
            if (!ParseInteger(node.attribute(kAttributes[i]).value(), &values[i]))
            {
                *error = std::string("person without a number in \"") + kAttributes[i] + "\"";
                return false;
            }
        }
        const PlayerInfo person{values[0], values[1], values[2], values[3], values[4], values[5]};
        // Ids are unique within each kind; a keeper may share his id with a field player.
        PlayerInfoList& kind =
            node.attribute("keeper") ? team.keepers : node.attribute("heavy") ? team.heavies : team.players;
        if (FindPlayerInfo(kind, person.id))
        {
            *error = "id " + std::to_string(person.id) + " given twice";
            return false;
        }
        kind.push_back(person);
    }
    *out = std::move(team);
    return true;
}
} // namespace Game
