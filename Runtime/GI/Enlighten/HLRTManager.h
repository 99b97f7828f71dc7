#pragma once
// The engine's update manager: the kit's, making AtlasedSystem objects for new systems.
#include "Platform/GIKit/UpdateManager.h"

class HLRTManager : public Enlighten::MultithreadCpuUpdateManager
{
public:
    explicit HLRTManager(const Enlighten::UpdateManagerProperties& properties);
    ~HLRTManager() override;

    Enlighten::CpuSystem* CreateSystem(const Enlighten::RadSystemCore* core, const Enlighten::InputWorkspace* workspace,
                                       const Enlighten::VisibilityData* visibility) override;
};

// Through the kit's allocator; null when it refuses.
HLRTManager* CreateHLRTManager(const Enlighten::UpdateManagerProperties& properties);
void ReleaseHLRTManager(HLRTManager* manager);
