#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <random>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/SphericalHarmonicsPolynomialTransform.h"
#include "Runtime/Core/Math/Vector3.h"

namespace
{
const float kK = 2.9567931f; // 16 pi / 17

SphericalHarmonicsL2 Filled(float base)
{
    SphericalHarmonicsL2 sh;
    for (int i = 0; i < kSHCoefficientCount; ++i)
        sh.sh[i] = base + 0.25f * float(i);
    return sh;
}

// Real harmonics of the nine-coefficient basis, in double precision, for quadrature checks.
double Harmonic(int k, double x, double y, double z)
{
    const double pi = 3.14159265358979323846;
    const double n0 = 0.5 / std::sqrt(pi), n1 = std::sqrt(3.0 / (4.0 * pi)), n2 = 0.5 * std::sqrt(15.0 / pi);
    const double n6 = 0.25 * std::sqrt(5.0 / pi), n8 = 0.25 * std::sqrt(15.0 / pi);
    switch (k)
    {
    case 0: return n0;
    case 1: return -n1 * y;
    case 2: return n1 * z;
    case 3: return -n1 * x;
    case 4: return n2 * x * y;
    case 5: return -n2 * y * z;
    case 6: return n6 * (3.0 * z * z - 1.0);
    case 7: return -n2 * x * z;
    default: return n8 * (x * x - y * y);
    }
}

// Gauss-Legendre nodes and weights on [-1, 1] by Newton iteration.
void GaussLegendre(int n, std::vector<double>& nodes, std::vector<double>& weights)
{
    const double pi = 3.14159265358979323846;
    nodes.resize(n);
    weights.resize(n);
    for (int i = 0; i < n; ++i)
    {
        double x = std::cos(pi * (i + 0.75) / (n + 0.5));
        double dp = 0.0;
        for (int iteration = 0; iteration < 100; ++iteration)
        {
            double p0 = 1.0, p1 = x;
            for (int k = 2; k <= n; ++k)
            {
                const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (x * p1 - p0) / (x * x - 1.0);
            const double dx = p1 / dp;
            x -= dx;
            if (std::fabs(dx) < 1e-15)
                break;
        }
        nodes[i] = x;
        weights[i] = 2.0 / ((1.0 - x * x) * dp * dp);
    }
}

// Projection of (sum f_i Y_i) * (sum g_j Y_j) onto Y_0..Y_8, exact for these degrees.
std::vector<double> ProjectedProduct(const float* f, const float* g)
{
    const double pi = 3.14159265358979323846;
    std::vector<double> nodes, weights;
    GaussLegendre(8, nodes, weights);
    const int phiSteps = 16;
    std::vector<double> h(9, 0.0);
    for (size_t a = 0; a < nodes.size(); ++a)
    {
        const double z = nodes[a];
        const double r = std::sqrt(1.0 - z * z);
        for (int b = 0; b < phiSteps; ++b)
        {
            const double phi = 2.0 * pi * b / phiSteps;
            const double x = r * std::cos(phi), y = r * std::sin(phi);
            double fv = 0.0, gv = 0.0;
            for (int i = 0; i < 9; ++i)
            {
                fv += f[i] * Harmonic(i, x, y, z);
                gv += g[i] * Harmonic(i, x, y, z);
            }
            const double w = weights[a] * 2.0 * pi / phiSteps;
            for (int k = 0; k < 9; ++k)
                h[k] += w * fv * gv * Harmonic(k, x, y, z);
        }
    }
    return h;
}
} // namespace

TEST(SphericalHarmonicsL2, ClearAddAndAddScaled)
{
    SphericalHarmonicsL2 sh = Filled(1.0f);
    sh.Clear();
    for (int i = 0; i < kSHCoefficientCount; ++i)
        EXPECT_EQ(sh.sh[i], 0.0f) << i;

    const SphericalHarmonicsL2 a = Filled(1.0f);
    const SphericalHarmonicsL2 b = Filled(-3.0f);
    struct Case
    {
        bool scaled;
        float scale;
    };
    for (const Case& c : {Case{false, 1.0f}, Case{true, 2.0f}, Case{true, -0.5f}, Case{true, 0.0f}})
    {
        SphericalHarmonicsL2 result = a;
        if (c.scaled)
            result.AddScaled(b, c.scale);
        else
            result.Add(b);
        for (int i = 0; i < kSHCoefficientCount; ++i)
            EXPECT_FLOAT_EQ(result.sh[i], a.sh[i] + b.sh[i] * c.scale) << c.scale << " " << i;
    }
}

TEST(SphericalHarmonicsL2, LayoutIsChannelMajor)
{
    SphericalHarmonicsL2 sh;
    sh.GetCoefficient(1, 4) = 7.0f;
    sh.GetCoefficient(2, 8) = 9.0f;
    EXPECT_EQ(sh.sh[13], 7.0f);
    EXPECT_EQ(sh.sh[26], 9.0f);
    EXPECT_EQ(sh.GetChannel(2), sh.sh + 18);
}

TEST(SphericalHarmonicsL2, AddPackedL1ScaledMapsCoefficientsAndLeavesBandTwo)
{
    // Packed per channel: coefficient 0, 3, 1, 2.
    const float packed[kSHPackedL1Count] = {1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400};
    const SphericalHarmonicsL2 before = Filled(0.5f);
    for (float scale : {1.0f, 0.5f, -2.0f})
    {
        SphericalHarmonicsL2 sh = before;
        sh.AddPackedL1Scaled(packed, scale);
        for (int c = 0; c < kSHChannelCount; ++c)
        {
            const float* p = packed + 4 * c;
            const float expectedAdded[4] = {p[0], p[2], p[3], p[1]};
            for (int k = 0; k < 4; ++k)
                EXPECT_FLOAT_EQ(sh.GetCoefficient(c, k), before.GetCoefficient(c, k) + expectedAdded[k] * scale)
                    << c << " " << k;
            for (int k = 4; k < kSHCoefficientsPerChannel; ++k)
                EXPECT_EQ(sh.GetCoefficient(c, k), before.GetCoefficient(c, k)) << c << " " << k;
        }
    }
}

TEST(SphericalHarmonicsL2, AddAmbientLightAddsToConstantTermsOnly)
{
    const SphericalHarmonicsL2 before = Filled(2.0f);
    SphericalHarmonicsL2 sh = before;
    sh.AddAmbientLight(ColorRGBAf(0.25f, 0.5f, 0.75f, 123.0f));
    const float added[3] = {0.25f, 0.5f, 0.75f};
    for (int c = 0; c < kSHChannelCount; ++c)
        for (int k = 0; k < kSHCoefficientsPerChannel; ++k)
            EXPECT_FLOAT_EQ(sh.GetCoefficient(c, k), before.GetCoefficient(c, k) + (k == 0 ? added[c] : 0.0f));
}

TEST(SphericalHarmonicsL2, AddDirectionalLight)
{
    struct Case
    {
        Vector3f direction;
        ColorRGBAf color;
        int channel;
        std::map<int, float> nonZero; // coefficient -> value; every other coefficient stays 0
    };
    const float third = 1.0f / 3.0f;
    const std::vector<Case> cases = {
        {Vector3f(0, 0, 1), ColorRGBAf(1, 0, 0), 0,
         {{0, 0.2820948f * 0.2820948f * kK},
          {2, 0.4886025f * 0.3257350f * kK},
          {6, 0.9461747f * (2.0f / 3.0f) * 0.0788479f * kK}}},
        {Vector3f(1, 0, 0), ColorRGBAf(0, 2, 0), 1,
         {{0, 2 * 0.2820948f * 0.2820948f * kK},
          {3, 2 * 0.4886025f * 0.3257350f * kK},
          {6, 2 * 0.9461747f * -third * 0.0788479f * kK},
          {8, 2 * 0.5462742f * 0.1365685f * kK}}},
        {Vector3f(0, -1, 0), ColorRGBAf(0, 0, 0.5f), 2,
         {{0, 0.5f * 0.2820948f * 0.2820948f * kK},
          {1, -0.5f * 0.4886025f * 0.3257350f * kK},
          {6, 0.5f * 0.9461747f * -third * 0.0788479f * kK},
          {8, -0.5f * 0.5462742f * 0.1365685f * kK}}},
    };
    for (const Case& c : cases)
    {
        SphericalHarmonicsL2 sh;
        sh.AddDirectionalLight(c.direction, c.color);
        for (int channel = 0; channel < kSHChannelCount; ++channel)
            for (int k = 0; k < kSHCoefficientsPerChannel; ++k)
            {
                const auto it = c.nonZero.find(k);
                const float expected = channel == c.channel && it != c.nonZero.end() ? it->second : 0.0f;
                EXPECT_NEAR(sh.GetCoefficient(channel, k), expected, 1e-6f)
                    << c.direction.x << c.direction.y << c.direction.z << " ch " << channel << " k " << k;
            }
    }

    // Mixed terms: a diagonal direction feeds xy, yz and xz with their signs.
    const float s = 1.0f / std::sqrt(3.0f);
    SphericalHarmonicsL2 sh;
    sh.AddDirectionalLight(Vector3f(s, s, s), ColorRGBAf(1, 0, 0));
    EXPECT_NEAR(sh.GetCoefficient(0, 4), kK * 1.0925485f * s * s * 0.2731371f, 1e-6f);
    EXPECT_NEAR(sh.GetCoefficient(0, 5), kK * 1.0925485f * s * s * 0.2731371f, 1e-6f);
    EXPECT_NEAR(sh.GetCoefficient(0, 7), kK * 1.0925485f * s * s * 0.2731371f, 1e-6f);
    EXPECT_NEAR(sh.GetCoefficient(0, 6), 0.0f, 1e-6f);
    EXPECT_NEAR(sh.GetCoefficient(0, 8), 0.0f, 1e-6f);
}

TEST(SphericalHarmonicsPolynomialTransform, ProductMatchesQuadrature)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    for (int trial = 0; trial < 20; ++trial)
    {
        float f[9], g[9], h[9];
        for (int i = 0; i < 9; ++i)
        {
            f[i] = value(random);
            g[i] = value(random);
        }
        SHProduct(f, g, h);
        const std::vector<double> expected = ProjectedProduct(f, g);
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(h[k], expected[k], 2e-6) << trial << " " << k;
    }
}

TEST(SphericalHarmonicsPolynomialTransform, ProductOfBasisPairs)
{
    // Y0 * Y0 projects onto Y0 with 1 / (2 sqrt(pi)); Y2 * Y2 adds band-2 z^2 content.
    struct Case
    {
        int i, j;
        std::map<int, float> nonZero;
    };
    const std::vector<Case> cases = {
        {0, 0, {{0, 0.2820948f}}},
        {0, 5, {{5, 0.2820948f}}},
        {2, 2, {{0, 0.2820948f}, {6, 0.2523133f}}},
        {1, 1, {{0, 0.2820948f}, {6, -0.1261566f}, {8, -0.2185097f}}},
        {1, 3, {{4, 0.2185097f}}},
        {6, 6, {{0, 0.2820948f}, {6, 0.1802237f}}},
        {4, 5, {{7, 0.1560784f}}},
    };
    for (const Case& c : cases)
        for (bool swapped : {false, true})
        {
            float f[9] = {}, g[9] = {}, h[9];
            f[swapped ? c.j : c.i] = 1.0f;
            g[swapped ? c.i : c.j] = 1.0f;
            SHProduct(f, g, h);
            for (int k = 0; k < 9; ++k)
            {
                const auto it = c.nonZero.find(k);
                EXPECT_NEAR(h[k], it == c.nonZero.end() ? 0.0f : it->second, 1e-7f)
                    << c.i << "x" << c.j << " -> " << k;
            }
        }
}

TEST(SphericalHarmonicsPolynomialTransform, ConstantChannel)
{
    // p applied to a constant radiance: 2.3 v - 0.5795779 v^2 + 0.0600448 v^3.
    struct Case
    {
        float v;
        float expected;
    };
    for (const Case& c : {Case{1.0f, 1.780467f}, Case{0.5f, 1.012611f}, Case{2.0f, 2.762047f}})
    {
        SphericalHarmonicsL2 sh;
        for (int channel = 0; channel < kSHChannelCount; ++channel)
            sh.GetCoefficient(channel, 0) = c.v;
        ApplySHPolynomialTransform(sh);
        for (int channel = 0; channel < kSHChannelCount; ++channel)
        {
            EXPECT_NEAR(sh.GetCoefficient(channel, 0), c.expected, 1.5e-6f) << c.v;
            for (int k = 1; k < kSHCoefficientsPerChannel; ++k)
                EXPECT_EQ(sh.GetCoefficient(channel, k), 0.0f) << c.v << " " << k;
        }
    }
}

TEST(SphericalHarmonicsPolynomialTransform, ZeroStaysZeroAndSignIsNotOdd)
{
    SphericalHarmonicsL2 zero;
    ApplySHPolynomialTransform(zero);
    for (int i = 0; i < kSHCoefficientCount; ++i)
        EXPECT_EQ(zero.sh[i], 0.0f) << i;

    SphericalHarmonicsL2 positive, negative;
    for (int i = 0; i < kSHCoefficientCount; ++i)
    {
        positive.sh[i] = 0.1f + 0.02f * float(i % 9);
        negative.sh[i] = -positive.sh[i];
    }
    ApplySHPolynomialTransform(positive);
    ApplySHPolynomialTransform(negative);
    // The square term keeps the sum of the two results away from zero.
    EXPECT_GT(std::fabs(positive.sh[0] + negative.sh[0]), 0.01f);
}

TEST(SphericalHarmonicsPolynomialTransform, SmallInputsAreScaledByLinearTerm)
{
    const float epsilon = 1e-4f;
    for (int k = 0; k < kSHCoefficientsPerChannel; ++k)
    {
        SphericalHarmonicsL2 sh;
        sh.GetCoefficient(1, k) = epsilon;
        ApplySHPolynomialTransform(sh);
        EXPECT_NEAR(sh.GetCoefficient(1, k), 2.3f * epsilon, 2.3f * epsilon * 1e-3f) << k;
        // Whatever else appears comes from the square and cube terms: orders of magnitude smaller.
        for (int other = 0; other < kSHCoefficientsPerChannel; ++other)
        {
            if (other == k)
                continue;
            EXPECT_NEAR(sh.GetCoefficient(1, other), 0.0f, epsilon * 5e-3f) << k << " " << other;
        }
    }
}

TEST(SphericalHarmonicsPolynomialTransform, ChannelsAreIndependent)
{
    SphericalHarmonicsL2 a;
    for (int i = 0; i < kSHCoefficientCount; ++i)
        a.sh[i] = 0.3f + 0.05f * float(i);
    SphericalHarmonicsL2 b = a;
    for (int k = 0; k < kSHCoefficientsPerChannel; ++k)
        b.GetCoefficient(1, k) = -0.7f + 0.1f * float(k);

    ApplySHPolynomialTransform(a);
    ApplySHPolynomialTransform(b);
    for (int k = 0; k < kSHCoefficientsPerChannel; ++k)
    {
        EXPECT_EQ(a.GetCoefficient(0, k), b.GetCoefficient(0, k)) << k;
        EXPECT_EQ(a.GetCoefficient(2, k), b.GetCoefficient(2, k)) << k;
    }
    EXPECT_NE(a.GetCoefficient(1, 0), b.GetCoefficient(1, 0));
}
