#pragma once
// The scripting bridge's registration call, after the player module's: the runtime's core
// classes. The script host's registration calls it. Calling it again changes nothing.
void RegisterScriptingBridgeLibrary();
