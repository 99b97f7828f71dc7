#pragma once
// What one evaluation step produces and works in, made once at controller bind so the
// step itself allocates nothing: the clip set the leaves index, each state machine's
// state outputs and blend-tree buffers, and the trigger marks.
#include <cstdint>
#include "Runtime/Animation/Controller/EvaluationScratch.h"
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace memory
{
class Allocator;
}

namespace animation
{
struct ClipMuscleConstant;
struct ControllerConstant;

struct ValueArrayConstant;
struct ValueArrayMask;

// One clip of the set and how its curves bind to the controller's output values: per value
// of each type the index of its first curve in the clip's samples (-1: not animated), and
// the table an int curve's sample selects its value from.
struct ClipSetEntry
{
    const ClipMuscleConstant* clip = nullptr;
    int32_t clipIndex = -1;
    uint32_t curveCount = 0;
    const int16_t* positionIndices = nullptr;
    const int16_t* quaternionIndices = nullptr;
    const int16_t* scaleIndices = nullptr;
    const int16_t* floatIndices = nullptr;
    const int16_t* intIndices = nullptr;
    const uint8_t* intRemap = nullptr;
    uint32_t intRemapCount = 0; // entries of intRemap
};

enum ClipSetFlags : uint8_t
{
    kClipSetHasMotionCurves = 1,
};

struct ControllerClipSet
{
    uint32_t maxBlendedLeaves = 0;
    uint32_t layerCount = 0;
    uint32_t clipCount = 0;
    ClipSetEntry* clips = nullptr;
    uint32_t valueCount = 0;
    int32_t* valueIndex = nullptr;            // per parameter: the bound output value animating it, or -1
    const ValueArrayConstant* values = nullptr; // the bound output values
    const ValueArrayMask** layerData = nullptr; // per layer: the values its mask lets through
    int32_t gravityWeightIndex = -1;
    int32_t settings = -1; // byte stride of the int remap tables
    uint8_t flags = 0;
};

struct StateConstant;

// Everything a leaf list's last fill read: a fill from the same again, at weight 1, would
// write the same entries. Trees that read more parameters or clip lengths than there is
// room for, or at other weights, are not kept (state null).
struct LeafListSource
{
    static constexpr uint32_t kParameters = 2;
    static constexpr uint32_t kLengths = 3;
    static constexpr uint16_t kNotAParameter = 0xFFFFu;

    const StateConstant* state = nullptr;
    const ValueArrayConstant* valueSet = nullptr;
    float cycle = 0.0f;
    float treeLength = 0.0f;
    // Per float parameter read, in reading order, its index in the float values (or
    // kNotAParameter) and the value; per clip length read, the leaf (counted from the tree's
    // first) and the length.
    uint16_t parameterIndices[kParameters];
    float parameters[kParameters];
    float lengths[kLengths];
    uint8_t lengthLeaves[kLengths];
    uint8_t count = 0; // entries the fill wrote
    uint8_t parameterCount = 0;
    uint8_t lengthCount = 0;
    bool mirror = false;
};

// Weighted leaves of one motion set of a state, by clip-set index.
struct LeafList
{
    uint32_t count = 0;
    int32_t* clipIndices = nullptr;
    float* weights = nullptr;
    float* timeScales = nullptr;
    bool* mirrors = nullptr;
    float* cycleOffsets = nullptr;
};

enum StateMessageFlags : uint32_t
{
    kOnStateEnter = 1,
    kOnStateExit = 2,
    kOnStateUpdate = 4,
    kOnStateMove = 8,
    kOnStateIK = 16,
    kOnStateMachineEnter = 32,
    kOnStateMachineExit = 64,
    kMessagesNotSet = 128,
};

struct StateOutput
{
    LeafList* leafLists = nullptr;
    float normalizedTime = 0.0f;
    float previousNormalizedTime = 0.0f;
    float speed = 0.0f;
    uint32_t fullPathID = 0;
    uint32_t messages = kMessagesNotSet;
    bool ikOnFeet = false;
    bool writeDefaultValues = true;
};

struct StateMachineScratch
{
    float transitionWeight = 0.0f;
    StateOutput current;
    StateOutput next;
    uint32_t motionSetCount = 0;
    bool interrupted = false;
};

// Written whole by the tree evaluation before it is read: left unset where it is made.
struct BlendLeaf
{
    float weight;
    uint32_t clipID;
    float timeScale;
    bool mirror;
    float cycleOffset;
};

struct BlendLeafBuffer
{
    BlendLeaf* leaves = nullptr;
    uint32_t count = 0;  // room
    uint32_t filled = 0; // leaves the last tree wrote, from the first
    float length = 0.0f;
};

struct BlendNodeScratch
{
    float* nodeWeights = nullptr;
    float* childWeights = nullptr;
    float* childVectors = nullptr; // two per child
    uint32_t count = 0;
};

// A state machine's motion sets and the room one blend tree of its states needs.
struct MotionSetTable
{
    uint32_t count = 0;
    uint32_t leafCapacity = 0;
    uint32_t nodeCapacity = 0;
    // Whether each leaf list of the machine keeps its source (LeafSourceOf) after its
    // leafCapacity mirrors.
    bool keepsSources = false;
};

// Where a list's source starts in its mirrors' block.
inline uint32_t LeafSourceOffset(uint32_t leafCapacity)
{
    constexpr uint32_t a = uint32_t(alignof(LeafListSource));
    return (leafCapacity + a - 1) / a * a;
}

// The source kept after the list's mirrors, when the table says the lists keep them.
inline LeafListSource* LeafSourceOf(const LeafList& list, const MotionSetTable& table)
{
    if (!table.keepsSources || list.mirrors == nullptr)
        return nullptr;
    return reinterpret_cast<LeafListSource*>(reinterpret_cast<char*>(list.mirrors) + LeafSourceOffset(table.leafCapacity));
}

// Room for a blend tree's leaves and nodes: the evaluating stack's, or the thread's (EvaluationScratch.h).
struct BlendTreeWork
{
    BlendLeaf* leaves = nullptr;
    float* nodeFloats = nullptr; // four per node: its weight, a child weight, a child vector
    uint32_t leafCapacity = 0;
    uint32_t nodeCapacity = 0;
};

// The pending state jump of a layer; stateID 0 hands a transition's start to its destination.
struct LayerJump
{
    uint32_t stateID = 0;
    float normalizedTime = 0.0f;
    float transitionDuration = 0.0f;
    float transitionTime = 0.0f;
    float elapsedTime = 0.0f;
    bool fixedDuration = false;
};

struct MotionOutput;
struct ValueArray;

// Where each leaf of a layer is evaluated before the layer blends them.
struct LeafOutputSlots
{
    ValueArray** values = nullptr;
    MotionOutput** motion = nullptr;
    human::HumanPose** humanPoses = nullptr;
    float* weights = nullptr;
    uint32_t count = 0;
};

// One evaluated leaf of this frame, for the clip events.
struct LeafState
{
    int32_t clipIndex = -1;
    int32_t layerIndex = -1;
    float weight = 0.0f;
    float previousTime = 0.0f;
    float currentTime = 0.0f;
    float speed = 1.0f;
    uint32_t fullPathID = 0;
    bool firstEvaluation = false;
};

struct ControllerScratch
{
    uint32_t stateMachineCount = 0;
    StateMachineScratch* stateMachineScratch = nullptr;
    MotionSetTable* motionSets = nullptr;
    float* motionSetValues = nullptr;
    uint8_t* triggerScratch = nullptr;
    uint32_t triggerCount = 0;
    LayerJump* layerJumps = nullptr;
    bool ikOnFeet = false;

    // Leaf and layer evaluation: the slots, one layer's blended result, this frame's
    // evaluated leaves, start and stop values, and the leaf, layer and still-default masks.
    LeafOutputSlots* leafSlots = nullptr;
    ValueArray* leafValues = nullptr;
    MotionOutput* leafMotion = nullptr;
    human::HumanPose* leafHumanPose = nullptr;
    uint32_t leafStateCount = 0;
    uint32_t leafStateCapacity = 0;
    LeafState* leafStates = nullptr;
    ValueArray* valuesA = nullptr;
    ValueArray* valuesB = nullptr;
    ValueArrayMask* maskA = nullptr;
    ValueArrayMask* maskB = nullptr;
    ValueArrayMask* maskC = nullptr;
    // With a layout, the slot values and weights, the leaf values and the three masks are
    // lent by the evaluating thread (EvaluationScratch.h) and null otherwise.
    EvaluationScratchShape lentShape;
};

// Twice the most clips one blend tree of the controller blends at once, at least 2.
uint32_t ComputeMaxBlendedLeaves(const ControllerConstant& controller);

// A clip set of clipCount empty entries; null (with an error) when the allocator refuses.
ControllerClipSet* AllocControllerClipSet(const ControllerConstant& controller, uint32_t clipCount,
                                          memory::Allocator& allocator);
// outputSet lays out the leaf and layer values (the bound values); a motion record per slot
// when wantMotion, a human pose when humanoid. With lendRecords (and an output set) the
// records an evaluation only works in are left to the evaluating thread to lend.
ControllerScratch* AllocControllerScratch(const ControllerConstant& controller, const ControllerClipSet& clips,
                                          memory::Allocator& allocator, const ValueArrayConstant* outputSet = nullptr,
                                          bool wantMotion = false, bool humanoid = false, bool lendRecords = false);
} // namespace animation
} // namespace strovan
