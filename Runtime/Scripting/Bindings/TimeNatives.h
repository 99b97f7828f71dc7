#pragma once
// The natives of the scripting API's Time over the time manager.
void RegisterTimeNatives();
