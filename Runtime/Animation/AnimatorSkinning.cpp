#include "Runtime/Animation/AnimatorSkinning.h"
#include <cstdio>
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/AvatarRecords.h"
#include "Runtime/Animation/Controller/ControllerEvaluation.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/StrovanAllocator.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonNodeMaps.h"
#include "Runtime/Animation/Human/SkeletonPoseOps.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/MatrixKernels.h"
#include "Runtime/Filters/Deformation/SkinnedMeshAnimatorServices.h"
#include "Runtime/Filters/Mesh/SharedMeshData.h"

using strovan::animation::AvatarConstant;
using strovan::animation::SkeletonPose;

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
    if (animator.GetHasTransformHierarchy())
        return false;
    if (animator.GetAvatarMemory() == nullptr)
        animator.Rebind();
    const strovan::animation::EvaluationContext* context = animator.GetEvaluationContext();
    const AvatarConstant* avatar = context != nullptr ? context->avatar : nullptr;
    if (avatar == nullptr)
        return false;
    if (count == 0)
        return true;
    const strovan::animation::Skeleton* skeleton = avatar->m_AvatarSkeleton.Get();
    for (int i = 0; i < count; ++i)
    {
        const int32_t node =
            skeleton != nullptr ? strovan::animation::FindSkeletonNode(*skeleton, boneHashes[i]) : -1;
        if (node < 0)
        {
            Avatar* asset = ResolvePPtrAs<Avatar>(animator.GetAvatarInstanceID(), 0);
            char message[512];
            std::snprintf(message, sizeof(message), kMissingBonesFormat,
                          asset != nullptr ? asset->GetName() : "NULL");
            ErrorStringObject(message, asset);
            return false;
        }
        nodeIndices[i] = uint16_t(node);
    }
    return true;
}

JobFence& GetAnimatorJobFence(Animator& animator)
{
    return animator.GetJobFence();
}

const SkeletonPose* GetOptimizedRootPose(Animator& animator, SkeletonPose*& temporary)
{
    temporary = nullptr;
    const strovan::animation::AvatarResult* result = animator.GetResult();
    const strovan::animation::AvatarMemory* memory = animator.GetAvatarMemory();
    if (result == nullptr || result->skeletonPose == nullptr || memory == nullptr)
        return nullptr;
    if (memory->m_SkeletonPoseOutputReady)
        return result->skeletonPose;
    const AvatarConstant* avatar = animator.GetEvaluationContext()->avatar;
    if (avatar == nullptr || avatar->m_AvatarSkeleton.IsNull())
        return nullptr;
    strovan::memory::StrovanAllocator allocator(kMemTempAlloc);
    SkeletonPose* pose = strovan::animation::CreateSkeletonPose(*avatar->m_AvatarSkeleton, allocator);
    if (pose == nullptr)
        return nullptr;
    if (!avatar->m_SecondSkeletonPose.IsNull())
        strovan::animation::SkeletonPoseCopy(*avatar->m_SecondSkeletonPose, *pose);
    if (pose->m_Count != 0)
        (*pose)[0] = memory->m_AvatarX;
    strovan::animation::SkeletonPoseComputeGlobal(*avatar->m_AvatarSkeleton, *pose, *pose);
    temporary = pose;
    return pose;
}

void ReleaseOptimizedRootPose(SkeletonPose* temporary)
{
    if (temporary == nullptr)
        return;
    strovan::memory::StrovanAllocator allocator(kMemTempAlloc);
    strovan::animation::DestroySkeletonPose(temporary, allocator);
}

void AnimatorSkinningPoseJob(void* record)
{
    AnimatorSkinMatricesJob& job = *static_cast<AnimatorSkinMatricesJob*>(record);
    SkeletonPose* temporary = nullptr;
    const SkeletonPose* pose = GetOptimizedRootPose(static_cast<Animator&>(*job.animator), temporary);
    Matrix4x4f base;
    base.SetIdentity();
    if (pose != nullptr)
    {
        auto node = [&](int32_t i) -> const strovan::xform&
        {
            static const strovan::xform kIdentity;
            return i >= 0 && uint32_t(i) < pose->m_Count ? (*pose)[i] : kIdentity;
        };
        const strovan::xform& root = node(job.rootIndex);
        const Quaternionf inverse = NormalizeRotation(-root.q.x, -root.q.y, -root.q.z, root.q.w);
        const Vector3f t = -RotateVectorByQuat(inverse, Vector3f(root.t.x, root.t.y, root.t.z));
        base.SetTRS(t, inverse, Vector3f(1.0f, 1.0f, 1.0f));
        for (int i = 0; i < job.boneCount; ++i)
        {
            const strovan::xform& x = node(job.skeletonIndices[i]);
            job.outputMatrices[i].SetTRS(Vector3f(x.t.x, x.t.y, x.t.z),
                                         NormalizeRotation(x.q.x, x.q.y, x.q.z, x.q.w),
                                         Vector3f(x.s.x, x.s.y, x.s.z));
        }
    }
    else
    {
        DebugLogMessage("no animated pose. thread failure.", 0, __FILE__, __LINE__, kLogModeError);
        for (int i = 0; i < job.boneCount; ++i)
            job.outputMatrices[i].SetIdentity();
    }
    ReleaseOptimizedRootPose(temporary);
    // The renderer drops its reference on the mesh data and frees the record after this job.
    if (pose != nullptr && job.sharedData != nullptr &&
        job.sharedData->m_BindPose.size() >= size_t(job.boneCount) && job.boneCount > 0)
        MultiplyMatrixArrayWithBase4x4(base.GetPtr(), job.outputMatrices[0].GetPtr(),
                                       job.sharedData->m_BindPose[0].GetPtr(), job.outputMatrices[0].GetPtr(),
                                       size_t(job.boneCount));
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
