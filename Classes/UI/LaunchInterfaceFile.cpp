#include "Classes/UI/LaunchInterfaceFile.h"
#include <cctype>
#include <cstdlib>
#include <sstream>
#include "Classes/UI/PackageTextLines.h"

namespace
{
bool ParseColour(const std::string& text, LaunchInterfaceTopLevelView& view)
{
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    const unsigned long rgb = std::strtoul(text.c_str() + 1, nullptr, 16);
    view.red = uint8_t(rgb >> 16);
    view.green = uint8_t(rgb >> 8);
    view.blue = uint8_t(rgb);
    return true;
}

// A file name of the package's own folder: no separator, no control character.
bool IsResourceName(const std::string& name)
{
    if (name.empty())
        return false;
    for (const char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::string ReadLine(const std::string& line, LaunchInterfaceTopLevelView& view)
{
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '\t'))
        fields.push_back(field);
    if (fields.empty() || fields[0] != "view")
        return "not a view";
    if (fields.size() < 2 || !ParseColour(fields[1], view))
        return "the colour is not #RRGGBB";
    if (fields.size() > 3)
        return "more than a colour and an image";
    if (fields.size() == 3)
    {
        if (!IsResourceName(fields[2]))
            return "the image is not a resource name";
        view.image = fields[2];
    }
    return std::string();
}
} // namespace

bool ReadLaunchInterface(const std::string& text, std::vector<LaunchInterfaceTopLevelView>& views, std::string& error)
{
    views.clear();
    const bool read = ReadPackageTextLines(
        text,
        [&views](const std::string& line) {
            LaunchInterfaceTopLevelView view;
            const std::string reason = ReadLine(line, view);
            if (reason.empty())
                views.push_back(view);
            return reason;
        },
        error);
    if (!read)
        views.clear();
    return read;
}
