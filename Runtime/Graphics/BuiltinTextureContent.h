#pragma once
// The pixels of the built-in lookup textures, computed in code: light attenuation, halo
// falloff, random rotations, ordered-dither masks and the specular N.H x roughness table.
#include <cstdint>

// Normalised light attenuation over the squared distance d in [0, 1]: 1 / (1 + 25 d), faded
// to 0 from 0.64 on; 0 past 1.
float LightAttenuateNormalized(float d);

// The engine's xorshift generator with four words of state.
struct BuiltinTextureRandom
{
    uint32_t x, y, z, w;
    // The state of seed s: x = s, each further word = previous * 1812433253 + 1.
    static BuiltinTextureRandom FromSeed(uint32_t seed);
    uint32_t Next();
};

// One RGBA32 pixel of the random-rotation texture, drawing one value from the generator.
void BuiltinRandomRotationPixel(BuiltinTextureRandom& random, uint8_t rgba[4]);
// Texel (x, y) of the 64 x 64 halo.
uint8_t BuiltinHaloValue(int x, int y);
// Texel x of the 1024-wide attenuation texture, in 16 bits or 8 bits.
uint16_t BuiltinAttenuationValue16(int x);
uint8_t BuiltinAttenuationValue8(int x);
// Byte (x, y) of the 4 x 64 dither mask: 16 levels of 4 x 4 cells.
uint8_t BuiltinDitherMaskValue(int x, int y);
// Texel (x, y) of the width x height specular lookup, in [0, 1] after the sRGB curve.
float BuiltinNHxRoughnessValue(int x, int y, int width, int height);
