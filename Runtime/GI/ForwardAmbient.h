#pragma once
// The scene's ambient lighting as the render loops read it, without the render settings'
// header: the ambient built-ins set once per loop call and the ambient probe every object's
// light block starts from.

// The render settings' SetupAmbient; nothing without render settings.
void SetupSceneAmbient();
// The 27 coefficients of the final ambient probe, or null without render settings.
const float* GetSceneAmbientSH();
