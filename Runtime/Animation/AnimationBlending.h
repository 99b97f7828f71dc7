#pragma once
// The blend of the states' curves into each bound property: weights normalised across
// layers, positions, scales and rotations combined, and additive states on top.
#include <cstddef>
#include <cstdint>
#include "Runtime/Animation/AnimationBinding.h"

class AnimationState;

// Over every state in sorted order.
void BlendAllStates(AnimationState* const* states, size_t count, dynamic_array<CurveTarget>& targets);
// Over the active-state cache, driven by each target's active-state mask.
void BlendCachedStates(AnimationState* const* cache, size_t count, dynamic_array<CurveTarget>& targets);
void BlendAdditiveStates(AnimationState* const* states, size_t count, dynamic_array<CurveTarget>& targets);
// Weights of the states for one bound curve (for BlendAllStates), summing to 1 or all 0.
void CalculateWeights(AnimationState* const* states, size_t count, size_t curveIndex, float* weights);
void CalculateWeightsFromMask(AnimationState* const* cache, size_t count, uint32_t mask, float* weights);
