#pragma once
// Colours: four float32 (r, g, b, a), and four bytes packed with r in the lowest byte.
#include <cstdint>

struct ColorRGBAf
{
    float r, g, b, a;

    ColorRGBAf() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}

    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }

    ColorRGBAf operator+(const ColorRGBAf& c) const { return ColorRGBAf(r + c.r, g + c.g, b + c.b, a + c.a); }
    ColorRGBAf operator-(const ColorRGBAf& c) const { return ColorRGBAf(r - c.r, g - c.g, b - c.b, a - c.a); }
    ColorRGBAf operator*(float s) const { return ColorRGBAf(r * s, g * s, b * s, a * s); }
    bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }
};

struct ColorRGBA32
{
    uint8_t r, g, b, a;

    ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    explicit ColorRGBA32(uint32_t packed)
        : r(uint8_t(packed)), g(uint8_t(packed >> 8)), b(uint8_t(packed >> 16)), a(uint8_t(packed >> 24))
    {
    }

    uint32_t GetUInt32() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24; }
    bool operator==(const ColorRGBA32& c) const { return GetUInt32() == c.GetUInt32(); }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};
