#pragma once
// Blend-tree weights from the parameters, the weighted leaves of a state and the state's
// blend-weighted length in seconds.
#include <cstdint>

namespace strovan
{
namespace animation
{
struct Blend1dDataConstant;
struct Blend2dDataConstant;
struct BlendTreeConstant;
struct BlendTreeNodeConstant;
struct BlendLeafBuffer;
struct BlendNodeScratch;
struct ControllerClipSet;
struct MotionSetTable;
struct StateConstant;
struct StateOutput;
struct ValueArray;
struct ValueArrayConstant;

struct LeafListSource;

// With a source, the tree notes in it the parameters and clip lengths it reads.
struct BlendInput
{
    const ValueArrayConstant* valueSet = nullptr;
    const ValueArray* values = nullptr;
    LeafListSource* source = nullptr;
};

void Blend1D(const Blend1dDataConstant& data, float* weights, float x);
void Blend2DSimpleDirectional(const Blend2dDataConstant& data, float* weights, float x, float y);
// The freeform blends: false, with every weight 0, when the neighbour and pair tables do not
// fit the children.
bool Blend2DFreeformDirectional(const Blend2dDataConstant& data, float* weights, float* childVectors, float x, float y);
bool Blend2DFreeformCartesian(const Blend2dDataConstant& data, float* weights, float x, float y);

// Child weights of a node of blend types 0 to 3; false when it has none.
bool ComputeChildWeights(const BlendTreeNodeConstant& node, BlendNodeScratch& scratch, float x, float y);

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendInput& input, BlendLeafBuffer& leaves,
                       BlendNodeScratch& scratch, const ControllerClipSet* clips, uint32_t leafIndexOffset);

// Fills the output's leaf lists; the answer is the state's length in seconds. An empty list
// whose source shows the same inputs as its last fill keeps that fill's entries.
float EvaluateStateBlendTrees(const StateConstant& state, StateOutput& output, const MotionSetTable& table,
                              const ValueArrayConstant* valueSet, const ValueArray& values,
                              const float* motionSetWeights, float weight, const ControllerClipSet* clips);

// The float parameter with the ID, or fallback when it is not in the set.
float ReadFloatParameter(const ValueArrayConstant* valueSet, const ValueArray& values, uint32_t id, float fallback);
} // namespace animation
} // namespace strovan
