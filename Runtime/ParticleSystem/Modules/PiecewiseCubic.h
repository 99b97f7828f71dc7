#pragma once
// A curve over normalised time as up to eight cubic pieces, with the caches that make its
// integral and double integral from 0 closed-form: the particle core rebuilds a culled system
// from them instead of stepping it.
#include "Runtime/Core/Math/AnimationCurve.h"

struct MinMaxCurve;

struct PiecewiseCubic
{
    enum
    {
        kMaxSegments = 8,
    };
    // a, b, c, d of ((a x + b) x + c) x + d, x the time since the segment's start.
    float segments[kMaxSegments][4] = {};
    float integrationCache[kMaxSegments] = {};
    float doubleIntegrationCache[kMaxSegments] = {};
    float segmentEndTimes[kMaxSegments] = {};
    int segmentCount = 0;

    // The curve's pieces times scale; held ends before the first and after the last key. The
    // last segment ends at 1.01 so that every time in 0..1 falls in one. A curve of more pieces
    // than fit keeps the first eight.
    bool Build(const AnimationCurveTpl<float>& curve, float scale);
    void BuildConstant(float value);

    void CalculateIntegrationCache();
    void CalculateDoubleIntegrationCache();
    // After one of these the segments hold the divided coefficients.
    void Integrate();
    void DoubleIntegrate();
    // From 0 to t; 1 when no segment reaches t.
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;

    // After Integrate: min and max of the integral over the segments (its turning points and
    // segment ends); after DoubleIntegrate: of the double integral, sampled every 0.05. Both
    // ranges start at (0, 0), the integrals' value at time 0.
    void FindMinMaxIntegrated(float& outMin, float& outMax) const;
    void FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const;
};

// The real roots of a x^3 + b x^2 + c x + d (1 to 3 of them; none or up to 2 when the
// cubic term vanishes); their count.
int CubicPolynomialRoots(float roots[3], double a, double b, double c, double d);

// pair[0] for the larger random end, pair[1] for the smaller, each scaled by the scalar; the
// constant modes become constant pieces, as the curve evaluates them.
void BuildPolynomialCurves(const MinMaxCurve& curve, PiecewiseCubic pair[2]);
