#pragma once
// A renderer that deforms its mesh every frame: skin matrices from its bones (or from an
// animator's skeleton), then blend shapes and skinning on the CPU through a skin job, or on the
// device. No component of the engine links itself into the list yet; the pass runs over whoever
// does (the cloth and animation code, and tests).
#include <cstdint>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Jobs/JobFence.h"

class GfxDevice;
class JobBatch;
class Matrix4x4f;
class Mesh;
class Object;
class Transform;
class VertexBuffer;
struct GPUSkinPoseBuffer;
struct GfxBufferFillRequest;
struct SkinJob;
namespace Orvex
{
class GameObject;
}

class SkinnedMeshRenderer
{
public:
    enum PrepareFlags
    {
        kPrepareKeepDeviceOutput = 1,
        kPrepareCPUOutput = 2,
        kPrepareMayUseGPU = 8,
    };

    // transform: the renderer's own (its bounds transform and the root without a root bone).
    explicit SkinnedMeshRenderer(Transform& transform);
    ~SkinnedMeshRenderer();
    SkinnedMeshRenderer(const SkinnedMeshRenderer&) = delete;
    SkinnedMeshRenderer& operator=(const SkinnedMeshRenderer&) = delete;

    // Membership in the pass's list, in order of joining.
    void AddToSkinnedList();
    void RemoveFromSkinnedList();
    bool IsInSkinnedList() const { return m_Previous != nullptr; }

    // Once a frame (normal pass: renderers without a cloth) and from the physics module (false:
    // those that feed one). output, when given, receives the renderers that were prepared.
    static void UpdateAllSkinnedMeshes(bool normalPass, dynamic_array<SkinnedMeshRenderer*>* output);
    static SkinJob* PrepareSkin(SkinnedMeshRenderer& renderer, int flags, JobBatch* batch);
    // A CPU job's descriptor is appended at descriptors[descriptorCount++]; a GPU job runs now.
    static void ExecuteSkin(SkinnedMeshRenderer& renderer, SkinJob* job, bool lastGPUJob, GfxDevice& device,
                            GfxBufferFillRequest* descriptors, int& descriptorCount);
    static bool CalculateSkinMatrices(SkinnedMeshRenderer& renderer, const Matrix4x4f& rootWorldToLocal,
                                      Matrix4x4f* output, int boneCount);
    static bool GetBoneMatrices(const SkinnedMeshRenderer& renderer, Matrix4x4f* output, int count);
    static void UpdateClothOutput(const dynamic_array<SkinnedMeshRenderer*>& renderers);
    // The player's "gpuSkinning" setting, handed down by the player at start.
    static void SetPlayerGPUSkinning(bool enabled);

    bool BindToAnimator();
    void UnbindFromAnimator();
    Transform& GetRootBoneTransform() const;
    bool CanSkinOnGPU() const;

    Mesh* GetMesh() const;
    void SetMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    void SetBones(const PPtr<Transform>* bones, int count);
    const dynamic_array<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetRootBone(InstanceID rootBone) { m_RootBone = rootBone; }
    // 0 takes the quality level's blend weights.
    void SetBonesPerVertex(int bones) { m_BonesPerVertex = bones; }
    void SetBlendShapeWeight(int index, float value);
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeChannelCount(int count) { m_BlendShapeChannelCount = count; }
    void SetCloth(void* cloth) { m_Cloth = cloth; }
    void* GetCloth() const { return m_Cloth; }
    // Made by the caller with the device; the renderer deletes it with the device it was made by.
    void SetGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) { m_PoseBuffer = buffer; }

    VertexBuffer* GetOutputVertexBuffer() const { return m_OutputBuffer; }
    const dynamic_array<uint8_t>& GetCPUOutput() const { return m_CPUOutput; }
    const dynamic_array<uint16_t>& GetSkeletonIndices() const { return m_SkeletonIndices; }
    uint16_t GetSkeletonRootIndex() const { return m_SkeletonRootIndex; }
    Object* GetAnimator() const { return m_Animator; }
    const AABB& GetLocalAABB() const { return m_LocalAABB; }
    void SetLocalAABB(const AABB& box) { m_LocalAABB = box; }
    bool IsLocalAABBDirty() const { return m_LocalAABBDirty; }
    void SetLocalAABBDirty() { m_LocalAABBDirty = true; }
    uint32_t GetLastChannelMask() const { return m_LastChannelMask; }
    // Counts UpdateClothOutput's bounds changes (the host renderer's BoundsChanged).
    int GetBoundsChangeCount() const { return m_BoundsChanges; }

private:
    int CountActiveChannels(int channelCount) const;
    void ReleaseDeviceResources();

    SkinnedMeshRenderer* m_Previous = nullptr;
    SkinnedMeshRenderer* m_Next = nullptr;
    Transform* m_Transform;
    PPtr<Mesh> m_Mesh;
    dynamic_array<PPtr<Transform>> m_Bones;
    InstanceID m_RootBone = 0;
    int m_BonesPerVertex = 0;
    dynamic_array<float> m_BlendShapeWeights;
    int m_BlendShapeChannelCount = 0;
    dynamic_array<uint16_t> m_SkeletonIndices;
    uint16_t m_SkeletonRootIndex = 0;
    Object* m_Animator = nullptr;
    JobFence m_AnimatorJobFence;
    VertexBuffer* m_OutputBuffer = nullptr;
    int m_OutputUsage = -1;
    dynamic_array<uint8_t> m_CPUOutput;
    void* m_Cloth = nullptr;
    GPUSkinPoseBuffer* m_PoseBuffer = nullptr;
    uint32_t m_SyncHandle = 0;
    uint32_t m_LastChannelMask = 0;
    AABB m_LocalAABB;
    bool m_LocalAABBDirty = false;
    int m_BoundsChanges = 0;
};
