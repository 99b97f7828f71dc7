#pragma once
// The natives of the scripting API's Debug over the engine's logging call.
void RegisterDebugNatives();
