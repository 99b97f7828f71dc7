#include "Runtime/Core/Math/SphericalHarmonicsPolynomialTransform.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"

namespace
{
struct SHTriple
{
    int a, b, c;
    float g; // integral of Y_a * Y_b * Y_c over the unit sphere
};

// Every non-zero triple-product integral of the nine harmonics, one entry per unordered
// index triple (a <= b <= c); the integral is symmetric in its three indices.
const SHTriple kTriples[] = {
    {0, 0, 0, 0.282094792f},  {0, 1, 1, 0.282094792f},  {0, 2, 2, 0.282094792f},  {0, 3, 3, 0.282094792f},
    {0, 4, 4, 0.282094792f},  {0, 5, 5, 0.282094792f},  {0, 6, 6, 0.282094792f},  {0, 7, 7, 0.282094792f},
    {0, 8, 8, 0.282094792f},  {1, 1, 6, -0.126156626f}, {1, 1, 8, -0.218509686f}, {1, 2, 5, 0.218509686f},
    {1, 3, 4, 0.218509686f},  {2, 2, 6, 0.252313252f},  {2, 3, 7, 0.218509686f},  {3, 3, 6, -0.126156626f},
    {3, 3, 8, 0.218509686f},  {4, 4, 6, -0.180223752f}, {4, 5, 7, 0.156078347f},  {5, 5, 6, 0.090111876f},
    {5, 5, 8, -0.156078347f}, {6, 6, 6, 0.180223752f},  {6, 7, 7, 0.090111876f},  {6, 8, 8, -0.180223752f},
    {7, 7, 8, 0.156078347f},
};

// h_k += g * f_i * g_j for one ordered (k, i, j).
inline void AddTerm(float* h, const float* f, const float* g, int k, int i, int j, float coefficient)
{
    h[k] += coefficient * f[i] * g[j];
}

// Adds the terms of every distinct ordering of the triple.
void AddTriple(float* h, const float* f, const float* g, const SHTriple& t)
{
    const int a = t.a, b = t.b, c = t.c;
    if (a == b && b == c)
    {
        AddTerm(h, f, g, a, a, a, t.g);
        return;
    }
    if (a == b || b == c)
    {
        // Two equal indices: p is the repeated one, q the other.
        const int p = b;
        const int q = a == b ? c : a;
        AddTerm(h, f, g, q, p, p, t.g);
        AddTerm(h, f, g, p, q, p, t.g);
        AddTerm(h, f, g, p, p, q, t.g);
        return;
    }
    AddTerm(h, f, g, a, b, c, t.g);
    AddTerm(h, f, g, a, c, b, t.g);
    AddTerm(h, f, g, b, a, c, t.g);
    AddTerm(h, f, g, b, c, a, t.g);
    AddTerm(h, f, g, c, a, b, t.g);
    AddTerm(h, f, g, c, b, a, t.g);
}

// Normalisation of each stored polynomial times its band's cosine-lobe factor.
const float kStoredScale[kSHCoefficientsPerChannel] = {0.2820948f,  -0.3257350f, 0.3257350f,
                                                       -0.3257350f, 0.2731371f,  -0.2731371f,
                                                       0.0788479f,  -0.2731371f, 0.1365685f};
const float kBandScale0 = 0.2820948f;
const float kBandScaleHigher = 0.3382043f;
const float kInverseBandScale0 = 3.5449078f;
const float kInverseBandScaleHigher = 2.9567931f;
} // namespace

void SHProduct(const float* f, const float* g, float* h)
{
    for (int k = 0; k < kSHCoefficientsPerChannel; ++k)
        h[k] = 0.0f;
    for (const SHTriple& t : kTriples)
        AddTriple(h, f, g, t);
}

void ApplySHPolynomialTransform(SphericalHarmonicsL2& sh)
{
    for (int c = 0; c < kSHChannelCount; ++c)
    {
        float* channel = sh.GetChannel(c);
        float x[kSHCoefficientsPerChannel];
        for (int i = 0; i < kSHCoefficientsPerChannel; ++i)
        {
            const float a = channel[i] / kStoredScale[i];
            x[i] = a * (i == 0 ? kBandScale0 : kBandScaleHigher);
        }

        float x2[kSHCoefficientsPerChannel];
        float x3[kSHCoefficientsPerChannel];
        SHProduct(x, x, x2);
        SHProduct(x2, x, x3);

        for (int i = 0; i < kSHCoefficientsPerChannel; ++i)
        {
            const float y = 2.3f * x[i] - 2.0545499f * x2[i] + 0.754545f * x3[i];
            channel[i] = y * (i == 0 ? kInverseBandScale0 : kInverseBandScaleHigher) * kStoredScale[i];
        }
    }
}
