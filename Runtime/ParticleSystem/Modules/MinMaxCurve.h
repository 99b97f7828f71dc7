#pragma once
// A particle setting that is a constant, a curve over normalised time, or a per-particle
// random choice between two constants or two curves.
#include <cstdint>
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/ParticleSystem/Modules/TwoPieceCubic.h"

struct PiecewiseCubic;

enum MinMaxCurveState : int16_t
{
    kMMCScalar = 0,
    kMMCCurve = 1,
    kMMCTwoCurves = 2,
    kMMCTwoConstants = 3,
};

struct MinMaxCurve
{
    MinMaxCurve();

    // maxCurve x scalar, and its partner (minCurve in the two-value modes, else maxCurve again),
    // as two cubics each; derived, rebuilt after every read and by whoever changes scalar.
    TwoPieceCubic fastMaxCurve;
    TwoPieceCubic fastMinCurve;
    float scalar = 1.0f;
    int16_t minMaxState = kMMCScalar;
    // Both fast curves could be built at the last read: evaluation uses them. Not stored.
    bool isOptimized = false;
    AnimationCurveTpl<float> maxCurve;
    AnimationCurveTpl<float> minCurve;

    // Value at normalised time t with random r in 0..1.
    float Evaluate(float t, float r) const;
    // Smallest and largest value over 0..1; an empty curve gives (0, 0).
    void GetRange(float& outMin, float& outMax) const;
    // The ranges over 0..1 of the integral and of the double integral of both curves of the
    // pair (each from 0); callers scale them by the lifetime they integrate over.
    void GetIntegratedRange(float& outMin, float& outMax) const;
    void GetDoubleIntegratedRange(float& outMin, float& outMax) const;
    // The max curve, and in the two-curve and two-constant modes also the min curve, fit in
    // eight cubic pieces over 0..1.
    bool IsPolynomialValid() const;
    // Pieces over 0..1: one per key interval, plus a held start before a first key after 0 and
    // a held end after a last key before 1; at most eight fit.
    static bool FitsPiecewiseCubic(const AnimationCurveTpl<float>& curve);

    // The pair to integrate, [0] the larger random end: copies of the fast curves, or the
    // general pieces (callers take the fast form when isOptimized). The constant modes give
    // constant pieces in both forms, whatever the curves hold.
    void GetIntegrablePair(TwoPieceCubic pair[2]) const;
    void GetIntegrablePair(PiecewiseCubic pair[2]) const;
    // The two ends in the constant modes: the scalar twice, or the first keys' values times it.
    void GetConstantPair(float& outMax, float& outMin) const;

    // Both fast curves from the key curves and scalar; false when a curve does not qualify
    // (fastMinCurve is then left as it was if maxCurve failed).
    bool BuildFastCurves();

    // Two keys (0, value) and (1, value) with flat slopes, ends held; the second form also
    // builds fast from it.
    static void InitConstantCurve(AnimationCurveTpl<float>& curve, float value);
    static void InitConstantCurve(AnimationCurveTpl<float>& curve, TwoPieceCubic& fast, float value);

    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

template <class TransferFunction> void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    if (transfer.IsReading())
        isOptimized = BuildFastCurves();
}
