#pragma once
// After the state machines have stepped: every layer's current and next state sampled leaf
// by leaf, the leaves blended into the layer, and the layers into the Animator's values and
// root motion, as override or additive layers under their weights and masks.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct AvatarConstant;
struct AvatarFrameInput;
struct AvatarMemory;
struct AvatarResult;
struct AvatarScratch;
struct BlendingState;
struct ClipCacheSet;
struct ControllerClipSet;
struct ControllerConstant;
struct ControllerMemory;
struct HumanPoseMask;
struct ValueArray;
struct ValueArrayConstant;

// Built by the Animator at bind time.
struct EvaluationContext
{
    const ValueArrayConstant* valueSet = nullptr; // the output values' layout
    const ValueArray* defaultValues = nullptr;    // the output values' defaults
    const int32_t* skeletonBindings = nullptr;    // three value indices per avatar skeleton node
    const bool* layerRootMotion = nullptr;        // per layer: it carries generic root motion
    const AvatarConstant* avatar = nullptr;
    const ControllerConstant* controller = nullptr;
    const ControllerClipSet* clipSet = nullptr;
};

enum class AvatarKind
{
    kPlain,
    kGenericWithMotion,
    kHumanoid,
};

AvatarKind GetAvatarKind(const EvaluationContext& context);

// The layer's blending state into its interrupted one (values, mask, motion, pose).
void SaveInterruptedState(const BlendingState& layerState, BlendingState& interrupted, bool generic, bool humanoid,
                          const HumanPoseMask& bodyMask);

// One layer's values and motion; returns the leaf slots used. layerValues gets where the
// layer's values are (the scratch's leaf values, a lone leaf's slot, or layer 0's output
// itself when its leaves wrote it), read where maskB is set. kind is GetAvatarKind of the context.
uint32_t EvaluateLayer(const EvaluationContext& context, AvatarKind kind, const AvatarFrameInput& input,
                       uint32_t layerIndex, AvatarMemory& avatarMemory, AvatarScratch& scratch,
                       AvatarResult* layerZeroResult, ClipCacheSet& clipMemories, const ValueArray*& layerValues);

void EvaluateController(const EvaluationContext& context, const AvatarFrameInput& input, AvatarResult& result,
                        AvatarMemory& avatarMemory, AvatarScratch& scratch, ClipCacheSet& clipMemories);
} // namespace animation
} // namespace strovan
