#pragma once
// Start and stop of the 2D physics module: the manager (registered as the engine's 2D
// physics interface), the world object and the frame-loop hooks.
namespace Physics2DModule
{
// The manager, from the module callback lists; safe to call again.
void CreateManager();
void DestroyManager();
// The world object and the hooks; creates the manager first when it is missing.
void Initialize();
void Shutdown();
// Adds the module's registration to the engine's module list (once).
void AddModuleRegistration();
} // namespace Physics2DModule
