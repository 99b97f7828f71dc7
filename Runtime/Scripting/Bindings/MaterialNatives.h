#pragma once
// The natives of OrvexEngine.Material and OrvexEngine.Shader, and the pass Material.SetPass
// set up last, which the immediate drawing calls draw with.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class ChannelAssigns;

void RegisterMaterialNatives();

// The shader of the last pass set up for immediate drawing (0 before any) and a copy of the
// channels it reads (null before any, or when the last SetPass failed on the device).
InstanceID GetImmediateDrawingShaderID();
const ChannelAssigns* GetImmediateDrawingChannels();
