#include "Runtime/Animation/Human/AvatarSkeletonWriteBack.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/HumanTwist.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"

namespace strovan
{
namespace animation
{
void AvatarApplyHumanSkeleton(const AvatarConstant& avatar, AvatarResult& result, const AvatarMemory& memory,
                              AvatarScratch& scratch)
{
    const human::HumanDescription* human = avatar.m_Humanoid.Get();
    if (human == nullptr || human->m_Skeleton.IsNull() || human->GetSkeleton().m_Count < 2)
        return;
    const Skeleton* avatarSkeleton = avatar.m_AvatarSkeleton.Get();
    if (avatarSkeleton == nullptr || avatarSkeleton->m_Count == 0 || avatar.m_AvatarSkeletonPose.IsNull() ||
        result.skeletonPose == nullptr || scratch.humanPoseA == nullptr || scratch.humanPoseB == nullptr ||
        scratch.humanPoseC == nullptr || avatar.m_HumanoidToAvatarCount == 0)
        return;
    const int32_t c = avatar.m_HumanoidToAvatarIndex.Get()[0];
    const Skeleton& humanSkeleton = human->GetSkeleton();
    SkeletonPose& pose = *scratch.humanPoseB;
    SkeletonPoseCopy(*scratch.humanPoseA, pose);
    human::HumanTwistSolve(*human, pose, *scratch.humanPoseC);

    SkeletonPose& out = *result.skeletonPose;
    SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, out);
    out[0] = memory.m_AvatarX;
    if (c >= 0 && uint32_t(c) < out.m_Count)
    {
        SkeletonPoseComputeGlobalChain(*avatarSkeleton, out, out, c, 0);
        SkeletonPoseComputeGlobalChain(humanSkeleton, pose, pose, 1, 1);
        pose[0] = out[c];
        SkeletonPoseComputeLocalChain(*avatarSkeleton, out, out, c, 0);
        SkeletonPoseComputeLocalChain(humanSkeleton, pose, pose, 1, 1);
        pose[0] = out[c];
    }
    // Human nodes the avatar lacks map to -1 and are skipped by the scatter.
    SkeletonPoseScatter(pose, out, avatar.m_HumanoidToAvatarCount, avatar.m_HumanoidToAvatarIndex.Get());
}
} // namespace animation
} // namespace strovan
