#pragma once
// The skybox path of the GI environment capture: the sky material drawn into each cube face of
// a small temporary target and read back.
class Material;

// False when render textures are off, the device is in no state to draw or no target can be had.
bool CaptureSkyboxEnvironment(Material& skybox, int resolution, float* output);
