#include "Platform/Http/HttpChallengeParser.h"
#include "Platform/Http/HttpText.h"

bool FindBasicHttpChallenge(const std::string& value, std::string* realm)
{
    for (size_t at = 0; at < value.size(); ++at)
    {
        bool tokenStart = at == 0 || value[at - 1] == ' ' || value[at - 1] == ',';
        if (!tokenStart || !HttpStartsWithIgnoringCase(value, at, "basic"))
            continue;
        size_t after = at + 5;
        if (after < value.size() && value[after] != ' ' && value[after] != ',')
            continue;
        realm->clear();
        size_t realmAt = after;
        while (realmAt < value.size() && !HttpStartsWithIgnoringCase(value, realmAt, "realm="))
            ++realmAt;
        if (realmAt < value.size())
        {
            size_t start = realmAt + 6;
            if (start < value.size() && value[start] == '"')
            {
                size_t end = value.find('"', start + 1);
                *realm =
                    value.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
            }
            else
            {
                size_t end = value.find_first_of(", ", start);
                *realm = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
            }
        }
        return true;
    }
    return false;
}
