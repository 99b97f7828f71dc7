#pragma once
// The natives of the scripting API's Application that need only the player module, and the
// forwarding of every logged message to the scripts' log handlers. OpenURL is the shell's.
void RegisterApplicationNatives();
