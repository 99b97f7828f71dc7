#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"

void SphericalHarmonicsL2::Clear()
{
    for (int i = 0; i < kSHCoefficientCount; ++i)
        sh[i] = 0.0f;
}

void SphericalHarmonicsL2::Add(const SphericalHarmonicsL2& other)
{
    for (int i = 0; i < kSHCoefficientCount; ++i)
        sh[i] += other.sh[i];
}

void SphericalHarmonicsL2::AddScaled(const SphericalHarmonicsL2& other, float scale)
{
    for (int i = 0; i < kSHCoefficientCount; ++i)
        sh[i] += other.sh[i] * scale;
}

void SphericalHarmonicsL2::AddPackedL1Scaled(const float* packed, float scale)
{
    // Only the first-order coefficients take part; band 2 is left as it is.
    for (int c = 0; c < kSHChannelCount; ++c)
    {
        float* channel = GetChannel(c);
        channel[0] += packed[4 * c + 0] * scale;
        channel[1] += packed[4 * c + 2] * scale;
        channel[2] += packed[4 * c + 3] * scale;
        channel[3] += packed[4 * c + 1] * scale;
    }
}

void SphericalHarmonicsL2::AddAmbientLight(const ColorRGBAf& color)
{
    GetChannel(0)[0] += color.r;
    GetChannel(1)[0] += color.g;
    GetChannel(2)[0] += color.b;
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3f& direction, const ColorRGBAf& color)
{
    // 16 pi / 17: normalises the windowed cosine lobe.
    const float kNormalization = 2.9567931f;
    const float x = direction.x, y = direction.y, z = direction.z;

    float basis[kSHCoefficientsPerChannel];
    basis[0] = 0.2820948f;
    basis[1] = -0.4886025f * y;
    basis[2] = 0.4886025f * z;
    basis[3] = -0.4886025f * x;
    basis[4] = 1.0925485f * x * y;
    basis[5] = -1.0925485f * y * z;
    basis[6] = 0.9461747f * (z * z - 1.0f / 3.0f);
    basis[7] = -1.0925485f * x * z;
    basis[8] = 0.5462742f * (x * x - y * y);

    static const float kBandWeights[kSHCoefficientsPerChannel] = {
        0.2820948f, -0.3257350f, 0.3257350f, -0.3257350f, 0.2731371f, -0.2731371f, 0.0788479f, -0.2731371f, 0.1365685f};

    const float values[kSHChannelCount] = {color.r, color.g, color.b};
    for (int c = 0; c < kSHChannelCount; ++c)
    {
        const float scaled = values[c] * kNormalization;
        float* channel = GetChannel(c);
        for (int k = 0; k < kSHCoefficientsPerChannel; ++k)
            channel[k] += (scaled * basis[k]) * kBandWeights[k];
    }
}
