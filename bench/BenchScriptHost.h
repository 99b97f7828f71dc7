#pragma once
// The managers a benchmark that runs script components installs by hand, as start-up would:
// time on the benchmark's clock, delayed calls and the script manager with the engine's and
// the game's assemblies.
#include "bench/BenchManagers.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/TimeManager.h"

namespace bench
{
inline void InstallScriptHostManagers(double (*clock)())
{
    Orvex::CreateBehaviourManagers();
    SetTimeManagerRealtimeClock(clock);
    InstallManager(kTimeManager, ClassID(TimeManager));
    InstallManager(kDelayedCallManager, ClassID(DelayedCallManager));
    GetTimeManager().AfterLoad(AfterLoadMode::Default);
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);
    InstallManager(kMonoManager, ClassID(MonoManager));
    MonoManager& manager = static_cast<MonoManager&>(*ManagerByIndex(kMonoManager));
    manager.GetAssemblyNames() = {"OrvexEngine.dll", "Game.dll"};
    manager.AfterLoad(AfterLoadMode::LoadedFromFile);
}

inline void RemoveScriptHostManagers()
{
    RemoveManager(kMonoManager);
    RemoveManager(kDelayedCallManager);
    RemoveManager(kTimeManager);
    SetTimeManagerRealtimeClock(nullptr);
}
} // namespace bench
