#pragma once
// Brings the engine runtime up and down: main-thread record, memory manager,
// static initialisers. Each runs once; a second call does nothing.

void StartEngineRuntime();
void StopEngineRuntime();
bool IsEngineRuntimeStarted();
