#pragma once
// A particle colour: one colour, a gradient over normalised time, or a per-particle random
// blend between two colours or two gradients.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Gradient.h"

enum MinMaxGradientState : int16_t
{
    kMMGColor = 0,
    kMMGGradient = 1,
    kMMGTwoColors = 2,
    kMMGTwoGradients = 3,
};

struct MinMaxGradient
{
    MinMaxGradient();

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor;
    ColorRGBA32 maxColor;
    int16_t minMaxState = kMMGColor;

    // Colour at normalised time t (clamped for the gradients) with random byte b, read from
    // the gradients' keys.
    ColorRGBA32 Evaluate(float t, uint8_t b) const;
    // The fast tables of the gradients this mode reads: tables[0] of maxGradient, tables[1]
    // of minGradient in the two-gradient mode only.
    void InitializeOptimized(OptimizedGradient tables[2]) const;
    // As Evaluate, through tables InitializeOptimized filled.
    ColorRGBA32 EvaluateOptimized(const OptimizedGradient tables[2], float t, uint8_t b) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The merged gradient's colour at t in 0..1.
ColorRGBA32 EvaluateOptimizedGradient(const OptimizedGradient& gradient, float t);
// A gradient's colour at t from its keys; fewer than two colour (alpha) keys give 255 in
// r, g and b (a).
ColorRGBA32 EvaluateGradientKeys(const Gradient& gradient, float t);

template <class TransferFunction> void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}
