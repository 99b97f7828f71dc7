#pragma once
// The natives of OrvexEngine.Light.
void RegisterLightNatives();
