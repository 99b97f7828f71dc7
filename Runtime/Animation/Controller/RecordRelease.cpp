#include "Runtime/Animation/Controller/RecordRelease.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace animation
{
namespace
{
template <class T> void Free(memory::Allocator& allocator, T* pointer)
{
    if (pointer != nullptr)
        allocator.Deallocate(const_cast<void*>(static_cast<const void*>(pointer)));
}

template <class T> void FreeBlob(memory::Allocator& allocator, BlobArray<T>& array)
{
    Free(allocator, array.data.Get());
    array.data = nullptr;
    array.count = 0;
}

void ReleaseBlendingState(BlendingState& state, memory::Allocator& allocator)
{
    ReleaseValueArray(state.m_DynamicValuesBlending.Get(), allocator);
    ReleaseValueArrayMask(state.m_DynamicValuesBlendingMask.Get(), allocator);
    Free(allocator, state.m_MotionBlending.Get());
    Free(allocator, state.m_HumanPoseBlending.Get());
    state = BlendingState();
}

void ReleaseLeafLists(LeafList* lists, uint32_t count, memory::Allocator& allocator)
{
    for (uint32_t k = 0; lists != nullptr && k < count; ++k)
    {
        Free(allocator, lists[k].clipIndices);
        Free(allocator, lists[k].weights);
        Free(allocator, lists[k].timeScales);
        Free(allocator, lists[k].mirrors);
        Free(allocator, lists[k].cycleOffsets);
    }
    Free(allocator, lists);
}

void ReleaseLeafSlots(LeafOutputSlots* slots, memory::Allocator& allocator)
{
    if (slots == nullptr)
        return;
    for (uint32_t i = 0; i < slots->count; ++i)
    {
        if (slots->values != nullptr)
            ReleaseValueArray(slots->values[i], allocator);
        if (slots->motion != nullptr)
            Free(allocator, slots->motion[i]);
        if (slots->humanPoses != nullptr)
            Free(allocator, slots->humanPoses[i]);
    }
    Free(allocator, slots->values);
    Free(allocator, slots->motion);
    Free(allocator, slots->humanPoses);
    Free(allocator, slots->weights);
    Free(allocator, slots);
}
} // namespace

void ReleaseValueArray(ValueArray* values, memory::Allocator& allocator)
{
    if (values == nullptr)
        return;
    FreeBlob(allocator, values->m_BoolValues);
    FreeBlob(allocator, values->m_IntValues);
    FreeBlob(allocator, values->m_FloatValues);
    FreeBlob(allocator, values->m_PositionValues);
    FreeBlob(allocator, values->m_QuaternionValues);
    FreeBlob(allocator, values->m_ScaleValues);
    Free(allocator, values);
}

void ReleaseValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    if (mask == nullptr)
        return;
    FreeBlob(allocator, mask->m_IntValues);
    FreeBlob(allocator, mask->m_FloatValues);
    FreeBlob(allocator, mask->m_PositionValues);
    FreeBlob(allocator, mask->m_QuaternionValues);
    FreeBlob(allocator, mask->m_ScaleValues);
    Free(allocator, mask);
}

void ReleaseControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    for (uint32_t i = 0; i < memory->m_LayerCount; ++i)
    {
        if (!memory->m_BlendingStateArray.IsNull())
            ReleaseBlendingState(memory->m_BlendingStateArray.Get()[i], allocator);
        if (!memory->m_InteruptedTransitionsBlendingStateArray.IsNull())
            ReleaseBlendingState(memory->m_InteruptedTransitionsBlendingStateArray.Get()[i], allocator);
    }
    for (uint32_t i = 0; !memory->m_StateMachineMemory.IsNull() && i < memory->m_StateMachineCount; ++i)
        if (StateMachineMemory* machine = memory->m_StateMachineMemory.Get()[i].Get())
        {
            Free(allocator, machine->m_MotionSetAutoWeightArray.Get());
            Free(allocator, machine);
        }
    ReleaseValueArray(memory->m_Values.Get(), allocator);
    Free(allocator, memory->m_LayerWeights.Get());
    Free(allocator, memory->m_BlendingStateArray.Get());
    Free(allocator, memory->m_InteruptedTransitionsBlendingStateArray.Get());
    Free(allocator, memory->m_StateMachineMemory.Get());
    Free(allocator, memory);
}

void ReleaseControllerScratch(ControllerScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    for (uint32_t i = 0; i < scratch->stateMachineCount; ++i)
    {
        if (scratch->stateMachineScratch != nullptr)
        {
            StateMachineScratch& s = scratch->stateMachineScratch[i];
            ReleaseLeafLists(s.current.leafLists, s.motionSetCount, allocator);
            ReleaseLeafLists(s.next.leafLists, s.motionSetCount, allocator);
        }
    }
    ReleaseLeafSlots(scratch->leafSlots, allocator);
    ReleaseValueArray(scratch->leafValues, allocator);
    Free(allocator, scratch->leafMotion);
    Free(allocator, scratch->leafHumanPose);
    Free(allocator, scratch->leafStates);
    Free(allocator, scratch->motionSetValues);
    Free(allocator, scratch->stateMachineScratch);
    Free(allocator, scratch->motionSets);
    ReleaseValueArray(scratch->valuesA, allocator);
    ReleaseValueArray(scratch->valuesB, allocator);
    ReleaseValueArrayMask(scratch->maskA, allocator);
    ReleaseValueArrayMask(scratch->maskB, allocator);
    ReleaseValueArrayMask(scratch->maskC, allocator);
    Free(allocator, scratch->triggerScratch);
    Free(allocator, scratch->layerJumps);
    Free(allocator, scratch);
}

void ReleaseClipCaches(ClipCacheSet* caches, memory::Allocator& allocator)
{
    if (caches == nullptr)
        return;
    for (uint32_t i = 0; caches->caches != nullptr && i < caches->count; ++i)
        if (ClipSamplingCache* cache = caches->caches[i])
        {
            Free(allocator, cache->segments);
            Free(allocator, cache);
        }
    Free(allocator, caches->caches);
    if (caches->samples != nullptr)
        Free(allocator, caches->samples->values);
    Free(allocator, caches->samples);
    Free(allocator, caches);
}

void ReleaseControllerClipSet(ControllerClipSet* clips, memory::Allocator& allocator)
{
    if (clips == nullptr)
        return;
    Free(allocator, clips->clips);
    Free(allocator, clips->valueIndex);
    Free(allocator, clips->layerData);
    Free(allocator, clips);
}

void ReleaseAvatarFrameInput(AvatarFrameInput* input, memory::Allocator& allocator)
{
    Free(allocator, input);
}

void ReleaseAvatarScratch(AvatarScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    DestroySkeletonPose(scratch->humanPoseA, allocator);
    DestroySkeletonPose(scratch->humanPoseB, allocator);
    DestroySkeletonPose(scratch->humanPoseC, allocator);
    DestroySkeletonPose(scratch->rootMotionPoseA, allocator);
    DestroySkeletonPose(scratch->rootMotionPoseB, allocator);
    Free(allocator, scratch->humanPose);
    Free(allocator, scratch);
}

void ReleaseAvatarResult(AvatarResult* result, memory::Allocator& allocator)
{
    if (result == nullptr)
        return;
    ReleaseValueArray(result->values, allocator);
    Free(allocator, result->motion);
    Free(allocator, result->humanPoseA);
    Free(allocator, result->humanPoseB);
    DestroySkeletonPose(result->skeletonPose, allocator);
    Free(allocator, result);
}
} // namespace animation
} // namespace strovan
