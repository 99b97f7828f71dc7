#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Jobs/JobBatch.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Filters/Deformation/SkinJob.h"
#include "Runtime/Filters/Deformation/SkinnedMeshAnimatorServices.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/SharedMeshData.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannel.h"

namespace
{
const int kAnimatorClassID = 95;
const float kActiveWeightEpsilon = 0.0001f;
// Descriptors up to this size are taken on the stack.
const size_t kStackDescriptorBytes = 1984;
const GfxBufferUsage kGPUSkinOutputUsage = GfxBufferUsage(3);

SkinnedMeshRenderer* gFirst = nullptr;
SkinnedMeshRenderer* gLast = nullptr;
bool gPlayerGPUSkinning = false;

// The animator job: skin matrices from the skeleton pose, then its record and reference go.
void RunAnimatorSkinMatrices(void* userData)
{
    AnimatorSkinMatricesJob* job = static_cast<AnimatorSkinMatricesJob*>(userData);
    const SkinnedMeshAnimatorServices* services = GetSkinnedMeshAnimatorServices();
    if (services != nullptr && services->skinMatricesJob != nullptr)
        services->skinMatricesJob(job);
    if (job->sharedData != nullptr)
        job->sharedData->Release(kMemVertexData);
    ORVEX_FREE(kMemSkinning, job);
}

SharedMeshData* AddSharedReference(Mesh& mesh)
{
    SharedMeshData& shared = mesh.GetSharedData();
    shared.AddRef();
    return &shared;
}

void DeleteVertexBufferIfDevice(VertexBuffer*& buffer)
{
    if (buffer == nullptr)
        return;
    if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
        device->DeleteVertexBuffer(buffer);
    buffer = nullptr;
}
} // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(Transform& transform)
    : m_Transform(&transform), m_Bones(kMemRenderer), m_BlendShapeWeights(kMemRenderer),
      m_SkeletonIndices(kMemRenderer), m_CPUOutput(kMemVertexData)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    RemoveFromSkinnedList();
    UnbindFromAnimator();
    ReleaseDeviceResources();
}

void SkinnedMeshRenderer::ReleaseDeviceResources()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device != nullptr && m_SyncHandle != 0)
        device->ReleaseSkinSyncHandle(m_SyncHandle);
    m_SyncHandle = 0;
    DeleteVertexBufferIfDevice(m_OutputBuffer);
    if (device != nullptr && m_PoseBuffer != nullptr)
        device->DeleteGPUSkinPoseBuffer(m_PoseBuffer);
    m_PoseBuffer = nullptr;
}

void SkinnedMeshRenderer::AddToSkinnedList()
{
    if (IsInSkinnedList() || gFirst == this)
        return;
    m_Previous = gLast;
    m_Next = nullptr;
    if (gLast != nullptr)
        gLast->m_Next = this;
    else
        gFirst = this;
    gLast = this;
    // The head has no previous renderer: it points at itself to read as linked.
    if (m_Previous == nullptr)
        m_Previous = this;
}

void SkinnedMeshRenderer::RemoveFromSkinnedList()
{
    if (!IsInSkinnedList())
        return;
    SkinnedMeshRenderer* previous = m_Previous == this ? nullptr : m_Previous;
    if (previous != nullptr)
        previous->m_Next = m_Next;
    else
        gFirst = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = previous != nullptr ? previous : m_Next;
    else
        gLast = previous;
    m_Previous = m_Next = nullptr;
}

void SkinnedMeshRenderer::SetPlayerGPUSkinning(bool enabled)
{
    gPlayerGPUSkinning = enabled;
}

Mesh* SkinnedMeshRenderer::GetMesh() const
{
    return m_Mesh.Get();
}

void SkinnedMeshRenderer::SetBones(const PPtr<Transform>* bones, int count)
{
    m_Bones.clear();
    for (int i = 0; i < count; ++i)
        m_Bones.push_back(bones[i]);
    m_SkeletonIndices.clear();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float value)
{
    if (index < 0 || index >= m_BlendShapeChannelCount)
    {
        char text[96];
        std::snprintf(text, sizeof(text), "Array index (%d) is out of bounds (size=%d)", index,
                      int(m_BlendShapeWeights.size()));
        ErrorString(text);
        return;
    }
    if (m_BlendShapeWeights.size() < size_t(m_BlendShapeChannelCount))
        m_BlendShapeWeights.resize(size_t(m_BlendShapeChannelCount), 0.0f);
    m_BlendShapeWeights[size_t(index)] = value;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    return index >= 0 && size_t(index) < m_BlendShapeWeights.size() ? m_BlendShapeWeights[size_t(index)] : 0.0f;
}

int SkinnedMeshRenderer::CountActiveChannels(int channelCount) const
{
    const int count = int(m_BlendShapeWeights.size()) < channelCount ? int(m_BlendShapeWeights.size()) : channelCount;
    int active = 0;
    for (int i = 0; i < count; ++i)
        if (m_BlendShapeWeights[size_t(i)] > kActiveWeightEpsilon)
            active = i + 1;
    return active;
}

Transform& SkinnedMeshRenderer::GetRootBoneTransform() const
{
    if (m_RootBone != 0)
    {
        Object* object = Object::IDToPointer(m_RootBone);
        if (object != nullptr && object->IsDerivedFrom(ClassID(Transform)))
            return *static_cast<Transform*>(object);
    }
    return *m_Transform;
}

bool SkinnedMeshRenderer::CanSkinOnGPU() const
{
    return m_Cloth == nullptr && m_PoseBuffer != nullptr && gPlayerGPUSkinning && GetGraphicsCaps().hasGPUSkinning;
}

bool SkinnedMeshRenderer::GetBoneMatrices(const SkinnedMeshRenderer& renderer, Matrix4x4f* output, int count)
{
    if (count > int(renderer.m_Bones.size()))
        return false;
    bool anyResolved = false;
    for (int i = 0; i < count; ++i)
    {
        Transform* bone = renderer.m_Bones[size_t(i)].Get();
        if (bone == nullptr)
        {
            output[i].SetIdentity();
            continue;
        }
        bone->GetLocalToWorldMatrix(output[i]);
        anyResolved = true;
    }
    return anyResolved;
}

bool SkinnedMeshRenderer::CalculateSkinMatrices(SkinnedMeshRenderer& renderer, const Matrix4x4f& rootWorldToLocal,
                                                Matrix4x4f* output, int boneCount)
{
    Mesh* mesh = renderer.GetMesh();
    if (mesh == nullptr || boneCount <= 0)
        return false;
    dynamic_array<Matrix4x4f> bones(kMemTempAlloc);
    bones.resize_uninitialized(size_t(boneCount));
    if (!GetBoneMatrices(renderer, bones.data(), boneCount))
        return false;
    const dynamic_array<Matrix4x4f>& bindPoses = mesh->GetBindposes();
    static_assert(sizeof(Matrix4x4f) == 16 * sizeof(float), "matrices are 16 packed floats");
    if (bindPoses.size() >= size_t(boneCount))
    {
        MultiplyMatrixArrayWithBase4x4(rootWorldToLocal.GetPtr(), bones[0].GetPtr(), bindPoses[0].GetPtr(),
                                       output[0].GetPtr(), size_t(boneCount));
        return true;
    }
    for (int i = 0; i < boneCount; ++i)
        MultiplyMatrices4x4(&rootWorldToLocal, &bones[size_t(i)], &output[i]);
    return true;
}

namespace
{
// The animator's clear event and its destruction end the binding.
void AnimatorEventThunk(void* userData, Object*, ObjectEventKind kind)
{
    if (kind == kObjectEventAnimatorClear || kind == kObjectEventWillDestroy)
        static_cast<SkinnedMeshRenderer*>(userData)->UnbindFromAnimator();
}
} // namespace

void SkinnedMeshRenderer::UnbindFromAnimator()
{
    if (m_Animator != nullptr)
        m_Animator->RemoveEvent(&AnimatorEventThunk, this);
    m_Animator = nullptr;
    m_SkeletonIndices.clear();
    m_SkeletonRootIndex = 0;
}

bool SkinnedMeshRenderer::BindToAnimator()
{
    UnbindFromAnimator();
    Mesh* mesh = GetMesh();
    if (mesh == nullptr)
        return false;
    if (mesh->GetBoneNameHashes().size() != mesh->GetBindposes().size())
    {
        ErrorStringObject("Bones do not match bindpose.", mesh);
        return false;
    }
    Object* animator = nullptr;
    Transform* animatorTransform = nullptr;
    for (Transform* t = m_Transform; t != nullptr && animator == nullptr; t = t->GetParent())
    {
        animator = t->GetGameObject().GetComponentByClassID(kAnimatorClassID);
        animatorTransform = t;
    }
    const SkinnedMeshAnimatorServices* services = GetSkinnedMeshAnimatorServices();
    if (animator == nullptr || services == nullptr || services->bindBoneHashes == nullptr)
        return false;

    uint16_t rootIndex = 0;
    if (animatorTransform != m_Transform)
    {
        uint32_t hash = mesh->GetRootBoneNameHash();
        if (hash == 0)
        {
            const TempString path = CalculateTransformPath(*m_Transform, animatorTransform);
            hash = CRC32Finish(CRC32Update(CRC32Begin(), path.data(), path.size()));
        }
        if (hash == 0 || services->bindBoneHashes(*animator, &hash, 1, &rootIndex) == 0)
            return false;
    }
    const dynamic_array<uint32_t>& hashes = mesh->GetBoneNameHashes();
    m_SkeletonIndices.resize(hashes.size(), uint16_t(0));
    if (!hashes.empty() &&
        services->bindBoneHashes(*animator, hashes.data(), int(hashes.size()), m_SkeletonIndices.data()) == 0)
        m_SkeletonIndices.clear();
    m_SkeletonRootIndex = rootIndex;
    m_Animator = animator;
    animator->AddEvent(&AnimatorEventThunk, this);
    return true;
}

SkinJob* SkinnedMeshRenderer::PrepareSkin(SkinnedMeshRenderer& renderer, int flags, JobBatch* batch)
{
    renderer.m_LocalAABBDirty = false;
    Mesh* mesh = renderer.GetMesh();
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return nullptr;
    const BlendShapeData& shapes = mesh->GetBlendShapeData();
    const int activeChannels = renderer.CountActiveChannels(int(shapes.channels.size()));

    int bones = int(mesh->GetBindposes().size());
    bool skinned = false;
    bool useGPU = false;
    if (bones > 0)
    {
        if (!mesh->CheckBoneIndicesBelow(bones))
        {
            ErrorString("Bone influences do not match bones.");
            return nullptr;
        }
        const bool hasSkin = !mesh->GetSkin().empty();
        skinned = hasSkin && (!renderer.m_Bones.empty() ||
                              (renderer.m_SkeletonIndices.empty() ? renderer.BindToAnimator()
                                                                  : renderer.m_Animator != nullptr));
        useGPU = skinned && activeChannels == 0 && (flags & kPrepareMayUseGPU) != 0 && renderer.CanSkinOnGPU();
    }
    if (!skinned)
        bones = 0;

    renderer.m_LastChannelMask = mesh->GetAvailableChannels();
    SkinJob* job = AllocateSkinJob(bones, activeChannels);
    const VertexData& vertices = mesh->GetVertexData();
    job->vertexCount = int(vertices.GetVertexCount());
    job->useGPU = useGPU;

    if (skinned)
    {
        static const int kDefaultBlendWeights = QualitySetting().blendWeights;
        const QualitySettings* settings = GetQualitySettingsPtr();
        const int quality = settings != nullptr ? settings->GetCurrent().blendWeights : kDefaultBlendWeights;
        job->bonesPerVertex = renderer.m_BonesPerVertex != 0 ? renderer.m_BonesPerVertex : quality;
        job->influences = mesh->GetSkinInfluences(job->bonesPerVertex);
        const Matrix4x4f root = renderer.GetRootBoneTransform().GetWorldToLocalMatrixNoScale();
        if (renderer.m_Bones.empty())
        {
            const SkinnedMeshAnimatorServices* services = GetSkinnedMeshAnimatorServices();
            AnimatorSkinMatricesJob* animatorJob =
                services != nullptr && renderer.m_Animator != nullptr
                    ? static_cast<AnimatorSkinMatricesJob*>(
                          ORVEX_MALLOC_ALIGNED(kMemSkinning, sizeof(AnimatorSkinMatricesJob), 16))
                    : nullptr;
            if (animatorJob == nullptr)
            {
                FreeSkinJob(job);
                return nullptr;
            }
            SharedMeshData* shared = AddSharedReference(*mesh);
            *animatorJob = AnimatorSkinMatricesJob{renderer.m_Animator, renderer.m_SkeletonIndices.data(),
                                                   renderer.m_SkeletonRootIndex, bones, shared, job->boneMatrices};
            const JobFence after = services->getAnimatorJobFence != nullptr
                                       ? services->getAnimatorJobFence(*renderer.m_Animator)
                                       : JobFence();
            if (batch != nullptr)
                batch->ScheduleJobDepends(job->dependsOn, &RunAnimatorSkinMatrices, animatorJob, after);
            else
                ScheduleJobDepends(job->dependsOn, &RunAnimatorSkinMatrices, animatorJob, after);
        }
        else if (!CalculateSkinMatrices(renderer, root, job->boneMatrices, bones))
        {
            FreeSkinJob(job);
            return nullptr;
        }
    }
    else if (renderer.m_Cloth != nullptr)
    {
        job->boneMatrices[0] = renderer.GetRootBoneTransform().GetWorldScaleOnlyMatrix();
        job->hasMatrix = true;
    }

    if (activeChannels > 0)
    {
        std::memcpy(job->channelWeights, renderer.m_BlendShapeWeights.data(), sizeof(float) * size_t(activeChannels));
        job->blendShapes = &shapes;
    }

    const VertexStreamInfo& stream0 = vertices.GetStream(0);
    job->sourceVertices = vertices.GetDataPtr() != nullptr ? vertices.GetDataPtr() + stream0.offset : nullptr;
    job->sourceStride = job->outputStride = stream0.stride;
    const size_t outputSize = size_t(stream0.stride) * size_t(job->vertexCount);

    if ((flags & kPrepareKeepDeviceOutput) == 0)
    {
        if (GfxDevice* device = ActiveGraphicsDeviceUnchecked())
        {
            GfxBufferUsage usage = useGPU ? kGPUSkinOutputUsage : kGfxBufferUsageDynamic;
            if (!useGPU && device->GetRenderer() == GfxDeviceRenderer(0))
                usage = kGfxBufferUsageStream;
            if (renderer.m_OutputBuffer == nullptr)
                renderer.m_OutputBuffer = device->CreateVertexBuffer();
            if (renderer.m_OutputBuffer != nullptr &&
                (renderer.m_OutputUsage != int(usage) || renderer.m_OutputBuffer->GetBufferSize() != outputSize))
            {
                device->UpdateVertexBuffer(renderer.m_OutputBuffer, usage, 1, outputSize, nullptr);
                renderer.m_OutputUsage = int(usage);
            }
        }
    }
    if (useGPU)
    {
        job->gpuWeightBuffer = mesh->GetSkinWeightBuffer(job->bonesPerVertex);
        return job;
    }
    const ChannelInfo& normal = vertices.GetChannel(kShaderChannelNormal);
    const ChannelInfo& tangent = vertices.GetChannel(kShaderChannelTangent);
    job->hasNormals = vertices.HasChannel(kShaderChannelNormal) && normal.stream == 0;
    job->normalOffset = normal.offset;
    job->hasTangents = vertices.HasChannel(kShaderChannelTangent) && tangent.stream == 0;
    job->tangentOffset = tangent.offset;
    if ((flags & kPrepareCPUOutput) != 0)
    {
        renderer.m_CPUOutput.resize_uninitialized(outputSize);
        job->outputVertices = renderer.m_CPUOutput.data();
    }
    return job;
}

void SkinnedMeshRenderer::ExecuteSkin(SkinnedMeshRenderer& renderer, SkinJob* job, bool lastGPUJob, GfxDevice& device,
                                      GfxBufferFillRequest* descriptors, int& descriptorCount)
{
    if (renderer.m_SyncHandle != 0)
        device.ReleaseSkinSyncHandle(renderer.m_SyncHandle);
    renderer.m_SyncHandle = 0;
    Mesh* mesh = renderer.GetMesh();
    if (job->useGPU)
    {
        if (job->dependsOn.group != nullptr)
            SyncFence(job->dependsOn);
        device.UpdateSkinPoseBuffer(renderer.m_PoseBuffer, job->boneMatrices, job->boneCount);
        MeshBuffers buffers;
        if (mesh != nullptr && mesh->GetMeshBuffers(buffers, renderer.m_LastChannelMask, nullptr, 0) &&
            buffers.streamCount > 0)
        {
            device.SkinOnGPU(buffers.streams[0], static_cast<VertexBuffer*>(job->gpuWeightBuffer),
                             renderer.m_PoseBuffer, renderer.m_OutputBuffer, job->vertexCount, job->bonesPerVertex,
                             renderer.m_LastChannelMask, lastGPUJob);
            device.GetFrameStats().AddSkinnedMesh(job->vertexCount);
        }
        FreeSkinJob(job);
        return;
    }
    if (mesh == nullptr || renderer.m_OutputBuffer == nullptr)
    {
        FreeSkinJob(job);
        return;
    }
    job->sharedData = AddSharedReference(*mesh);
    renderer.m_SyncHandle = device.AllocateSkinSyncHandle();
    GfxBufferFillRequest descriptor{renderer.m_SyncHandle, &job->lockedOutput, renderer.m_OutputBuffer, 0,
                                    size_t(job->outputStride) * size_t(job->vertexCount), job};
    descriptors[descriptorCount++] = descriptor;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(bool normalPass, dynamic_array<SkinnedMeshRenderer*>* output)
{
    int count = 0;
    for (SkinnedMeshRenderer* r = gFirst; r != nullptr; r = r->m_Next)
        ++count;
    dynamic_array<SkinJob*> jobs(kMemTempAlloc);
    dynamic_array<SkinnedMeshRenderer*> renderers(kMemTempAlloc);
    jobs.reserve(size_t(count));
    renderers.reserve(size_t(count));
    {
        JobBatch batch;
        for (SkinnedMeshRenderer* r = gFirst; r != nullptr; r = r->m_Next)
        {
            if ((r->m_Cloth != nullptr) == normalPass)
                continue;
            SkinJob* job = PrepareSkin(*r, normalPass ? kPrepareMayUseGPU : kPrepareCPUOutput, &batch);
            if (job == nullptr)
                continue;
            jobs.push_back(job);
            renderers.push_back(r);
        }
        batch.Kick();
    }
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (!jobs.empty() && normalPass && device != nullptr)
    {
        int lastGPU = -1;
        for (size_t i = 0; i < jobs.size(); ++i)
            if (jobs[i]->useGPU)
                lastGPU = int(i);
        const size_t bytes = sizeof(GfxBufferFillRequest) * jobs.size();
        GfxBufferFillRequest stackDescriptors[kStackDescriptorBytes / sizeof(GfxBufferFillRequest)];
        GfxBufferFillRequest* descriptors =
            bytes <= kStackDescriptorBytes
                ? stackDescriptors
                : static_cast<GfxBufferFillRequest*>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, bytes, 16));
        int descriptorCount = 0;
        for (size_t i = 0; i < jobs.size(); ++i)
            ExecuteSkin(*renderers[i], jobs[i], int(i) == lastGPU, *device, descriptors, descriptorCount);
        device->RunSkinJobs(&SkinJob::Run, descriptors, descriptorCount);
        if (descriptors != stackDescriptors)
            ORVEX_FREE(kMemTempAlloc, descriptors);
    }
    else if (!jobs.empty() && !normalPass)
    {
        // What the cloth update reads of each job, kept before the job frees its record.
        struct ClothOutput
        {
            JobFence fence;
            int stride;
            int normalOffset;
            bool hasNormals;
        };
        dynamic_array<ClothOutput> cloth(kMemTempAlloc);
        cloth.resize_uninitialized(jobs.size());
        {
            JobBatch batch;
            for (size_t i = 0; i < jobs.size(); ++i)
            {
                SkinJob* job = jobs[i];
                cloth[i] = ClothOutput{JobFence(), job->outputStride, job->normalOffset, job->hasNormals};
                // A fill without a device: the job keeps its own output (the renderer's CPU buffer).
                job->fill = GfxBufferFillRequest{0, nullptr, nullptr, 0, 0, job};
                const JobFence after = job->dependsOn;
                job->dependsOn = JobFence();
                batch.ScheduleJobDepends(cloth[i].fence, &SkinJob::Run, &job->fill, after);
            }
            batch.Kick();
        }
        IPhysics* physics = GetPhysicsInterface();
        for (size_t i = 0; i < jobs.size(); ++i)
        {
            SyncFence(cloth[i].fence);
            SkinnedMeshRenderer& r = *renderers[i];
            if (physics == nullptr || r.m_CPUOutput.empty())
                continue;
            const uint8_t* vertices = r.m_CPUOutput.data();
            physics->UpdateSkinnedCloth(r.m_Cloth, vertices, cloth[i].hasNormals ? vertices + cloth[i].normalOffset : nullptr,
                                        cloth[i].stride, false, 0);
        }
    }
    else
    {
        for (SkinJob* job : jobs)
            FreeSkinJob(job);
    }
    if (output != nullptr)
        *output = renderers;
}

void SkinnedMeshRenderer::UpdateClothOutput(const dynamic_array<SkinnedMeshRenderer*>& renderers)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    IPhysics* physics = GetPhysicsInterface();
    for (SkinnedMeshRenderer* r : renderers)
    {
        if (r->m_CPUOutput.empty())
            continue;
        if (r->m_OutputBuffer != nullptr && device != nullptr)
        {
            void* target = device->BeginWriteVertices(r->m_OutputBuffer, 0, r->m_CPUOutput.size());
            if (target != nullptr)
            {
                std::memcpy(target, r->m_CPUOutput.data(), r->m_CPUOutput.size());
                device->EndWriteVertices(r->m_OutputBuffer, r->m_CPUOutput.size());
            }
        }
        // The simulated vertices may have left the skinned box: the cloth's box, in the space
        // the output vertices are in. Without one the box stays as it was.
        AABB world;
        if (physics != nullptr && r->m_Cloth != nullptr &&
            physics->GetClothWorldBounds(r->m_Cloth, world.m_Center, world.m_Extent))
            TransformAABB(world, r->GetRootBoneTransform().GetWorldToLocalMatrix(), r->m_LocalAABB);
        r->m_LocalAABBDirty = false;
        ++r->m_BoundsChanges;
    }
}
