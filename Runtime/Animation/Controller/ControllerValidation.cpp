#include "Runtime/Animation/Controller/ControllerValidation.h"
#include <string>
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
namespace
{
struct Checker
{
    std::string fault;

    bool Fail(const std::string& message)
    {
        if (fault.empty())
            fault = message;
        return false;
    }

    // Readers always give every slot a record; a blob built in memory may not.
    template <class T> bool Slots(const BlobArray<PointerSlot<T>>& array, const std::string& where)
    {
        for (uint32_t i = 0; i < array.count; ++i)
            if (array[i].IsNull())
                return Fail(where + " has no record at " + std::to_string(i));
        return true;
    }

    bool Destination(const StateMachineConstant& machine, uint32_t destination, const std::string& where)
    {
        if (destination == kNoDestination)
            return true;
        if (destination < kSelectorStateEncoding)
        {
            if (destination < machine.m_StateConstantArray.count)
                return true;
            return Fail(where + " leads to state " + std::to_string(destination) + " of " +
                        std::to_string(machine.m_StateConstantArray.count));
        }
        if (destination - kSelectorStateEncoding < machine.m_SelectorStateConstantArray.count)
            return true;
        return Fail(where + " leads to selector " + std::to_string(destination - kSelectorStateEncoding) + " of " +
                    std::to_string(machine.m_SelectorStateConstantArray.count));
    }

    bool Transitions(const StateMachineConstant& machine, const BlobArray<PointerSlot<TransitionConstant>>& list,
                     const std::string& where)
    {
        if (!Slots(list, where + " transitions"))
            return false;
        for (uint32_t i = 0; i < list.count; ++i)
            if (!Slots(list[i]->m_ConditionConstantArray, where + " transition " + std::to_string(i) + " conditions"))
                return false;
        for (uint32_t i = 0; i < list.count; ++i)
            if (!Destination(machine, list[i]->m_DestinationState, where + " transition " + std::to_string(i)))
                return false;
        return true;
    }

    bool Node(const BlendTreeConstant& tree, uint32_t index, dynamic_array<uint8_t>& seen, const std::string& where)
    {
        if (seen[index])
            return Fail(where + " reaches node " + std::to_string(index) + " twice");
        seen[index] = 1;
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[index];
        const uint32_t children = node.m_ChildIndices.count;
        if (children > 0)
        {
            const bool is2d = node.m_BlendType >= kBlend2DSimpleDirectional && node.m_BlendType <= kBlend2DFreeformCartesian;
            if (node.m_BlendType == kBlend1D &&
                (node.m_Blend1dData.IsNull() || node.m_Blend1dData->m_ChildThresholdArray.count != children))
                return Fail(where + " node " + std::to_string(index) + " has thresholds for another child count");
            if (is2d && (node.m_Blend2dData.IsNull() || node.m_Blend2dData->m_ChildPositionArray.count != children))
                return Fail(where + " node " + std::to_string(index) + " has positions for another child count");
            if (node.m_BlendType == kBlendDirect &&
                (node.m_BlendDirectData.IsNull() || node.m_BlendDirectData->m_ChildBlendEventIDArray.count != children))
                return Fail(where + " node " + std::to_string(index) + " has weights for another child count");
            if (node.m_BlendType == kBlend2DFreeformDirectional || node.m_BlendType == kBlend2DFreeformCartesian)
            {
                const Blend2dDataConstant& data = *node.m_Blend2dData;
                if (data.m_ChildMagnitudeArray.count != children ||
                    data.m_ChildPairVectorArray.count != children * children ||
                    data.m_ChildPairAvgMagInvArray.count != children * children ||
                    data.m_ChildNeighborListArray.count != children)
                    return Fail(where + " node " + std::to_string(index) + " has freeform tables of the wrong size");
                for (uint32_t c = 0; c < children; ++c)
                    for (uint32_t neighbor : data.m_ChildNeighborListArray[c].m_NeighborArray)
                        if (neighbor >= children)
                            return Fail(where + " node " + std::to_string(index) + " names neighbour " +
                                        std::to_string(neighbor));
            }
        }
        for (uint32_t child : node.m_ChildIndices)
        {
            if (child >= tree.m_NodeArray.count)
                return Fail(where + " node " + std::to_string(index) + " names child " + std::to_string(child) + " of " +
                            std::to_string(tree.m_NodeArray.count));
            if (!Node(tree, child, seen, where))
                return false;
        }
        return true;
    }

    bool State(const StateMachineConstant& machine, const StateConstant& state, const std::string& where)
    {
        if (!Transitions(machine, state.m_TransitionConstantArray, where))
            return false;
        if (state.m_BlendTreeConstantIndexArray.count < machine.m_MotionSetCount)
            return Fail(where + " has " + std::to_string(state.m_BlendTreeConstantIndexArray.count) +
                        " motion sets of " + std::to_string(machine.m_MotionSetCount));
        if (state.m_BlendTreeConstantIndexArray.count > 0 && state.m_LeafInfoArray.IsNull())
            return Fail(where + " has no leaf infos");
        for (uint32_t set = 0; set < state.m_BlendTreeConstantIndexArray.count; ++set)
        {
            const int32_t tree = state.m_BlendTreeConstantIndexArray[set];
            if (tree < -1 || (tree >= 0 && uint32_t(tree) >= state.m_BlendTreeConstantArray.count))
                return Fail(where + " motion set " + std::to_string(set) + " names blend tree " + std::to_string(tree));
        }
        for (uint32_t t = 0; t < state.m_BlendTreeConstantArray.count; ++t)
        {
            if (!Slots(state.m_BlendTreeConstantArray, where + " blend trees") ||
                !Slots(state.m_BlendTreeConstantArray[t]->m_NodeArray, where + " blend tree nodes"))
                return false;
            const BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[t];
            if (tree.m_NodeArray.count == 0)
                continue;
            dynamic_array<uint8_t> seen(kMemAnimation);
            seen.resize(tree.m_NodeArray.count, 0);
            if (!Node(tree, 0, seen, where + " blend tree " + std::to_string(t)))
                return false;
        }
        return true;
    }

    bool Machine(const StateMachineConstant& machine, uint32_t layerCount, const std::string& where)
    {
        // One motion set per layer that plays the machine: the count sizes per-step records.
        if (machine.m_MotionSetCount > layerCount)
            return Fail(where + " has " + std::to_string(machine.m_MotionSetCount) + " motion sets for " +
                        std::to_string(layerCount) + " layers");
        if (!Slots(machine.m_StateConstantArray, where + " states") ||
            !Slots(machine.m_SelectorStateConstantArray, where + " selectors"))
            return false;
        const uint32_t states = machine.m_StateConstantArray.count;
        if (states > 0 && machine.m_DefaultState >= states)
            return Fail(where + " starts in state " + std::to_string(machine.m_DefaultState) + " of " +
                        std::to_string(states));
        for (uint32_t i = 0; i < states; ++i)
            if (!State(machine, *machine.m_StateConstantArray[i], where + " state " + std::to_string(i)))
                return false;
        if (!Transitions(machine, machine.m_AnyStateTransitionConstantArray, where + " any state"))
            return false;
        for (uint32_t k = 0; k < machine.m_SelectorStateConstantArray.count; ++k)
        {
            const SelectorStateConstant& selector = *machine.m_SelectorStateConstantArray[k];
            if (!Slots(selector.m_TransitionConstantArray, where + " selector transitions"))
                return false;
            for (const PointerSlot<SelectorTransitionConstant>& t : selector.m_TransitionConstantArray)
                if (!Slots(t->m_ConditionConstantArray, where + " selector conditions"))
                    return false;
            for (uint32_t i = 0; i < selector.m_TransitionConstantArray.count; ++i)
                if (!Destination(machine, selector.m_TransitionConstantArray[i]->m_Destination,
                                 where + " selector " + std::to_string(k) + " transition " + std::to_string(i)))
                    return false;
        }
        return true;
    }

    bool Values(const ValueArrayConstant* values, const ValueArray* defaults)
    {
        if (values == nullptr)
            return true;
        for (const ValueConstant& value : values->m_ValueArray)
        {
            uint32_t count = UINT32_MAX;
            switch (value.m_Type)
            {
                case kBoolType:
                case kTriggerType: count = defaults ? defaults->m_BoolValues.count : 0; break;
                case kIntType: count = defaults ? defaults->m_IntValues.count : 0; break;
                case kFloatType: count = defaults ? defaults->m_FloatValues.count : 0; break;
                case kPositionType: count = defaults ? defaults->m_PositionValues.count : 0; break;
                case kQuaternionType: count = defaults ? defaults->m_QuaternionValues.count : 0; break;
                case kScaleType: count = defaults ? defaults->m_ScaleValues.count : 0; break;
                default: break;
            }
            if (value.m_Index >= count)
                return Fail("parameter " + std::to_string(value.m_ID) + " has index " + std::to_string(value.m_Index) +
                            " beyond its " + std::to_string(count == UINT32_MAX ? 0 : count) + " values");
        }
        return true;
    }
};
} // namespace

bool ValidateControllerConstant(const ControllerConstant& controller)
{
    Checker checker;
    bool sound = checker.Slots(controller.m_LayerArray, "controller layers") &&
                 checker.Slots(controller.m_StateMachineArray, "controller state machines") &&
                 checker.Values(controller.m_Values.Get(), controller.m_DefaultValues.Get());
    for (uint32_t i = 0; sound && i < controller.m_StateMachineArray.count; ++i)
        sound = checker.Machine(*controller.m_StateMachineArray[i], controller.m_LayerArray.count,
                                "state machine " + std::to_string(i));
    for (uint32_t i = 0; sound && i < controller.m_LayerArray.count; ++i)
    {
        const LayerConstant& layer = *controller.m_LayerArray[i];
        if (layer.m_StateMachineIndex == kNoStateMachine)
            continue;
        if (layer.m_StateMachineIndex >= controller.m_StateMachineArray.count)
            sound = checker.Fail("layer " + std::to_string(i) + " plays state machine " +
                                 std::to_string(layer.m_StateMachineIndex) + " of " +
                                 std::to_string(controller.m_StateMachineArray.count));
        else if (layer.m_StateMachineMotionSetIndex >=
                 controller.m_StateMachineArray[layer.m_StateMachineIndex]->m_MotionSetCount)
            sound = checker.Fail("layer " + std::to_string(i) + " plays motion set " +
                                 std::to_string(layer.m_StateMachineMotionSetIndex) + " its state machine lacks");
    }
    if (!sound)
        ErrorString(("Animator controller refused: " + checker.fault).c_str());
    return sound;
}
} // namespace animation
} // namespace strovan
