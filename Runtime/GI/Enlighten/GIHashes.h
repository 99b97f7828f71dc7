#pragma once
// The change hashes the GI scene manager compares each frame: one per light and one for the
// ambient environment (with the skybox material's content).
#include "Runtime/Core/Utilities/Hash128.h"

class Light;
class Material;

// Type, quantised world matrix (a directional light's position left out), range, spot angle,
// colour, intensities and shadow type.
Hash128 ComputeLightHash(const Light& light);
// From the render settings; all zero when the ambient intensity is not positive.
Hash128 GetAmbientHash();
// The material's saved properties (sorted per-property hashes), lightmap flags and keywords;
// all zero for null.
Hash128 ComputeMaterialHash(const Material* material);
