#include "Runtime/Animation/Human/HumanSkeletonJob.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Human/AvatarSkeletonWriteBack.h"
#include "Runtime/Animation/Human/HumanIK.h"
#include "Runtime/Animation/Human/HumanPoseEvaluation.h"

namespace strovan
{
namespace animation
{
namespace
{
bool Complete(const HumanoidRecords& r)
{
    return r.avatar != nullptr && r.controller != nullptr && r.input != nullptr && r.result != nullptr &&
           r.memory != nullptr && r.scratch != nullptr && IsHumanoidAvatar(r.avatar);
}
} // namespace

bool HumanPoseJob(const HumanoidRecords& r)
{
    if (!Complete(r))
        return false;
    AvatarEvaluateHumanPose(*r.avatar, *r.input, *r.result, *r.memory, *r.scratch, r.controller);
    return true;
}

bool HumanSkeletonJob(const HumanoidRecords& r, bool updateHints)
{
    if (!Complete(r))
        return false;
    AvatarSolveHumanIK(*r.avatar, *r.input, *r.result, *r.memory, *r.scratch, r.controller, updateHints);
    AvatarApplyHumanSkeleton(*r.avatar, *r.result, *r.memory, *r.scratch);
    return true;
}

int32_t RunHumanIKPasses(const HumanoidRecords& r, LayerIKCallback callback, void* userData)
{
    if (!Complete(r))
        return 0;
    int32_t passes = 0;
    for (uint32_t layer = 0; layer < r.controller->m_LayerArray.count; ++layer)
    {
        const LayerConstant* constant = r.controller->m_LayerArray[layer].Get();
        if (constant == nullptr || !constant->m_IKPass)
            continue;
        if (callback != nullptr && !callback(userData, int32_t(layer)))
            return passes;
        HumanSkeletonJob(r, false);
        ++passes;
    }
    return passes;
}
} // namespace animation
} // namespace strovan
