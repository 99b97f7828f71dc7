#include "Classes/Orvex/PlayerRandomSeed.h"
#include <cstring>
#include "Platform/Posix/TextFields.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
bool gFixed = false;
std::string gFixedBy;
} // namespace

bool ParsePlayerRandomSeedSwitch(int argc, char** argv, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-seed") != 0)
            continue;
        uint32_t seed = 0;
        if (i + 1 >= argc || !ParseWholeField(argv[i + 1], &seed))
        {
            error = "-seed needs a whole number from 0 to 4294967295";
            return false;
        }
        return FixPlayerRandomSeed(seed, "-seed", error);
    }
    return true;
}

bool FixPlayerRandomSeed(uint32_t seed, const char* by, std::string& error)
{
    if (gFixed && seed != GetScriptingRandomSeed())
    {
        error = std::string(by) + " fixes the random seed " + std::to_string(seed) + ", but " + gFixedBy +
                " fixed it to " + std::to_string(GetScriptingRandomSeed());
        return false;
    }
    if (!gFixed)
    {
        gFixed = true;
        gFixedBy = by;
    }
    SeedScriptingRandomState(seed);
    return true;
}

uint32_t GetPlayerRandomSeed()
{
    return GetScriptingRandomSeed();
}

void ResetPlayerRandomSeed()
{
    gFixed = false;
    gFixedBy.clear();
}
