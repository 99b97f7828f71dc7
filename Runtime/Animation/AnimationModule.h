#pragma once
// The animation module: its engine interface object, started and stopped through the
// module callback table, and the legacy runtime (clip hook, manager, network provider)
// started and stopped with the Animation class.
namespace AnimationModule
{
void AddModuleRegistration();
void StartAnimationModule(void*);
void StopAnimationModule();
void StartLegacyRuntime();
void StopLegacyRuntime();
} // namespace AnimationModule
