#pragma once
// The process-wide procedural-material system and its generation worker: made at start-up
// by the player and the data builder, so that the frame loop and the load operations reach
// it, and removed at shutdown.

// Creates the system (load generation 0, empty lists), starts its worker and installs it.
// Does nothing when one is installed already.
void InstallProceduralMaterialSystem();
// Stops the worker, uninstalls the system and frees it. Runs after the procedural objects
// are gone: their clean-up takes them out of the system.
void RemoveProceduralMaterialSystem();
