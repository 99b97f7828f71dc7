#include "Runtime/Graphics/ProceduralMaterialSystemInstallation.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Graphics/ProceduralGenerationWorker.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"

namespace
{
ProceduralMaterialSystem* gInstalledSystem = nullptr;
ProceduralGenerationWorker* gInstalledWorker = nullptr;
} // namespace

void InstallProceduralMaterialSystem()
{
    if (gInstalledSystem != nullptr)
        return;
    gInstalledSystem = ORVEX_NEW(ProceduralMaterialSystem, kMemSubstance)();
    gInstalledWorker = ORVEX_NEW(ProceduralGenerationWorker, kMemSubstance)(*gInstalledSystem);
    gInstalledWorker->Start();
    SetProceduralMaterialSystem(gInstalledSystem);
}

void RemoveProceduralMaterialSystem()
{
    if (gInstalledSystem == nullptr)
        return;
    // The worker first: it may still hand results to the system.
    ORVEX_DELETE(gInstalledWorker, kMemSubstance);
    gInstalledWorker = nullptr;
    if (GetProceduralMaterialSystem() == gInstalledSystem)
        SetProceduralMaterialSystem(nullptr);
    ORVEX_DELETE(gInstalledSystem, kMemSubstance);
    gInstalledSystem = nullptr;
}
