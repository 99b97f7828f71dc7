#pragma once
// What the render loops read and switch of the scene's render settings, without the render
// settings' header: the ambient built-ins set once per loop call, the ambient probe every
// object's light block starts from, and the fog switch deferred shading turns off around its
// forward remainder. Each does nothing (or answers null / false) without render settings.

void SetupSceneAmbient();
// The 27 coefficients of the final ambient probe.
const float* GetSceneAmbientSH();
bool GetSceneFogEnabled();
void SetSceneFogEnabled(bool enabled);
