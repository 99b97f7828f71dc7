#pragma once
// The script host's registration call: the player module and the scripting bridge below
// it, the host's classes, the engine's script API and its natives, and the host's services
// to the engine.
void RegisterScriptingLibrary();
