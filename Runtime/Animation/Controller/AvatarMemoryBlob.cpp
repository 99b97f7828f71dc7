#include "Runtime/Animation/Controller/AvatarMemoryBlob.h"
#include <cstring>
#include <new>
#include "Runtime/Animation/Controller/Allocator.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
namespace
{
// Lays records out one after another at their alignment; without a block it only measures.
class BlockLayout
{
public:
    explicit BlockLayout(uint8_t* block) : m_Block(block) {}

    template <class T> T* Place(uint32_t count = 1)
    {
        if (count == 0)
            return nullptr;
        const uintptr_t alignment = alignof(T) < 4 ? 4 : alignof(T);
        m_At = memory::AlignUp(m_At, alignment);
        T* at = m_Block != nullptr ? reinterpret_cast<T*>(m_Block + m_At) : nullptr;
        m_At += uintptr_t(sizeof(T)) * count;
        if (at != nullptr)
            for (uint32_t i = 0; i < count; ++i)
                new (at + i) T();
        return at;
    }
    uintptr_t Size() const { return m_At; }

private:
    uint8_t* m_Block;
    uintptr_t m_At = 0;
};

template <class T> void CopyBlob(BlockLayout& layout, const BlobArray<T>& source, BlobArray<T>* destination)
{
    T* items = layout.Place<T>(source.count);
    if (destination == nullptr)
        return;
    destination->count = source.count;
    destination->data = items;
    for (uint32_t i = 0; items != nullptr && i < source.count; ++i)
        items[i] = source[i];
}

template <class Values> Values* CopyArrays(BlockLayout& layout, const Values* source)
{
    if (source == nullptr)
        return nullptr;
    Values* copy = layout.Place<Values>();
    CopyBlob(layout, source->m_BoolValues, copy ? &copy->m_BoolValues : nullptr);
    CopyBlob(layout, source->m_IntValues, copy ? &copy->m_IntValues : nullptr);
    CopyBlob(layout, source->m_FloatValues, copy ? &copy->m_FloatValues : nullptr);
    CopyBlob(layout, source->m_PositionValues, copy ? &copy->m_PositionValues : nullptr);
    CopyBlob(layout, source->m_QuaternionValues, copy ? &copy->m_QuaternionValues : nullptr);
    CopyBlob(layout, source->m_ScaleValues, copy ? &copy->m_ScaleValues : nullptr);
    return copy;
}

template <class T> T* CopyPlain(BlockLayout& layout, const T* source)
{
    if (source == nullptr)
        return nullptr;
    T* copy = layout.Place<T>();
    if (copy != nullptr)
        *copy = *source;
    return copy;
}

void CopyBlendingStates(BlockLayout& layout, const BlendingState* source, uint32_t count,
                        OffsetPtr<BlendingState>* destination)
{
    if (source == nullptr)
        return;
    BlendingState* states = layout.Place<BlendingState>(count);
    if (destination != nullptr)
        *destination = states;
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendingState& s = source[i];
        ValueArray* values = CopyArrays(layout, s.m_DynamicValuesBlending.Get());
        ValueArrayMask* mask = CopyArrays(layout, s.m_DynamicValuesBlendingMask.Get());
        MotionOutput* motion = CopyPlain(layout, s.m_MotionBlending.Get());
        human::HumanPose* pose = CopyPlain(layout, s.m_HumanPoseBlending.Get());
        if (states == nullptr)
            continue;
        states[i].m_DynamicValuesBlending = values;
        states[i].m_DynamicValuesBlendingMask = mask;
        states[i].m_MotionBlending = motion;
        states[i].m_HumanPoseBlending = pose;
        states[i].m_BlendFactor = s.m_BlendFactor;
    }
}

ControllerMemory* CopyControllerMemory(BlockLayout& layout, const ControllerMemory* source)
{
    if (source == nullptr)
        return nullptr;
    ControllerMemory* copy = layout.Place<ControllerMemory>();
    if (copy != nullptr)
    {
        copy->m_StateMachineCount = source->m_StateMachineCount;
        copy->m_LayerCount = source->m_LayerCount;
        copy->m_FirstEval = source->m_FirstEval;
    }
    const uint32_t machines = source->m_StateMachineMemory.IsNull() ? 0 : source->m_StateMachineCount;
    OffsetPtr<StateMachineMemory>* slots = layout.Place<OffsetPtr<StateMachineMemory>>(machines);
    if (copy != nullptr)
        copy->m_StateMachineMemory = slots;
    for (uint32_t i = 0; i < machines; ++i)
    {
        const StateMachineMemory* machine = source->m_StateMachineMemory.Get()[i].Get();
        StateMachineMemory* machineCopy = CopyPlain(layout, machine);
        if (machine == nullptr)
            continue;
        const uint32_t sets = machine->m_MotionSetAutoWeightArray.IsNull() ? 0 : machine->m_MotionSetCount;
        float* weights = layout.Place<float>(sets);
        if (machineCopy == nullptr)
            continue;
        slots[i] = machineCopy;
        machineCopy->m_MotionSetAutoWeightArray = weights;
        if (weights != nullptr)
            std::memcpy(weights, machine->m_MotionSetAutoWeightArray.Get(), sizeof(float) * sets);
    }
    const uint32_t layers = source->m_LayerCount;
    CopyBlendingStates(layout, source->m_InteruptedTransitionsBlendingStateArray.Get(), layers,
                       copy ? &copy->m_InteruptedTransitionsBlendingStateArray : nullptr);
    CopyBlendingStates(layout, source->m_BlendingStateArray.Get(), layers, copy ? &copy->m_BlendingStateArray : nullptr);
    float* weights = source->m_LayerWeights.IsNull() ? nullptr : layout.Place<float>(layers);
    if (copy != nullptr && weights != nullptr)
    {
        copy->m_LayerWeights = weights;
        std::memcpy(weights, source->m_LayerWeights.Get(), sizeof(float) * layers);
    }
    ValueArray* values = CopyArrays(layout, source->m_Values.Get());
    if (copy != nullptr)
        copy->m_Values = values;
    return copy;
}

AvatarMemory* Lay(BlockLayout& layout, const AvatarMemory& source)
{
    AvatarMemory* copy = layout.Place<AvatarMemory>();
    if (copy != nullptr)
    {
        copy->m_AvatarX = source.m_AvatarX;
        copy->m_LeftFootX = source.m_LeftFootX;
        copy->m_RightFootX = source.m_RightFootX;
        copy->m_Pivot = source.m_Pivot;
        copy->m_PivotWeight = source.m_PivotWeight;
        copy->m_FirstEval = source.m_FirstEval;
        copy->m_SkeletonPoseOutputReady = source.m_SkeletonPoseOutputReady;
    }
    ControllerMemory* controller = CopyControllerMemory(layout, source.m_ControllerMemory.Get());
    if (copy != nullptr)
        copy->m_ControllerMemory = controller;
    return copy;
}
} // namespace

AvatarMemory* CopyAvatarMemoryBlob(const AvatarMemory& source, memory::Allocator& allocator, uint32_t& size)
{
    size = 0;
    BlockLayout measure(nullptr);
    Lay(measure, source);
    const uintptr_t bytes = memory::AlignUp(measure.Size(), 16);
    void* block = bytes <= UINT32_MAX ? allocator.Allocate(uint32_t(bytes), 16) : nullptr;
    if (block == nullptr)
    {
        ErrorString("Animator memory copy could not be allocated");
        return nullptr;
    }
    std::memset(block, 0, bytes);
    BlockLayout write(static_cast<uint8_t*>(block));
    AvatarMemory* copy = Lay(write, source);
    size = uint32_t(bytes);
    return copy;
}

bool CopyAvatarMemoryBlobInto(const AvatarMemory& source, uint32_t sourceSize, AvatarMemory& destination,
                              uint32_t destinationSize)
{
    if (sourceSize != destinationSize || sourceSize == 0)
        return false;
    // Every pointer inside is self-relative: the bytes mean the same at the new place.
    std::memmove(static_cast<void*>(&destination), static_cast<const void*>(&source), sourceSize);
    return true;
}
} // namespace animation
} // namespace strovan
