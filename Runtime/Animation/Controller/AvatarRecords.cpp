#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/RecordRelease.h"
#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
AvatarFrameInput* AllocAvatarFrameInput(memory::Allocator& allocator)
{
    AvatarFrameInput* input = memory::New<AvatarFrameInput>(allocator);
    if (input == nullptr)
        ErrorString("Animator frame input could not be allocated");
    return input;
}

AvatarScratch* AllocAvatarScratch(const AvatarConstant*, memory::Allocator& allocator)
{
    // The humanoid and root-motion work poses come with the avatar skeletons.
    AvatarScratch* scratch = memory::New<AvatarScratch>(allocator);
    if (scratch == nullptr)
        ErrorString("Animator avatar scratch could not be allocated");
    return scratch;
}

AvatarResult* AllocAvatarResult(const AvatarConstant*, const ValueArrayConstant* outputSet, bool wantMotion,
                                memory::Allocator& allocator)
{
    AvatarResult* result = memory::New<AvatarResult>(allocator);
    bool made = result != nullptr;
    if (made)
    {
        result->values = CreateValueArray(outputSet, allocator);
        made = result->values != nullptr;
        if (made && wantMotion)
            made = (result->motion = memory::New<MotionOutput>(allocator)) != nullptr;
    }
    if (!made)
    {
        ErrorString("Animator evaluation result could not be allocated");
        ReleaseAvatarResult(result, allocator);
        return nullptr;
    }
    return result;
}

void CopyBoundDefaults(const ValueArray& defaults, AvatarResult& result, ControllerMemory& memory)
{
    if (result.values != nullptr)
        ValueArrayCopy(defaults, *result.values);
    for (uint32_t i = 0; !memory.m_BlendingStateArray.IsNull() && i < memory.m_LayerCount; ++i)
        if (ValueArray* values = memory.m_BlendingStateArray.Get()[i].m_DynamicValuesBlending.Get())
            ValueArrayCopy(defaults, *values);
}
} // namespace animation
} // namespace strovan
