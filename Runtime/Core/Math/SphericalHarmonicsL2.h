#pragma once
// Lighting up to spherical-harmonics band 2: nine coefficients per colour channel,
// channel-major (red 0..8, green 0..8, blue 0..8). Coefficient order per channel:
// constant, y, z, x, xy, yz, z^2 - 1/3, xz, x^2 - y^2.
struct Vector3f;
struct ColorRGBAf;

enum
{
    kSHCoefficientsPerChannel = 9,
    kSHChannelCount = 3,
    kSHCoefficientCount = kSHCoefficientsPerChannel * kSHChannelCount,
    // First-order probe packed as four floats per channel: coefficients 0, 3, 1, 2.
    kSHPackedL1Count = 4 * kSHChannelCount,
};

struct SphericalHarmonicsL2
{
    float sh[kSHCoefficientCount];

    SphericalHarmonicsL2() { Clear(); }

    float& GetCoefficient(int channel, int k) { return sh[channel * kSHCoefficientsPerChannel + k]; }
    float GetCoefficient(int channel, int k) const { return sh[channel * kSHCoefficientsPerChannel + k]; }
    float* GetChannel(int channel) { return sh + channel * kSHCoefficientsPerChannel; }
    const float* GetChannel(int channel) const { return sh + channel * kSHCoefficientsPerChannel; }

    void Clear();
    void Add(const SphericalHarmonicsL2& other);
    void AddScaled(const SphericalHarmonicsL2& other, float scale);
    // packed: kSHPackedL1Count floats.
    void AddPackedL1Scaled(const float* packed, float scale);
    // Adds (r, g, b) to the constant coefficient of each channel.
    void AddAmbientLight(const ColorRGBAf& color);
    // direction is expected to be of unit length; it is used as given.
    void AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color);
};

static_assert(sizeof(SphericalHarmonicsL2) == kSHCoefficientCount * sizeof(float), "27 floats, no padding");
