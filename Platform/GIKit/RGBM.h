#pragma once
// RGBM texels: a linear colour over a range as three bytes of colour and one multiplier, the
// colour being rgb / 255 × m / 255 × range. The solver's outputs use it over 5, the emission
// images over their emission scale.
#include <cstdint>

namespace Enlighten
{
// The smallest multiplier that holds the largest channel; channels above the range saturate.
void EncodeRGBM(const float color[3], float range, uint8_t out[4]);
void DecodeRGBM(const uint8_t texel[4], float range, float color[3]);
} // namespace Enlighten
