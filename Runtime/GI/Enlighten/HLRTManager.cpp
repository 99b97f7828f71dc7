#include "Runtime/GI/Enlighten/HLRTManager.h"
#include "Platform/GIKit/GeoMemory.h"
#include "Runtime/GI/Enlighten/AtlasedSystem.h"

HLRTManager::HLRTManager(const Enlighten::UpdateManagerProperties& properties)
    : Enlighten::MultithreadCpuUpdateManager(properties)
{
}

HLRTManager::~HLRTManager() {}

Enlighten::CpuSystem* HLRTManager::CreateSystem(const Enlighten::RadSystemCore* core,
                                                const Enlighten::InputWorkspace* workspace,
                                                const Enlighten::VisibilityData* visibility)
{
    return Geo::GeoNew<AtlasedSystem>(core, workspace, visibility);
}

HLRTManager* CreateHLRTManager(const Enlighten::UpdateManagerProperties& properties)
{
    return Geo::GeoNew<HLRTManager>(properties);
}

void ReleaseHLRTManager(HLRTManager* manager)
{
    Geo::GeoDelete(manager);
}
