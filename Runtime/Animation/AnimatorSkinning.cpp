#include "Runtime/Animation/AnimatorSkinning.h"
#include <cstdio>
#include "Runtime/Animation/Animator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Filters/Deformation/SkinnedMeshAnimatorServices.h"

namespace
{
const char* const kMissingBonesFormat =
    "The input bones do not match the skeleton of the Avatar(%s).\nPlease check if the Avatar is generated in "
    "optimized mode, or if the Avatar is valid for the attached SkinnedMeshRenderer.";

int BindBoneHashes(Object& animator, const uint32_t* hashes, int count, uint16_t* indices)
{
    return GetSkeletonNodeIndices(static_cast<Animator&>(animator), hashes, count, indices) ? 1 : 0;
}

JobFence FenceOf(Object& animator)
{
    return GetAnimatorJobFence(static_cast<Animator&>(animator));
}

void SkinJob(void* record)
{
    AnimatorSkinningPoseJob(record);
}

const SkinnedMeshAnimatorServices kServices = {&BindBoneHashes, &FenceOf, &SkinJob};
} // namespace

bool GetSkeletonNodeIndices(Animator& animator, const uint32_t* boneHashes, int count, uint16_t* nodeIndices)
{
    (void)boneHashes;
    (void)nodeIndices;
    if (animator.GetHasTransformHierarchy())
        return false;
    if (count == 0)
        return true;
    // Avatars are not part of this player: the skeleton has no nodes, so the first bone is
    // already missing.
    char message[512];
    std::snprintf(message, sizeof(message), kMissingBonesFormat, "NULL");
    ErrorString(message);
    return false;
}

JobFence& GetAnimatorJobFence(Animator& animator)
{
    return animator.GetJobFence();
}

void AnimatorSkinningPoseJob(void* record)
{
    AnimatorSkinMatricesJob& job = *static_cast<AnimatorSkinMatricesJob*>(record);
    // Without an avatar skeleton there is never an animated pose to skin with.
    DebugLogMessage("no animated pose. thread failure.", 0, __FILE__, __LINE__, kLogModeError);
    for (int i = 0; i < job.boneCount; ++i)
        job.outputMatrices[i].SetIdentity();
}

void InstallAnimatorSkinningServices()
{
    SetSkinnedMeshAnimatorServices(&kServices);
}

void UninstallAnimatorSkinningServices()
{
    if (GetSkinnedMeshAnimatorServices() == &kServices)
        SetSkinnedMeshAnimatorServices(nullptr);
}
