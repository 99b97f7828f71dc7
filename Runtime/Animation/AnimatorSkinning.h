#pragma once
// What skinned meshes driven by an Animator without transform hierarchy ask of it: their
// bones as the Animator's skeleton nodes, the fence of the Animator's last pose job, and the
// worker job that turns the Animator's pose into skinning matrices.
#include <cstdint>

class Animator;
class Object;
struct JobFence;
namespace strovan
{
namespace animation
{
struct SkeletonPose;
}
} // namespace strovan

// False at once for an Animator with a transform hierarchy. A bone the skeleton lacks logs
// the missing-bones message once and answers false.
bool GetSkeletonNodeIndices(Animator& animator, const uint32_t* boneHashes, int count, uint16_t* nodeIndices);
// The fence a skinning job depends on and then replaces.
JobFence& GetAnimatorJobFence(Animator& animator);
// The Animator's global skeleton pose: the result's when this frame's pose job wrote it, else
// a temporary one (the avatar's second pose at the Animator's placement) handed out in
// temporary for ReleaseOptimizedRootPose. Null without a result skeleton pose.
const strovan::animation::SkeletonPose* GetOptimizedRootPose(Animator& animator,
                                                             strovan::animation::SkeletonPose*& temporary);
void ReleaseOptimizedRootPose(strovan::animation::SkeletonPose* temporary);
// The job body; its record is an AnimatorSkinMatricesJob.
void AnimatorSkinningPoseJob(void* record);
// Installs the services with the skinned mesh renderers; uninstalls them.
void InstallAnimatorSkinningServices();
void UninstallAnimatorSkinningServices();
