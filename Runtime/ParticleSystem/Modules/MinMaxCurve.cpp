#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/ParticleSystem/Modules/PiecewiseCubic.h"

namespace
{
float FirstKeyValue(const AnimationCurveTpl<float>& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

// Extremes of a key curve: the first key, then for every piece between two keys its value at
// the stationary points inside the piece and at its end.
void CurveRange(const AnimationCurveTpl<float>& curve, float& lo, float& hi)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
    {
        lo = hi = 0.0f;
        return;
    }
    lo = hi = curve.GetKey(0).value;
    auto include = [&](float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    for (int i = 0; i + 1 < keys; ++i)
    {
        AnimationCurveTpl<float>::Cache cache;
        curve.CalculateCacheData(cache, i, i + 1, 0.0f);
        const float a = cache.coeff[0], b = cache.coeff[1], c = cache.coeff[2], d = cache.coeff[3];
        auto value = [&](float x) { return ((a * x + b) * x + c) * x + d; };
        const float length = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        // Roots of the derivative 3a x^2 + 2b x + c.
        float roots[2];
        int count = 0;
        const float qa = 3.0f * a, qb = 2.0f * b;
        if (std::fabs(qa) < 0.00001f)
        {
            if (std::fabs(qb) > 0.00001f)
                roots[count++] = -c / qb;
        }
        else
        {
            const float discriminant = qb * qb - 4.0f * qa * c;
            if (discriminant >= 0.0f)
            {
                const float root = std::sqrt(discriminant);
                roots[count++] = (-qb + root) / (2.0f * qa);
                roots[count++] = (-qb - root) / (2.0f * qa);
            }
        }
        for (int k = 0; k < count; ++k)
            if (roots[k] >= 0.0f && roots[k] < length)
                include(value(roots[k]));
        include(value(length));
    }
}
} // namespace

MinMaxCurve::MinMaxCurve() : maxCurve(kMemParticles), minCurve(kMemParticles)
{
    InitConstantCurve(maxCurve, fastMaxCurve, 1.0f);
    InitConstantCurve(minCurve, fastMinCurve, 0.0f);
}

void MinMaxCurve::InitConstantCurve(AnimationCurveTpl<float>& curve, TwoPieceCubic& fast, float value)
{
    InitConstantCurve(curve, value);
    fast.Build(curve, 1.0f);
}

bool MinMaxCurve::BuildFastCurves()
{
    if (!fastMaxCurve.Build(maxCurve, scalar))
        return false;
    const bool twoValues = minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants;
    return fastMinCurve.Build(twoValues ? minCurve : maxCurve, scalar);
}

void MinMaxCurve::InitConstantCurve(AnimationCurveTpl<float>& curve, float value)
{
    const KeyframeTpl<float> keys[2] = {KeyframeTpl<float>(0.0f, value, 0.0f, 0.0f),
                                        KeyframeTpl<float>(1.0f, value, 0.0f, 0.0f)};
    curve.Assign(keys, keys + 2);
    curve.SetPreInfinity(kWrapClamp);
    curve.SetPostInfinity(kWrapClamp);
}

float MinMaxCurve::Evaluate(float t, float r) const
{
    switch (minMaxState)
    {
    case kMMCCurve:
    case kMMCTwoCurves:
        if (isOptimized)
            return (1.0f - r) * fastMinCurve.Evaluate(t) + r * fastMaxCurve.Evaluate(t);
        if (minMaxState == kMMCCurve)
            return maxCurve.EvaluateWithoutCache(t) * scalar;
        return ((1.0f - r) * minCurve.EvaluateWithoutCache(t) + r * maxCurve.EvaluateWithoutCache(t)) * scalar;
    case kMMCTwoConstants:
        // Curves without keys stand for 0.
        return ((1.0f - r) * FirstKeyValue(minCurve) + r * FirstKeyValue(maxCurve)) * scalar;
    default:
        return scalar;
    }
}

void MinMaxCurve::GetRange(float& outMin, float& outMax) const
{
    float lo = scalar, hi = scalar;
    switch (minMaxState)
    {
    case kMMCCurve:
        CurveRange(maxCurve, lo, hi);
        lo *= scalar;
        hi *= scalar;
        break;
    case kMMCTwoCurves:
    {
        float lo2, hi2;
        CurveRange(maxCurve, lo, hi);
        CurveRange(minCurve, lo2, hi2);
        lo = std::min(lo, lo2) * scalar;
        hi = std::max(hi, hi2) * scalar;
        break;
    }
    case kMMCTwoConstants:
        lo = FirstKeyValue(minCurve) * scalar;
        hi = FirstKeyValue(maxCurve) * scalar;
        break;
    default:
        break;
    }
    outMin = std::min(lo, hi);
    outMax = std::max(lo, hi);
}

bool MinMaxCurve::FitsPiecewiseCubic(const AnimationCurveTpl<float>& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    int pieces = keys - 1;
    if (curve.GetKey(0).time != 0.0f)
        ++pieces;
    if (curve.GetKey(keys - 1).time != 1.0f)
        ++pieces;
    return pieces <= 8;
}

bool MinMaxCurve::IsPolynomialValid() const
{
    if (!FitsPiecewiseCubic(maxCurve))
        return false;
    return (minMaxState != kMMCTwoCurves && minMaxState != kMMCTwoConstants) || FitsPiecewiseCubic(minCurve);
}

namespace
{
// The range over both random ends of the curve once integrated by the given step: through the
// fast form when the curve has one, else the general pieces.
template <class Form>
void IntegratedRange(Form pair[2], void (Form::*integrate)(), void (Form::*findMinMax)(float&, float&) const,
                     float& outMin, float& outMax)
{
    float lo[2], hi[2];
    for (int i = 0; i < 2; ++i)
    {
        (pair[i].*integrate)();
        (pair[i].*findMinMax)(lo[i], hi[i]);
    }
    outMin = std::min(lo[0], lo[1]);
    outMax = std::max(hi[0], hi[1]);
}
} // namespace

void MinMaxCurve::GetIntegrablePair(PiecewiseCubic pair[2]) const
{
    BuildPolynomialCurves(*this, pair);
}

void MinMaxCurve::GetIntegrablePair(TwoPieceCubic pair[2]) const
{
    if (minMaxState == kMMCScalar || minMaxState == kMMCTwoConstants)
    {
        float hi, lo;
        GetConstantPair(hi, lo);
        pair[0].BuildConstant(hi);
        pair[1].BuildConstant(lo);
        return;
    }
    pair[0] = fastMaxCurve;
    pair[1] = fastMinCurve;
}

void MinMaxCurve::GetConstantPair(float& outMax, float& outMin) const
{
    if (minMaxState == kMMCTwoConstants)
    {
        outMax = FirstKeyValue(maxCurve) * scalar;
        outMin = FirstKeyValue(minCurve) * scalar;
    }
    else
    {
        outMax = outMin = scalar;
    }
}

void MinMaxCurve::GetIntegratedRange(float& outMin, float& outMax) const
{
    auto range = [&](auto form) {
        decltype(form) pair[2];
        GetIntegrablePair(pair);
        using Form = decltype(form);
        IntegratedRange(pair, &Form::Integrate, &Form::FindMinMaxIntegrated, outMin, outMax);
    };
    isOptimized ? range(TwoPieceCubic()) : range(PiecewiseCubic());
}

void MinMaxCurve::GetDoubleIntegratedRange(float& outMin, float& outMax) const
{
    auto range = [&](auto form) {
        decltype(form) pair[2];
        GetIntegrablePair(pair);
        using Form = decltype(form);
        IntegratedRange(pair, &Form::DoubleIntegrate, &Form::FindMinMaxDoubleIntegrated, outMin, outMax);
    };
    isOptimized ? range(TwoPieceCubic()) : range(PiecewiseCubic());
}
