#pragma once
// The natives of OrvexEngine.LayerMask: layer names from the tag manager.
void RegisterLayerNatives();
