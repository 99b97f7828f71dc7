#pragma once
// The natives of the scripting API's WWW over the engine's download.
void RegisterWWWNatives();
