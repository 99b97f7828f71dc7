#pragma once
// A particle setting that is a constant, a curve over normalised time, or a per-particle
// random choice between two constants or two curves.
#include <cstdint>
#include "Runtime/Core/Math/AnimationCurve.h"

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

    float scalar = 1.0f;
    int16_t minMaxState = kMMCScalar;
    AnimationCurveTpl<float> maxCurve;
    AnimationCurveTpl<float> minCurve;

    // Value at normalised time t with random r in 0..1.
    float Evaluate(float t, float r) const;
    // Smallest and largest value over 0..1; an empty curve gives (0, 0).
    void GetRange(float& outMin, float& outMax) const;

    // Two keys (0, value) and (1, value) with flat slopes, ends held.
    static void InitConstantCurve(AnimationCurveTpl<float>& curve, float value);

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
}
