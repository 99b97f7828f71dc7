// The mesh's skin in the forms the skinning kernels and the device read.
#include <cstring>
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
int SkinBufferSlot(int bonesPerVertex)
{
    return bonesPerVertex == 4 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 1 ? 2 : -1;
}

size_t SkinBytesPerVertex(int bonesPerVertex)
{
    return bonesPerVertex == 4 ? 32 : bonesPerVertex == 2 ? 16 : 4;
}
} // namespace

bool Mesh::CheckBoneIndicesBelow(int count)
{
    if (m_MaxBoneIndex == -1)
    {
        int32_t largest = 0;
        for (const BoneInfluence& influence : m_SharedData->m_Skin)
        {
            for (int k = 0; k < 4; ++k)
            {
                const int32_t bone = influence.boneIndex[k];
                if (bone < 0)
                {
                    largest = -2;
                    break;
                }
                if (bone > largest)
                    largest = bone;
            }
            if (largest == -2)
                break;
        }
        m_MaxBoneIndex = largest;
    }
    return m_MaxBoneIndex != -2 && m_MaxBoneIndex < count;
}

const void* Mesh::GetSkinInfluences(int bonesPerVertex)
{
    SharedMeshData& shared = *m_SharedData;
    const dynamic_array<BoneInfluence>& skin = shared.m_Skin;
    if (skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return skin.data();
    if (bonesPerVertex == 2)
    {
        if (shared.m_TwoBoneSkinCache.size() != skin.size())
        {
            shared.m_TwoBoneSkinCache.resize_uninitialized(skin.size());
            for (size_t i = 0; i < skin.size(); ++i)
            {
                const BoneInfluence& in = skin[i];
                const float sum = in.weight[0] + in.weight[1];
                // A vertex whose two weights are both zero keeps them rather than dividing by zero.
                const float scale = sum != 0.0f ? 1.0f / sum : 0.0f;
                const float weights[2] = {in.weight[0] * scale, in.weight[1] * scale};
                const int32_t bones[2] = {in.boneIndex[0], in.boneIndex[1]};
                uint8_t* entry = shared.m_TwoBoneSkinCache[i].bytes;
                std::memcpy(entry, weights, sizeof(weights));
                std::memcpy(entry + 8, bones, sizeof(bones));
            }
        }
        return shared.m_TwoBoneSkinCache.data();
    }
    if (bonesPerVertex == 1)
    {
        if (shared.m_OneBoneSkinCache.size() != skin.size())
        {
            shared.m_OneBoneSkinCache.resize_uninitialized(skin.size());
            for (size_t i = 0; i < skin.size(); ++i)
                shared.m_OneBoneSkinCache[i] = uint32_t(skin[i].boneIndex[0]);
        }
        return shared.m_OneBoneSkinCache.data();
    }
    return nullptr;
}

VertexBuffer* Mesh::GetSkinWeightBuffer(int bonesPerVertex)
{
    const int slot = SkinBufferSlot(bonesPerVertex);
    if (slot < 0)
        return nullptr;
    const void* influences = GetSkinInfluences(bonesPerVertex);
    if (influences == nullptr)
        return nullptr;
    MeshBuffers buffers;
    if (!GetMeshBuffers(buffers, GetVertexData().GetChannelMask(), nullptr, 0) || buffers.indexBuffer == nullptr)
        return nullptr;
    if (m_SkinBuffers[slot] == nullptr)
    {
        GfxDevice* device = ActiveGraphicsDeviceUnchecked();
        if (device == nullptr)
            return nullptr;
        VertexBuffer* buffer = device->CreateVertexBuffer();
        if (buffer == nullptr)
            return nullptr;
        device->UpdateVertexBuffer(buffer, kGfxBufferUsageStatic, 1,
                                  SkinBytesPerVertex(bonesPerVertex) * m_SharedData->m_Skin.size(), influences);
        m_SkinBuffers[slot] = buffer;
    }
    return m_SkinBuffers[slot];
}
