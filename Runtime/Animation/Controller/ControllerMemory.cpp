#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/RecordRelease.h"
#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
namespace
{
template <class T> bool MakeArray(BlobArray<T>& array, uint32_t count, memory::Allocator& allocator, const T& initial)
{
    array.count = 0;
    array.data = nullptr;
    if (count == 0)
        return true;
    T* items = memory::NewArray<T>(allocator, count);
    if (items == nullptr)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        items[i] = initial;
    array.count = count;
    array.data = items;
    return true;
}

bool MakeBlendingState(BlendingState& state, const ValueArrayConstant* outputSet, bool wantMotion, bool humanoid,
                       memory::Allocator& allocator)
{
    state.m_DynamicValuesBlending = CreateValueArray(outputSet, allocator);
    state.m_DynamicValuesBlendingMask = CreateValueArrayMask(outputSet, allocator);
    if (wantMotion)
        state.m_MotionBlending = memory::New<MotionOutput>(allocator);
    if (humanoid)
        state.m_HumanPoseBlending = memory::New<human::HumanPose>(allocator);
    return !state.m_DynamicValuesBlending.IsNull() && !state.m_DynamicValuesBlendingMask.IsNull() &&
           (!wantMotion || !state.m_MotionBlending.IsNull()) && (!humanoid || !state.m_HumanPoseBlending.IsNull());
}
} // namespace

ValueArray* CreateValueArray(const ValueArrayConstant* valueSet, memory::Allocator& allocator)
{
    uint32_t counts[10] = {};
    if (valueSet != nullptr)
        for (const ValueConstant& value : valueSet->m_ValueArray)
            if (value.m_Type < 10)
                ++counts[value.m_Type == kTriggerType ? kBoolType : value.m_Type];
    ValueArray* values = memory::New<ValueArray>(allocator);
    if (values == nullptr)
        return nullptr;
    const bool made = MakeArray(values->m_BoolValues, counts[kBoolType], allocator, false) &&
                      MakeArray(values->m_IntValues, counts[kIntType], allocator, int32_t(0)) &&
                      MakeArray(values->m_FloatValues, counts[kFloatType], allocator, 0.0f) &&
                      MakeArray(values->m_PositionValues, counts[kPositionType], allocator, float4(0, 0, 0, 0)) &&
                      MakeArray(values->m_QuaternionValues, counts[kQuaternionType], allocator, float4(0, 0, 0, 1)) &&
                      MakeArray(values->m_ScaleValues, counts[kScaleType], allocator, float4(1, 1, 1, 1));
    if (made)
        return values;
    ReleaseValueArray(values, allocator);
    return nullptr;
}

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant* valueSet, memory::Allocator& allocator)
{
    uint32_t counts[10] = {};
    if (valueSet != nullptr)
        for (const ValueConstant& value : valueSet->m_ValueArray)
            if (value.m_Type < 10)
                ++counts[value.m_Type];
    ValueArrayMask* mask = memory::New<ValueArrayMask>(allocator);
    if (mask == nullptr)
        return nullptr;
    const bool made = MakeArray(mask->m_IntValues, counts[kIntType], allocator, false) &&
                      MakeArray(mask->m_FloatValues, counts[kFloatType], allocator, false) &&
                      MakeArray(mask->m_PositionValues, counts[kPositionType], allocator, false) &&
                      MakeArray(mask->m_QuaternionValues, counts[kQuaternionType], allocator, false) &&
                      MakeArray(mask->m_ScaleValues, counts[kScaleType], allocator, false);
    if (made)
        return mask;
    ReleaseValueArrayMask(mask, allocator);
    return nullptr;
}

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, memory::Allocator& allocator,
                                         const ValueArrayConstant* outputSet, bool wantMotion, bool humanoid)
{
    ControllerMemory* result = memory::New<ControllerMemory>(allocator);
    bool made = result != nullptr;
    if (made)
    {
        result->m_StateMachineCount = controller.m_StateMachineArray.count;
        result->m_LayerCount = controller.m_LayerArray.count;
        if (result->m_StateMachineCount > 0)
        {
            result->m_StateMachineMemory =
                memory::NewArray<OffsetPtr<StateMachineMemory>>(allocator, result->m_StateMachineCount);
            made = !result->m_StateMachineMemory.IsNull();
        }
        if (made && result->m_LayerCount > 0)
        {
            result->m_LayerWeights = memory::NewArray<float>(allocator, result->m_LayerCount);
            made = !result->m_LayerWeights.IsNull();
            for (uint32_t i = 0; made && i < result->m_LayerCount; ++i)
                result->m_LayerWeights.Get()[i] = controller.m_LayerArray[i]->m_DefaultWeight;
            if (made)
            {
                result->m_InteruptedTransitionsBlendingStateArray =
                    memory::NewArray<BlendingState>(allocator, result->m_LayerCount);
                result->m_BlendingStateArray = memory::NewArray<BlendingState>(allocator, result->m_LayerCount);
                made = !result->m_InteruptedTransitionsBlendingStateArray.IsNull() &&
                       !result->m_BlendingStateArray.IsNull();
            }
            for (uint32_t i = 0; made && i < result->m_LayerCount; ++i)
                made = MakeBlendingState(result->m_InteruptedTransitionsBlendingStateArray.Get()[i], outputSet,
                                         wantMotion, humanoid, allocator) &&
                       MakeBlendingState(result->m_BlendingStateArray.Get()[i], outputSet, wantMotion, humanoid,
                                         allocator);
        }
        if (made)
        {
            result->m_Values = CreateValueArray(controller.m_Values.Get(), allocator);
            made = !result->m_Values.IsNull();
            if (made && controller.m_DefaultValues)
                ValueArrayCopy(*controller.m_DefaultValues, *result->m_Values);
        }
        for (uint32_t i = 0; made && i < result->m_StateMachineCount; ++i)
        {
            const StateMachineConstant& machine = *controller.m_StateMachineArray[i];
            StateMachineMemory* state = memory::New<StateMachineMemory>(allocator);
            made = state != nullptr;
            if (!made)
                break;
            state->m_MotionSetCount = machine.m_MotionSetCount;
            state->m_CurrentStateIndex = machine.m_DefaultState;
            if (machine.m_MotionSetCount > 0)
            {
                state->m_MotionSetAutoWeightArray = memory::NewArray<float>(allocator, machine.m_MotionSetCount);
                made = !state->m_MotionSetAutoWeightArray.IsNull();
            }
            result->m_StateMachineMemory.Get()[i] = state;
        }
    }
    if (!made)
    {
        ErrorString("Animator controller memory could not be allocated");
        ReleaseControllerMemory(result, allocator);
        return nullptr;
    }
    return result;
}
} // namespace animation
} // namespace strovan
