#pragma once
// The script host the benchmarks start by hand, as start-up would: behaviour managers, a
// clock the benchmark drives, time and delayed calls, and the script manager over the
// engine's and the game's assemblies.
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/TimeManager.h"
#include "bench/BenchManagers.h"

namespace bench
{
inline void StartScriptHost(double (*clock)())
{
    Object::InitializeAllClasses();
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
