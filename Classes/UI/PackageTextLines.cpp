#include "Classes/UI/PackageTextLines.h"
#include <sstream>

bool ReadPackageTextLines(const std::string& text, const std::function<std::string(const std::string&)>& read,
                          std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string reason = read(line);
        if (!reason.empty())
        {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    return true;
}
