#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/RecordRelease.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
namespace
{
uint32_t NodeLeafCount(const BlendTreeConstant& tree, uint32_t index, uint32_t depth)
{
    // Loaded trees are checked to be trees; the depth bound keeps a hand-made cycle finite.
    if (index >= tree.m_NodeArray.count || depth > tree.m_NodeArray.count)
        return 0;
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[index];
    uint32_t c = node.m_ClipID != 0xFFFFFFFFu ? 1 : 0;
    if (node.m_BlendType != kBlend1D)
    {
        for (uint32_t child : node.m_ChildIndices)
            c += NodeLeafCount(tree, child, depth + 1);
        return c;
    }
    uint32_t previous = 0;
    for (uint32_t child : node.m_ChildIndices)
    {
        const uint32_t d = NodeLeafCount(tree, child, depth + 1);
        if (d + previous > c)
            c = d + previous;
        previous = d;
    }
    return c;
}

uint32_t LargestNodeCount(const StateMachineConstant& machine)
{
    uint32_t n = 0;
    for (const PointerSlot<StateConstant>& state : machine.m_StateConstantArray)
        for (int32_t index : state->m_BlendTreeConstantIndexArray)
            if (index >= 0 && uint32_t(index) < state->m_BlendTreeConstantArray.count)
            {
                const uint32_t count = state->m_BlendTreeConstantArray[index]->m_NodeArray.count;
                n = count > n ? count : n;
            }
    return n;
}

// Entries in the order the leaf evaluation reads them; with withSource the source follows
// the mirrors in their block (released with it), so that a step that only checks the source
// touches the lines the evaluation reads next.
bool MakeLeafList(LeafList& list, uint32_t n, bool withSource, memory::Allocator& allocator)
{
    if (n == 0)
        return true;
    if (!withSource)
        list.clipIndices = memory::NewArray<int32_t>(allocator, n);
    else if (void* block = allocator.Allocate(n * uint32_t(sizeof(int32_t)), 64))
    {
        // From a line's start: at small capacities the entries and then the mirrors with the
        // source each take one line.
        list.clipIndices = static_cast<int32_t*>(block);
        for (uint32_t i = 0; i < n; ++i)
            list.clipIndices[i] = 0;
    }
    list.weights = memory::NewArray<float>(allocator, n);
    list.timeScales = memory::NewArray<float>(allocator, n);
    list.cycleOffsets = memory::NewArray<float>(allocator, n);
    if (!withSource)
        list.mirrors = memory::NewArray<bool>(allocator, n);
    else if (void* block = allocator.Allocate(LeafSourceOffset(n) + uint32_t(sizeof(LeafListSource)), 16))
    {
        list.mirrors = static_cast<bool*>(block);
        for (uint32_t i = 0; i < n; ++i)
            list.mirrors[i] = false;
        new (static_cast<char*>(block) + LeafSourceOffset(n)) LeafListSource();
    }
    return list.clipIndices && list.weights && list.timeScales && list.mirrors && list.cycleOffsets;
}
} // namespace

uint32_t ComputeMaxBlendedLeaves(const ControllerConstant& controller)
{
    uint32_t m = 0;
    for (const PointerSlot<LayerConstant>& layer : controller.m_LayerArray)
    {
        if (layer->m_StateMachineIndex >= controller.m_StateMachineArray.count)
            continue;
        const StateMachineConstant& machine = *controller.m_StateMachineArray[layer->m_StateMachineIndex];
        for (const PointerSlot<StateConstant>& state : machine.m_StateConstantArray)
            for (const PointerSlot<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
            {
                const uint32_t c = tree->m_NodeArray.count == 0 ? 0 : NodeLeafCount(*tree, 0, 0);
                m = c > m ? c : m;
            }
    }
    return m == 0 ? 2 : 2 * m;
}

ControllerClipSet* AllocControllerClipSet(const ControllerConstant& controller, uint32_t clipCount,
                                          memory::Allocator& allocator)
{
    ControllerClipSet* set = memory::New<ControllerClipSet>(allocator);
    if (set != nullptr)
    {
        set->maxBlendedLeaves = ComputeMaxBlendedLeaves(controller);
        set->layerCount = controller.m_LayerArray.count;
        set->clipCount = clipCount;
        set->clips = clipCount ? memory::NewArray<ClipSetEntry>(allocator, clipCount) : nullptr;
        set->valueCount = controller.m_Values ? controller.m_Values->m_ValueArray.count : 0;
        set->valueIndex = set->valueCount ? memory::NewArray<int32_t>(allocator, set->valueCount) : nullptr;
        for (uint32_t i = 0; set->valueIndex && i < set->valueCount; ++i)
            set->valueIndex[i] = -1;
        set->layerData = set->layerCount ? memory::NewArray<const ValueArrayMask*>(allocator, set->layerCount) : nullptr;
        if ((clipCount == 0 || set->clips != nullptr) && (set->valueCount == 0 || set->valueIndex != nullptr) &&
            (set->layerCount == 0 || set->layerData != nullptr))
            return set;
    }
    ErrorString("Animator clip set could not be allocated");
    ReleaseControllerClipSet(set, allocator);
    return nullptr;
}

namespace
{
bool MakeLeafRecords(ControllerScratch& scratch, uint32_t layers, uint32_t n, const ValueArrayConstant* outputSet,
                     bool wantMotion, bool humanoid, bool lend, memory::Allocator& allocator)
{
    LeafOutputSlots* slots = memory::New<LeafOutputSlots>(allocator);
    if (slots == nullptr)
        return false;
    scratch.leafSlots = slots;
    slots->count = n;
    if (lend)
        scratch.lentShape = MakeEvaluationScratchShape(outputSet, n);
    if (n > 0)
    {
        if (!lend)
        {
            slots->values = memory::NewArray<ValueArray*>(allocator, n);
            slots->weights = memory::NewArray<float>(allocator, n);
            if (slots->values == nullptr || slots->weights == nullptr)
                return false;
        }
        if (wantMotion && (slots->motion = memory::NewArray<MotionOutput*>(allocator, n)) == nullptr)
            return false;
        if (humanoid && (slots->humanPoses = memory::NewArray<human::HumanPose*>(allocator, n)) == nullptr)
            return false;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        if (!lend && (slots->values[i] = CreateValueArray(outputSet, allocator)) == nullptr)
            return false;
        if (wantMotion && (slots->motion[i] = memory::New<MotionOutput>(allocator)) == nullptr)
            return false;
        if (humanoid && (slots->humanPoses[i] = memory::New<human::HumanPose>(allocator)) == nullptr)
            return false;
    }
    if (!lend)
        scratch.leafValues = CreateValueArray(outputSet, allocator);
    if (wantMotion)
        scratch.leafMotion = memory::New<MotionOutput>(allocator);
    if (humanoid)
        scratch.leafHumanPose = memory::New<human::HumanPose>(allocator);
    scratch.leafStateCapacity = layers * n;
    if (scratch.leafStateCapacity > 0)
        scratch.leafStates = memory::NewArray<LeafState>(allocator, scratch.leafStateCapacity);
    scratch.valuesA = CreateValueArray(outputSet, allocator);
    scratch.valuesB = CreateValueArray(outputSet, allocator);
    if (!lend)
    {
        scratch.maskA = CreateValueArrayMask(outputSet, allocator);
        scratch.maskB = CreateValueArrayMask(outputSet, allocator);
        scratch.maskC = CreateValueArrayMask(outputSet, allocator);
    }
    return (lend || (scratch.leafValues && scratch.maskA && scratch.maskB && scratch.maskC)) &&
           (!wantMotion || scratch.leafMotion) && (!humanoid || scratch.leafHumanPose) &&
           (scratch.leafStateCapacity == 0 || scratch.leafStates) && scratch.valuesA && scratch.valuesB;
}
} // namespace

ControllerScratch* AllocControllerScratch(const ControllerConstant& controller, const ControllerClipSet& clips,
                                          memory::Allocator& allocator, const ValueArrayConstant* outputSet,
                                          bool wantMotion, bool humanoid, bool lendRecords)
{
    ControllerScratch* scratch = memory::New<ControllerScratch>(allocator);
    bool made = scratch != nullptr;
    const uint32_t n = clips.maxBlendedLeaves;
    if (made)
    {
        const uint32_t machines = controller.m_StateMachineArray.count;
        scratch->stateMachineCount = machines;
        uint32_t largestMotionSetCount = 0;
        if (machines > 0)
        {
            scratch->stateMachineScratch = memory::NewArray<StateMachineScratch>(allocator, machines);
            scratch->motionSets = memory::NewArray<MotionSetTable>(allocator, machines);
            made = scratch->stateMachineScratch && scratch->motionSets;
        }
        for (uint32_t i = 0; made && i < machines; ++i)
        {
            const StateMachineConstant& machine = *controller.m_StateMachineArray[i];
            const uint32_t sets = machine.m_MotionSetCount;
            largestMotionSetCount = sets > largestMotionSetCount ? sets : largestMotionSetCount;
            StateMachineScratch& s = scratch->stateMachineScratch[i];
            s.motionSetCount = sets;
            MotionSetTable& table = scratch->motionSets[i];
            table.count = sets;
            if (sets == 0)
                continue;
            s.current.leafLists = memory::NewArray<LeafList>(allocator, sets);
            s.next.leafLists = memory::NewArray<LeafList>(allocator, sets);
            made = s.current.leafLists && s.next.leafLists;
            table.leafCapacity = n;
            table.nodeCapacity = LargestNodeCount(machine);
            // A source's entry count is a byte.
            table.keepsSources = n <= 255;
            for (uint32_t k = 0; made && k < sets; ++k)
                made = MakeLeafList(s.current.leafLists[k], n, table.keepsSources, allocator);
        }
        // The next states' entries after all current ones: outside a transition no step reads them.
        for (uint32_t i = 0; made && i < machines; ++i)
            for (uint32_t k = 0; made && k < scratch->stateMachineScratch[i].motionSetCount; ++k)
                made = MakeLeafList(scratch->stateMachineScratch[i].next.leafLists[k], n,
                                    scratch->motionSets[i].keepsSources, allocator);
        if (made && largestMotionSetCount > 0)
        {
            scratch->motionSetValues = memory::NewArray<float>(allocator, largestMotionSetCount);
            made = scratch->motionSetValues != nullptr;
        }
        const uint32_t bools = controller.m_DefaultValues ? controller.m_DefaultValues->m_BoolValues.count : 0;
        scratch->triggerCount = bools;
        if (made && bools > 0)
        {
            scratch->triggerScratch = memory::NewArray<uint8_t>(allocator, bools);
            made = scratch->triggerScratch != nullptr;
        }
        if (made && controller.m_LayerArray.count > 0)
        {
            scratch->layerJumps = memory::NewArray<LayerJump>(allocator, controller.m_LayerArray.count);
            made = scratch->layerJumps != nullptr;
        }
        made = made && MakeLeafRecords(*scratch, controller.m_LayerArray.count, n, outputSet, wantMotion, humanoid,
                                       lendRecords && outputSet != nullptr, allocator);
    }
    if (!made)
    {
        ErrorString("Animator evaluation scratch could not be allocated");
        ReleaseControllerScratch(scratch, allocator);
        return nullptr;
    }
    return scratch;
}
} // namespace animation
} // namespace strovan
