#include "Tools/PlayerDataBuilder/ShippedResourceText.h"
#include <pugixml.hpp>
#include "Runtime/Core/Utilities/UTF8.h"

bool CheckShippedResourceText(const std::string& extension, const std::string& text, std::string& reason)
{
    if (extension != ".xml" && extension != ".txt")
    {
        reason = "a resource must be a .xml, .txt or .json file";
        return false;
    }
    if (!IsWellFormedUTF8(text.data(), text.size()))
    {
        reason = "not UTF-8 text";
        return false;
    }
    if (extension == ".xml")
    {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
        if (!parsed)
        {
            reason = "offset " + std::to_string(parsed.offset) + ": " + parsed.description();
            return false;
        }
    }
    return true;
}
