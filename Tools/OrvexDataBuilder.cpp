// Writes the player data folder the player ships with: OrvexDataBuilder <folder>.
#include <cstdio>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Text/TextLibraryRegistration.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    StartEngineRuntime();
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    RegisterTextLibrary();
    Object::InitializeAllClasses();
    std::string error;
    const bool built = BuildPlayerData(argv[1], PlayerDataOptions(), error);
    if (!built)
        std::fprintf(stderr, "OrvexDataBuilder: %s\n", error.c_str());
    StopEngineRuntime();
    return built ? 0 : 1;
}
