#pragma once
// The natives of OrvexEngine.Rendering.SphericalHarmonicsL2: they work in place on the 27
// coefficients the script passes by reference.
void RegisterLightProbeNatives();
