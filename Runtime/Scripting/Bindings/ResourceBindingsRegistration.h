#pragma once
// The natives of resources, text assets, asset bundles, layer masks and typeof, in one step.
void RegisterResourceAreaNatives();
