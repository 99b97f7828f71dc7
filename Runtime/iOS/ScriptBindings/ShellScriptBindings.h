#pragma once
// The scripting API's natives that stand on the shell's services (touches, sensors,
// preferences, the device and the display): registered with the shell's library.
void RegisterShellScriptBindings();
