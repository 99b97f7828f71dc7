#include "Tools/PlayerDataBuilder/DataBuilderEntry.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Graphics/ProceduralMaterialSystemInstallation.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"

int RunDataBuilder(int argc, char** argv, DataBuilderRegistration registerClasses)
{
    PlayerDataOptions options;
    int next = 1;
    if (argc == 4 && std::strcmp(argv[1], "--content") == 0)
    {
        options.contentFolder = argv[2];
        next = 3;
    }
    if (argc - next != 1)
    {
        std::fprintf(stderr, "usage: %s [--content <sources folder>] <data folder>\n", argv[0]);
        return 2;
    }
    StartEngineRuntime();
    InstallProceduralMaterialSystem();
    if (registerClasses != nullptr)
        registerClasses();
    Object::InitializeAllClasses();
    std::string error;
    const bool built = BuildPlayerDataFolder(argv[next], options, error);
    if (!built)
        std::fprintf(stderr, "OrvexDataBuilder: %s\n", error.c_str());
    RemoveProceduralMaterialSystem();
    StopEngineRuntime();
    return built ? 0 : 1;
}
