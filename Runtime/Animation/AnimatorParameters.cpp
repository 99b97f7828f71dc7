// The Animator's parameters by hash, its state jumps and its state and transition queries.
#include <cmath>
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/StateMachineEvaluation.h"
#include "Runtime/Core/Logging/LogAssert.h"

using namespace strovan::animation;
using strovan::BlobArray;

namespace
{
const char* const kStateNotFound = "Animator.GotoState: State could not be found";
const char* const kInvalidLayer = "Invalid Layer Index";
const char* const kStateMachineMissing = "Animator.GotoState: Cannot find statemachine";
const char* const kSynchronizedLayer = "Calling Animator.GotoState on Synchronize layer";
} // namespace

const ValueConstant* Animator::FindParameter(uint32_t id, int32_t& position) const
{
    position = -1;
    const ValueArrayConstant* values = m_ControllerConstant ? m_ControllerConstant->m_Values.Get() : nullptr;
    if (values == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < values->m_ValueArray.count; ++i)
        if (values->m_ValueArray[i].m_ID == id)
        {
            position = int32_t(i);
            return &values->m_ValueArray[i];
        }
    return nullptr;
}

int Animator::CheckSetter(uint32_t id, uint32_t typeA, uint32_t typeB, const ValueConstant*& out) const
{
    if (m_RecorderMode == 1 || (m_RecorderMode == 2 && m_Speed < 0.0f))
        return kAnimatorInPlaybackMode;
    if (!IsInitialized())
        return kAnimatorNotInitialized;
    int32_t position = -1;
    out = FindParameter(id, position);
    if (out == nullptr)
        return kParameterDoesNotExist;
    // A parameter that a clip curve of the Animator's own class drives cannot be set, whatever
    // the type asked for.
    if (m_ClipSet != nullptr && m_ClipSet->valueIndex != nullptr &&
        uint32_t(position) < m_ClipSet->valueCount && m_ClipSet->valueIndex[position] != -1)
        return kParameterIsControlledByCurve;
    return out->m_Type != typeA && out->m_Type != typeB ? kParameterMismatchType : kParameterOK;
}

int Animator::CheckGetter(uint32_t id, uint32_t typeA, uint32_t typeB, const ValueConstant*& out) const
{
    if (!IsInitialized())
        return kAnimatorNotInitialized;
    int32_t position = -1;
    out = FindParameter(id, position);
    if (out == nullptr)
        return kParameterDoesNotExist;
    if (out->m_Type != typeA && out->m_Type != typeB)
        return kParameterMismatchType;
    return kParameterOK;
}

namespace
{
// The array of the value array that holds parameters of the type.
template <class T> BlobArray<T>& ValuesOf(ValueArray& values);
template <> BlobArray<float>& ValuesOf<float>(ValueArray& values)
{
    return values.m_FloatValues;
}
template <> BlobArray<int32_t>& ValuesOf<int32_t>(ValueArray& values)
{
    return values.m_IntValues;
}
template <> BlobArray<bool>& ValuesOf<bool>(ValueArray& values)
{
    return values.m_BoolValues;
}
} // namespace

template <class T> int Animator::SetParameter(uint32_t id, T value, uint32_t typeA, uint32_t typeB)
{
    const ValueConstant* parameter = nullptr;
    const int code = CheckSetter(id, typeA, typeB, parameter);
    if (code != kParameterOK)
        return code;
    BlobArray<T>& values = ValuesOf<T>(*m_ControllerMemory->m_Values);
    if (parameter->m_Index < values.count)
        values[parameter->m_Index] = value;
    return code;
}

template <class T> int Animator::GetParameter(uint32_t id, T& value, uint32_t typeA, uint32_t typeB) const
{
    value = T();
    const ValueConstant* parameter = nullptr;
    const int code = CheckGetter(id, typeA, typeB, parameter);
    if (code != kParameterOK)
        return code;
    BlobArray<T>& values = ValuesOf<T>(*m_ControllerMemory->m_Values);
    if (parameter->m_Index < values.count)
        value = values[parameter->m_Index];
    return code;
}

int Animator::SetFloatID(uint32_t id, float value)
{
    return SetParameter(id, value, kFloatType, kFloatType);
}

int Animator::SetIntegerID(uint32_t id, int32_t value)
{
    return SetParameter(id, value, kIntType, kIntType);
}

int Animator::SetBoolID(uint32_t id, bool value)
{
    return SetParameter(id, value, kBoolType, kTriggerType);
}

int Animator::GetBoolID(uint32_t id, bool& value) const
{
    return GetParameter(id, value, kBoolType, kTriggerType);
}

int Animator::GetIntegerID(uint32_t id, int32_t& value) const
{
    return GetParameter(id, value, kIntType, kIntType);
}

int Animator::GetFloatID(uint32_t id, float& value) const
{
    return GetParameter(id, value, kFloatType, kFloatType);
}

void Animator::SetSpeed(float value)
{
    m_Speed = value > 0.0f || m_RecorderMode != 0 ? value : 0.0f;
}

int Animator::GetLayerCount() const
{
    return m_ControllerConstant != nullptr ? int(m_ControllerConstant->m_LayerArray.count) : 0;
}

bool Animator::CheckLayer(int layer) const
{
    if (!IsInitialized())
        return false;
    if (layer >= 0 && layer < GetLayerCount())
        return m_ControllerConstant->m_LayerArray[size_t(layer)]->m_StateMachineIndex != strovan::animation::kNoStateMachine;
    ErrorStringObject(kInvalidLayer, this);
    return false;
}

bool Animator::FindStateByHash(uint32_t stateHash, int& layer, int& stateIndex) const
{
    layer = -1;
    stateIndex = -1;
    if (m_ControllerConstant == nullptr)
        return false;
    const ControllerConstant& controller = *m_ControllerConstant;
    for (uint32_t l = 0; l < controller.m_LayerArray.count; ++l)
    {
        const LayerConstant& constant = *controller.m_LayerArray[l];
        if (constant.m_StateMachineMotionSetIndex != 0 ||
            constant.m_StateMachineIndex >= controller.m_StateMachineArray.count)
            continue;
        const int32_t index = FindStateIndex(*controller.m_StateMachineArray[constant.m_StateMachineIndex], stateHash);
        if (index >= 0)
        {
            layer = int(l);
            stateIndex = index;
            return true;
        }
    }
    return false;
}

int Animator::ResolveGotoLayer(int layer, uint32_t stateHash, bool log) const
{
    if (layer != -1)
        return layer;
    if (stateHash == 0)
        return 0;
    int found = -1;
    int stateIndex = -1;
    if (!FindStateByHash(stateHash, found, stateIndex) && log)
        ErrorStringObject(kStateNotFound, this);
    return found;
}

bool Animator::CheckGotoState(int layer, uint32_t stateHash) const
{
    if (!IsInitialized())
        return false;
    layer = ResolveGotoLayer(layer, stateHash, true);
    if (!CheckLayer(layer))
        return false;
    const LayerConstant& constant = *m_ControllerConstant->m_LayerArray[size_t(layer)];
    if (constant.m_StateMachineIndex >= m_ControllerConstant->m_StateMachineArray.count)
    {
        ErrorStringObject(kStateMachineMissing, this);
        return false;
    }
    if (constant.m_StateMachineMotionSetIndex != 0)
    {
        ErrorStringObject(kSynchronizedLayer, this);
        return false;
    }
    return true;
}

void Animator::GotoState(int layer, uint32_t stateHash, float normalizedTime, float transitionDuration,
                         float transitionTime)
{
    if (!CheckGotoState(layer, stateHash))
        return;
    layer = ResolveGotoLayer(layer, stateHash, false);
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f)
    {
        AnimatorStateInfo current;
        if (GetAnimatorStateInfo(layer, kCurrentState, current) &&
            (stateHash == uint32_t(current.m_FullPath) || stateHash == uint32_t(current.m_Path) ||
             stateHash == uint32_t(current.m_Name)))
            return;
        normalizedTime = 0.0f;
    }
    const LayerConstant& constant = *m_ControllerConstant->m_LayerArray[size_t(layer)];
    m_ControllerMemory->GetStateMachine(constant.m_StateMachineIndex).m_ActiveGotoState = true;
    LayerJump& jump = m_Scratch->layerJumps[layer];
    jump.stateID = stateHash;
    jump.normalizedTime = normalizedTime;
    jump.transitionDuration = transitionDuration;
    jump.transitionTime = transitionTime;
}

bool Animator::GetAnimatorStateInfo(int layer, WhichState which, AnimatorStateInfo& info) const
{
    if (!CheckLayer(layer))
        return false;
    const LayerConstant& constant = *m_ControllerConstant->m_LayerArray[size_t(layer)];
    if (constant.m_StateMachineIndex >= m_ControllerConstant->m_StateMachineArray.count)
        return false;
    const StateMachineConstant& machine = *m_ControllerConstant->m_StateMachineArray[constant.m_StateMachineIndex];
    const StateMachineMemory& memory = m_ControllerMemory->GetStateMachine(constant.m_StateMachineIndex);
    uint32_t index = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    switch (which)
    {
    case kCurrentState:
        index = memory.m_CurrentStateIndex;
        normalizedTime = memory.m_CurrentStatePreviousTime;
        length = memory.m_CurrentStateDuration;
        break;
    case kNextState:
        if (!memory.m_InTransition)
            return false;
        index = memory.m_NextStateIndex;
        normalizedTime = memory.m_NextStatePreviousTime;
        length = memory.m_NextStateDuration;
        break;
    case kExitState:
        index = memory.m_ExitStateIndex;
        normalizedTime = 1.0f;
        length = memory.m_ExitStateDuration;
        break;
    }
    if (index >= machine.m_StateConstantArray.count)
        return false;
    const StateConstant& state = *machine.m_StateConstantArray[index];
    info.m_Name = int32_t(state.m_NameID);
    info.m_Path = int32_t(state.m_PathID);
    info.m_FullPath = int32_t(state.m_FullPathID);
    info.m_NormalizedTime = normalizedTime;
    info.m_Length = length;
    info.m_Tag = int32_t(state.m_TagID);
    info.m_Loop = state.m_Loop ? 1 : 0;
    return true;
}

bool Animator::FindStateInfoByHash(int layer, uint32_t stateHash, AnimatorStateInfo& info) const
{
    for (WhichState which : {kCurrentState, kNextState, kExitState})
        if (GetAnimatorStateInfo(layer, which, info) && uint32_t(info.m_FullPath) == stateHash)
            return true;
    return false;
}

bool Animator::GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& info) const
{
    if (!CheckLayer(layer))
        return false;
    const LayerConstant& constant = *m_ControllerConstant->m_LayerArray[size_t(layer)];
    if (constant.m_StateMachineIndex >= m_ControllerConstant->m_StateMachineArray.count)
        return false;
    const StateMachineConstant& machine = *m_ControllerConstant->m_StateMachineArray[constant.m_StateMachineIndex];
    const StateMachineMemory& memory = m_ControllerMemory->GetStateMachine(constant.m_StateMachineIndex);
    if (!memory.m_InTransition)
        return false;
    info.m_NormalizedTime = memory.m_TransitionTime;
    if (const TransitionConstant* transition = GetActiveTransition(machine, memory))
    {
        info.m_FullPath = int32_t(transition->m_FullPathID);
        info.m_UserName = int32_t(transition->m_UserID);
        info.m_Name = int32_t(transition->m_ID);
        info.m_AnyState = memory.m_TransitionSourceStateIndex == -1;
        info.m_TransitionType = int32_t(memory.m_TransitionType);
    }
    else
    {
        info.m_FullPath = info.m_UserName = info.m_Name = 0;
        info.m_AnyState = true;
        info.m_TransitionType = 0;
    }
    return true;
}
