#pragma once
// What the skinning pass needs of the animator: binding bone name hashes to skeleton indices,
// the fence of an animator's evaluation job, and the job that turns the skeleton pose into skin
// matrices. Until an animation module installs them, every service answers "none" and skinned
// renderers without explicit bones stay unskinned.
#include <cstdint>
#include "Runtime/Core/Jobs/JobFence.h"

class Object;
class Matrix4x4f;
class SharedMeshData;

// The record handed to the skin-matrix job; the pass frees it and its reference afterwards.
struct AnimatorSkinMatricesJob
{
    Object* animator;
    const uint16_t* skeletonIndices;
    uint16_t rootIndex;
    int boneCount;
    SharedMeshData* sharedData;
    Matrix4x4f* outputMatrices;
};

struct SkinnedMeshAnimatorServices
{
    // 1 when every hash names a bone of the animator's skeleton (indices written), else 0.
    int (*bindBoneHashes)(Object& animator, const uint32_t* hashes, int count, uint16_t* indices) = nullptr;
    JobFence (*getAnimatorJobFence)(Object& animator) = nullptr;
    // Runs with an AnimatorSkinMatricesJob and fills its output matrices.
    JobFunc* skinMatricesJob = nullptr;
};

// Null until installed; the installer keeps the table alive.
const SkinnedMeshAnimatorServices* GetSkinnedMeshAnimatorServices();
void SetSkinnedMeshAnimatorServices(const SkinnedMeshAnimatorServices* services);
