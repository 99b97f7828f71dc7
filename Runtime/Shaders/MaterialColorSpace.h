#pragma once
// The colour-space rule of material and property-block values: in linear rendering, colour
// channels go into the sheet converted from gamma and come back converted to gamma; alpha
// never changes.
#include <cstdint>

struct ColorRGBAf;

// One channel, gamma to linear.
float GammaToLinearSpace(float value);
// One 8-bit channel, gamma to linear, rounded.
uint8_t GammaToLinearSpaceByte(uint8_t value);
// One channel, linear to gamma.
float LinearToGammaSpace(float value);
// r, g and b gamma to linear; alpha as it is.
ColorRGBAf GammaToLinearSpace(const ColorRGBAf& color);
// Whether the engine renders in linear space now.
bool IsLinearColorSpaceActive();
