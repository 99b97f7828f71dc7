#pragma once
// A curve of at most three keys (first at time 0, last at time 1) as two cubic polynomials,
// so a per-particle evaluation needs no key search; also integrable in closed form.
#include "Runtime/Core/Math/AnimationCurve.h"

struct TwoPieceCubic
{
    // a, b, c, d of ((a x + b) x + c) x + d; segment 0 at t itself up to and including
    // splitTime, segment 1 at t - splitTime after it.
    float segments[2][4] = {};
    float splitTime = 1.0f;
    // Segment 0's single integral up to the split; set by DoubleIntegrate.
    float integralAtSplit = 0.0f;

    // No more than three keys, and with two or three the ends at 0 and 1 within 0.0001.
    static bool IsValid(const AnimationCurveTpl<float>& curve);
    // The curve's pieces times scale; false (and unchanged) when the curve does not qualify.
    bool Build(const AnimationCurveTpl<float>& curve, float scale);
    // The value everywhere.
    void BuildConstant(float value);

    float Evaluate(float t) const
    {
        const float* s = t > splitTime ? segments[1] : segments[0];
        const float x = t > splitTime ? t - splitTime : t;
        return ((s[0] * x + s[1]) * x + s[2]) * x + s[3];
    }

    // After one of these the segments hold the divided coefficients.
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    // As PiecewiseCubic's: from (0, 0), the turning points and ends; the double integral
    // sampled every 0.05.
    void FindMinMaxIntegrated(float& outMin, float& outMax) const;
    void FindMinMaxDoubleIntegrated(float& outMin, float& outMax) const;
};
