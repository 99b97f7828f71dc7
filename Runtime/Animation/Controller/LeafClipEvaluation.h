#pragma once
// The leaves of one state output of a layer, each into a leaf slot: the clip's local time,
// its samples as the slot's values and mask, its root motion, the additive and loop-pose
// corrections, and this frame's record of the leaf for the clip events.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct AvatarFrameInput;
struct AvatarResult;
struct AvatarScratch;
struct BlendingState;
struct ClipCacheSet;
struct ControllerMemory;
struct EvaluationContext;
enum class AvatarKind;

// A normalized time as seconds into the clip; normalizedClipTime gets the position in
// [0, 1] and whole the cycles passed.
float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      float direction, float& normalizedClipTime, float& whole, bool negativeTime);

// The leaves of the current (or, when next, the next) state of the layer's state machine,
// from slot slotCounter on, each weighted by its leaf weight times stateWeight. kind is the
// context's GetAvatarKind, decided once per evaluation.
void EvaluateClipLeaves(const EvaluationContext& context, AvatarKind kind, const AvatarFrameInput& input,
                        uint32_t layerIndex, bool additive, bool next, uint32_t& slotCounter, ControllerMemory& memory,
                        AvatarScratch& scratch, AvatarResult* layerZeroResult, ClipCacheSet& clipMemories,
                        float stateWeight);

// An interrupted (or the layer's own) pose as one more leaf slot.
void AddInterruptedLeaf(const BlendingState& interrupted, const EvaluationContext& context, AvatarKind kind,
                        uint32_t layerIndex, uint32_t& slotCounter, AvatarScratch& scratch,
                        AvatarResult* layerZeroResult, float weight);
} // namespace animation
} // namespace strovan
