#include "Runtime/ParticleSystem/Modules/PiecewiseCubic.h"
#include <algorithm>
#include <cmath>
#include "Runtime/ParticleSystem/Modules/IntegratedRange.h"
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"

namespace
{
constexpr float kLastSegmentEnd = 1.01f;

float Cubic(const float* s, float x)
{
    return ((s[0] * x + s[1]) * x + s[2]) * x + s[3];
}

float SegmentStart(const PiecewiseCubic& c, int i)
{
    return i == 0 ? 0.0f : c.segmentEndTimes[i - 1];
}

int FindSegment(const PiecewiseCubic& c, float t)
{
    for (int i = 0; i < c.segmentCount; ++i)
        if (c.segmentEndTimes[i] >= t)
            return i;
    return -1;
}
} // namespace

void PiecewiseCubic::BuildConstant(float value)
{
    *this = PiecewiseCubic();
    segments[0][3] = value;
    segmentEndTimes[0] = kLastSegmentEnd;
    segmentCount = 1;
}

bool PiecewiseCubic::Build(const AnimationCurveTpl<float>& curve, float scale)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
    {
        BuildConstant(0.0f);
        return true;
    }
    *this = PiecewiseCubic();
    auto add = [&](float a, float b, float c, float d, float end) {
        if (segmentCount >= kMaxSegments)
            return;
        float* s = segments[segmentCount];
        s[0] = a * scale;
        s[1] = b * scale;
        s[2] = c * scale;
        s[3] = d * scale;
        segmentEndTimes[segmentCount++] = end;
    };
    if (curve.GetKey(0).time > 0.0f)
        add(0, 0, 0, curve.GetKey(0).value, curve.GetKey(0).time);
    for (int i = 0; i + 1 < keys; ++i)
    {
        AnimationCurveTpl<float>::Cache cache;
        curve.CalculateCacheData(cache, i, i + 1, 0.0f);
        add(cache.coeff[0], cache.coeff[1], cache.coeff[2], cache.coeff[3], curve.GetKey(i + 1).time);
    }
    if (keys == 1 || curve.GetKey(keys - 1).time < 1.0f)
        add(0, 0, 0, curve.GetKey(keys - 1).value, kLastSegmentEnd);
    segmentEndTimes[segmentCount - 1] = kLastSegmentEnd;
    return true;
}

void PiecewiseCubic::CalculateIntegrationCache()
{
    integrationCache[0] = 0.0f;
    for (int i = 1; i < segmentCount; ++i)
    {
        const float* s = segments[i - 1];
        const float dt = segmentEndTimes[i - 1] - SegmentStart(*this, i - 1);
        integrationCache[i] = integrationCache[i - 1] + dt * (s[3] + dt * (s[2] / 2 + dt * (s[1] / 3 + dt * s[0] / 4)));
    }
}

void PiecewiseCubic::CalculateDoubleIntegrationCache()
{
    doubleIntegrationCache[0] = 0.0f;
    for (int i = 1; i < segmentCount; ++i)
    {
        const float dt = std::max(0.0f, segmentEndTimes[i - 1] - SegmentStart(*this, i - 1));
        doubleIntegrationCache[i] =
            doubleIntegrationCache[i - 1] + integrationCache[i - 1] * dt + dt * dt * Cubic(segments[i - 1], dt);
    }
}

void PiecewiseCubic::Integrate()
{
    CalculateIntegrationCache();
    for (int i = 0; i < segmentCount; ++i)
    {
        segments[i][0] /= 4;
        segments[i][1] /= 3;
        segments[i][2] /= 2;
    }
}

void PiecewiseCubic::DoubleIntegrate()
{
    CalculateIntegrationCache();
    for (int i = 0; i < segmentCount; ++i)
    {
        segments[i][0] /= 20;
        segments[i][1] /= 12;
        segments[i][2] /= 6;
        segments[i][3] /= 2;
    }
    CalculateDoubleIntegrationCache();
}

float PiecewiseCubic::EvaluateIntegrated(float t) const
{
    const int i = FindSegment(*this, t);
    if (i < 0)
        return 1.0f;
    const float x = t - SegmentStart(*this, i);
    return integrationCache[i] + x * Cubic(segments[i], x);
}

float PiecewiseCubic::EvaluateDoubleIntegrated(float t) const
{
    const int i = FindSegment(*this, t);
    if (i < 0)
        return 1.0f;
    const float x = t - SegmentStart(*this, i);
    return doubleIntegrationCache[i] + integrationCache[i] * x + x * x * Cubic(segments[i], x);
}

namespace
{
// a x^2 + b x + c in float; a vanishing a leaves the linear root.
int QuadraticRoots(float roots[], float a, float b, float c)
{
    if (std::fabs(a) < 0.00001f)
    {
        if (std::fabs(b) > 0.00001f)
        {
            roots[0] = -c / b;
            return 1;
        }
        return 0;
    }
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return 0;
    const float root = std::sqrt(discriminant);
    roots[0] = (root - b) * (0.5f / a);
    roots[1] = (-root - b) * (0.5f / a);
    return 2;
}
} // namespace

int CubicPolynomialRoots(float roots[3], double a, double b, double c, double d)
{
    if (std::fabs(a) < 0.0001)
        return QuadraticRoots(roots, float(b), float(c), float(d));
    const double B = b / a, C = c / a, E = d / a;
    const double q = C / 3.0 - (B / 3.0) * (B / 3.0);
    const double r = E / 2.0 + (B / 3.0) * (B / 3.0) * (B / 3.0) - B * C / 6.0;
    const double D = q * q * q + r * r;
    double root;
    if (D >= 0.0)
    {
        const double s = std::sqrt(D) - r;
        const double u = s > 0.0 ? std::cbrt(s) : -std::cbrt(-s);
        // A triple root leaves u at 0: the root is -B/3 itself.
        root = (u != 0.0 ? u - q / u : 0.0) - B / 3.0;
    }
    else
    {
        const double m = std::sqrt(-q * q * q);
        const double theta = std::acos(-r / m);
        const double u = std::cbrt(m);
        root = (u != 0.0 ? u - q / u : 0.0) * std::cos(theta / 3.0) - B / 3.0;
    }
    roots[0] = float(root);
    // The other two from the cubic divided by (x - root).
    const float fa = float(a), fb = float(b), fc = float(c);
    const float x = roots[0];
    return 1 + QuadraticRoots(roots + 1, fa, x * fa + fb, x * fb + fc + x * x * fa);
}

void PiecewiseCubic::FindMinMaxIntegrated(float& outMin, float& outMax) const
{
    outMin = outMax = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
        ExtendByIntegratedPiece(*this, segments[i], SegmentStart(*this, i), segmentEndTimes[i], outMin, outMax);
}

void PiecewiseCubic::FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const
{
    SampleDoubleIntegratedRange(*this, outMin, outMax);
}

void BuildPolynomialCurves(const MinMaxCurve& curve, PiecewiseCubic pair[2])
{
    switch (curve.minMaxState)
    {
    case kMMCCurve:
        pair[0].Build(curve.maxCurve, curve.scalar);
        pair[1].Build(curve.maxCurve, curve.scalar);
        break;
    case kMMCTwoCurves:
        pair[0].Build(curve.maxCurve, curve.scalar);
        pair[1].Build(curve.minCurve, curve.scalar);
        break;
    default:
    {
        float hi, lo;
        curve.GetConstantPair(hi, lo);
        pair[0].BuildConstant(hi);
        pair[1].BuildConstant(lo);
        break;
    }
    }
}
