// GPU skinning through transform feedback on llvmpipe, checked against the CPU skinning kernels.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/SkinningKernels.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinningGLES.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const int kVertexCount = 37;
const int kBoneCount = 9;
const uint32_t kMaskPosition = 1, kMaskNormal = 2, kMaskTangent = 0x80;

// A repeatable spread of values in [-1, 1].
float Wave(int i, int salt)
{
    return std::sin(float(i * 7 + salt * 13) * 0.37f);
}

// Bone i: a rotation about a tilted axis, a non-uniform scale and a translation.
std::vector<Matrix4x4f> MakeBones(int count, int salt)
{
    std::vector<Matrix4x4f> bones(count);
    for (int b = 0; b < count; ++b)
    {
        const float angle = 0.3f + 0.4f * b + 0.1f * salt;
        const float c = std::cos(angle), s = std::sin(angle);
        const float scale[3] = {1.0f + 0.1f * b, 1.0f, 0.8f};
        float* m = bones[b].GetPtr();
        std::memset(m, 0, sizeof(float) * 16);
        // Rotation about z, then about x by half the angle.
        const float c2 = std::cos(angle * 0.5f), s2 = std::sin(angle * 0.5f);
        const float r[3][3] = {{c, -s, 0}, {s * c2, c * c2, -s2}, {s * s2, c * s2, c2}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                m[row + col * 4] = r[row][col] * scale[col];
        m[12] = Wave(b, salt);
        m[13] = 2.0f * Wave(b, salt + 1);
        m[14] = -Wave(b, salt + 2);
        m[15] = 1.0f;
    }
    return bones;
}

uint32_t FloatsPerVertex(uint32_t mask)
{
    return 3 + ((mask & kMaskNormal) ? 3 : 0) + ((mask & kMaskTangent) ? 4 : 0);
}

std::vector<float> MakeVertices(uint32_t mask)
{
    std::vector<float> v;
    for (int i = 0; i < kVertexCount; ++i)
    {
        for (int k = 0; k < 3; ++k)
            v.push_back(3.0f * Wave(i, k));
        if (mask & kMaskNormal)
        {
            const float n[3] = {Wave(i, 5), Wave(i, 6), 1.5f};
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            for (float x : n)
                v.push_back(x / len);
        }
        if (mask & kMaskTangent)
        {
            const float t[3] = {1.5f, Wave(i, 8), Wave(i, 9)};
            const float len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
            for (float x : t)
                v.push_back(x / len);
            v.push_back(i % 2 ? 1.0f : -1.0f);
        }
    }
    return v;
}

// The skin stream in the CPU kernels' records: int indices (1 bone), or weights then indices.
std::vector<uint8_t> MakeInfluences(int bonesPerVertex)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kVertexCount; ++i)
    {
        if (bonesPerVertex == 1)
        {
            const int32_t index = i % kBoneCount;
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&index),
                         reinterpret_cast<const uint8_t*>(&index) + 4);
        }
        else if (bonesPerVertex == 2)
        {
            BoneInfluence2 r{{0.7f, 0.3f}, {i % kBoneCount, (i * 5 + 1) % kBoneCount}};
            if (i % 4 == 0)
                r.weight[0] = 1.0f, r.weight[1] = 0.0f;
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&r), reinterpret_cast<const uint8_t*>(&r + 1));
        }
        else
        {
            BoneInfluence4 r{{0.4f, 0.3f, 0.2f, 0.1f},
                             {i % kBoneCount, (i + 3) % kBoneCount, (i * 5 + 1) % kBoneCount, (i + 7) % kBoneCount}};
            if (i % 3 == 0)
                r.weight[0] = 0.6f, r.weight[2] = 0.0f, r.weight[3] = 0.1f;
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&r), reinterpret_cast<const uint8_t*>(&r + 1));
        }
    }
    return bytes;
}

// The CPU path's result, with normals and tangents normalised as the GPU path writes them.
std::vector<float> SkinOnCPU(const std::vector<Matrix4x4f>& bones, const std::vector<float>& vertices,
                             const std::vector<uint8_t>& influences, int bonesPerVertex, uint32_t mask)
{
    const bool normals = (mask & kMaskNormal) != 0, tangents = (mask & kMaskTangent) != 0;
    SkinVerticesFunc kernel = GetSkinVerticesKernelScalar(bonesPerVertex, normals, tangents);
    EXPECT_NE(kernel, nullptr);
    // The kernels read 16-byte aligned matrices.
    std::vector<Matrix4x4f> aligned(bones);
    std::vector<float> out(vertices.size());
    if (kernel == nullptr)
        return out;
    kernel(aligned[0].GetPtr(), vertices.data(), vertices.data() + vertices.size(), influences.data(), out.data());
    const uint32_t stride = FloatsPerVertex(mask);
    for (int i = 0; i < kVertexCount; ++i)
    {
        float* v = out.data() + i * stride + 3;
        for (int part = 0; part < (normals ? 1 : 0) + (tangents ? 1 : 0); ++part, v += 3)
        {
            const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            for (int k = 0; k < 3; ++k)
                v[k] /= len;
        }
    }
    return out;
}

struct MethodCase
{
    const char* name;
    TFMethodKind kind;
};

class TransformFeedbackSkinningTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        m_Saved = GetGraphicsCapsGLES();
        if (!m_Saved.hasTransformFeedback)
            GTEST_SKIP() << "no transform feedback on this context";
    }
    void TearDown() override
    {
        for (VertexBuffer* b : m_Buffers)
            device->DeleteVertexBuffer(b);
        for (GPUSkinPoseBuffer* p : m_Poses)
            device->DeleteGPUSkinPoseBuffer(p);
        GetGraphicsCapsGLES() = m_Saved;
        GLESDeviceTest::TearDown();
    }
    // Limits that steer the method choice to the wanted kind.
    void ForceMethod(TFMethodKind kind)
    {
        GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
        caps = m_Saved;
        if (kind != kTFMethodUniform)
            caps.maxVertexUniformComponents = 0;
        if (kind == kTFMethodTexture)
            caps.hasUniformBuffersForSkinning = false;
    }
    VertexBuffer* Buffer(const void* data, size_t size)
    {
        VertexBuffer* b = device->CreateVertexBuffer();
        device->UpdateVertexBuffer(b, kGfxBufferUsageDynamic, 1, size, data);
        m_Buffers.push_back(b);
        return b;
    }
    TransformFeedbackSkinPoseBuffer* Pose()
    {
        GPUSkinPoseBuffer* p = device->CreateGPUSkinPoseBuffer();
        m_Poses.push_back(p);
        return static_cast<TransformFeedbackSkinPoseBuffer*>(p);
    }
    // Positions only, one bone a vertex, the pose uploaded: the inputs of one skinning job.
    struct PositionsOnly
    {
        std::vector<float> vertices;
        std::vector<uint8_t> influences;
        std::vector<Matrix4x4f> bones;
        TransformFeedbackSkinPoseBuffer* pose = nullptr;
        VertexStreamSource source;
        VertexBuffer* skin = nullptr;
    };
    PositionsOnly MakePositionsOnly()
    {
        PositionsOnly input;
        input.vertices = MakeVertices(kMaskPosition);
        input.influences = MakeInfluences(1);
        input.bones = MakeBones(kBoneCount, 0);
        input.pose = Pose();
        device->UpdateSkinPoseBuffer(input.pose, input.bones.data(), kBoneCount);
        input.source.buffer = Buffer(input.vertices.data(), input.vertices.size() * sizeof(float));
        input.source.stride = 12;
        input.skin = Buffer(input.influences.data(), input.influences.size());
        return input;
    }
    std::vector<float> ReadBack(VertexBuffer* b, size_t floats)
    {
        std::vector<float> out(floats);
        DataBufferGLES* data = static_cast<VertexBufferGLES*>(b)->data.GetData();
        if (data == nullptr)
            return out;
        const void* mapped = data->Map(0, int(floats * sizeof(float)), GL_MAP_READ_BIT);
        if (mapped != nullptr)
            std::memcpy(out.data(), mapped, floats * sizeof(float));
        data->Unmap();
        return out;
    }
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i)
            ASSERT_NEAR(actual[i], expected[i], 1e-4f * (1.0f + std::fabs(expected[i]))) << "float " << i;
    }

    GraphicsCapsGLES m_Saved;

private:
    std::vector<VertexBuffer*> m_Buffers;
    std::vector<GPUSkinPoseBuffer*> m_Poses;
};
} // namespace

TEST_F(TransformFeedbackSkinningTest, MatchesTheCPUPathForEveryMethodBoneCountAndChannelSet)
{
    const MethodCase methods[] = {{"uniforms", kTFMethodUniform},
                                  {"uniform buffer", kTFMethodUniformBuffer},
                                  {"texture", kTFMethodTexture}};
    const std::vector<Matrix4x4f> bones = MakeBones(kBoneCount, 0);
    for (const MethodCase& method : methods)
    {
        if (method.kind == kTFMethodUniformBuffer && !m_Saved.hasUniformBuffersForSkinning)
            continue;
        ForceMethod(method.kind);
        for (int bonesPerVertex : {1, 2, 4})
            for (uint32_t mask : {kMaskPosition, kMaskPosition | kMaskNormal, kMaskPosition | kMaskNormal | kMaskTangent})
            {
                SCOPED_TRACE(testing::Message() << method.name << ", " << bonesPerVertex << " bones, mask " << mask);
                const std::vector<float> vertices = MakeVertices(mask);
                const std::vector<uint8_t> influences = MakeInfluences(bonesPerVertex);
                TransformFeedbackSkinPoseBuffer* pose = Pose();
                ASSERT_NE(pose, nullptr);
                device->UpdateSkinPoseBuffer(pose, bones.data(), kBoneCount);
                ASSERT_NE(pose->method, nullptr);
                EXPECT_EQ(pose->method->GetKind(), method.kind);

                VertexStreamSource source;
                source.buffer = Buffer(vertices.data(), vertices.size() * sizeof(float));
                source.stride = FloatsPerVertex(mask) * sizeof(float);
                VertexBuffer* skin = Buffer(influences.data(), influences.size());
                VertexBuffer* out = Buffer(nullptr, vertices.size() * sizeof(float));
                device->SkinOnGPU(source, skin, pose, out, kVertexCount, bonesPerVertex, mask, true);
                ExpectNear(ReadBack(out, vertices.size()),
                           SkinOnCPU(bones, vertices, influences, bonesPerVertex, mask));
            }
    }
}

TEST_F(TransformFeedbackSkinningTest, QueuedJobsAllRunAtTheFlushAndAPoseUpdatedAgainSkinsWithItsNewBones)
{
    ForceMethod(kTFMethodTexture);
    const uint32_t mask = kMaskPosition | kMaskNormal;
    const std::vector<float> vertices = MakeVertices(mask);
    const std::vector<uint8_t> two = MakeInfluences(2), four = MakeInfluences(4);
    VertexStreamSource source;
    source.buffer = Buffer(vertices.data(), vertices.size() * sizeof(float));
    source.stride = FloatsPerVertex(mask) * sizeof(float);
    VertexBuffer* skin2 = Buffer(two.data(), two.size());
    VertexBuffer* skin4 = Buffer(four.data(), four.size());
    TransformFeedbackSkinPoseBuffer* pose = Pose();
    // Three poses in turn: the texture method writes a different texture each time.
    for (int salt = 1; salt <= 4; ++salt)
    {
        SCOPED_TRACE(salt);
        const std::vector<Matrix4x4f> bones = MakeBones(kBoneCount, salt);
        device->UpdateSkinPoseBuffer(pose, bones.data(), kBoneCount);
        VertexBuffer* a = Buffer(nullptr, vertices.size() * sizeof(float));
        VertexBuffer* b = Buffer(nullptr, vertices.size() * sizeof(float));
        VertexBuffer* c = Buffer(nullptr, vertices.size() * sizeof(float));
        device->SkinOnGPU(source, skin2, pose, a, kVertexCount, 2, mask, false);
        device->SkinOnGPU(source, skin4, pose, b, kVertexCount, 4, mask, false);
        device->SkinOnGPU(source, skin2, pose, c, kVertexCount, 2, mask, true);
        const std::vector<float> expected2 = SkinOnCPU(bones, vertices, two, 2, mask);
        ExpectNear(ReadBack(a, vertices.size()), expected2);
        ExpectNear(ReadBack(b, vertices.size()), SkinOnCPU(bones, vertices, four, 4, mask));
        ExpectNear(ReadBack(c, vertices.size()), expected2);
    }
}

TEST_F(TransformFeedbackSkinningTest, CapacitiesRoundToEightAndTheLimitsPickTheMethod)
{
    struct
    {
        int bones;
        uint32_t capacity;
    } rounding[] = {{0, 0}, {1, 8}, {8, 8}, {9, 16}, {-3, 0}};
    for (const auto& r : rounding)
        EXPECT_EQ(SkinBoneCapacity(r.bones), r.capacity) << r.bones;

    GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    caps.maxVertexUniformComponents = 1024;
    caps.hasUniformBuffersForSkinning = true;
    caps.maxUniformBlockSize = 16384;
    EXPECT_EQ(ChooseTFMethodKind(80), kTFMethodUniform);
    EXPECT_EQ(ChooseTFMethodKind(88), kTFMethodUniformBuffer);
    caps.maxUniformBlockSize = 48 * 80;
    EXPECT_EQ(ChooseTFMethodKind(88), kTFMethodTexture);

    // The pose reports its rounded capacity.
    caps = m_Saved;
    TransformFeedbackSkinPoseBuffer* pose = Pose();
    const std::vector<Matrix4x4f> bones = MakeBones(kBoneCount, 0);
    device->UpdateSkinPoseBuffer(pose, bones.data(), kBoneCount);
    EXPECT_EQ(pose->GetBoneCount(), 16);
}

TEST_F(TransformFeedbackSkinningTest, OnlyPositionsFillTwelveBytesAVertexAndAShortDestinationIsRefused)
{
    const PositionsOnly input = MakePositionsOnly();
    // One vertex's room past the skinned ones stays as it was.
    std::vector<float> filled(input.vertices.size() + 3, 42.0f);
    VertexBuffer* out = Buffer(filled.data(), filled.size() * sizeof(float));
    device->SkinOnGPU(input.source, input.skin, input.pose, out, kVertexCount, 1, kMaskPosition, true);
    std::vector<float> expected = SkinOnCPU(input.bones, input.vertices, input.influences, 1, kMaskPosition);
    expected.insert(expected.end(), 3, 42.0f);
    ExpectNear(ReadBack(out, filled.size()), expected);

    std::vector<float> small(3 * (kVertexCount - 1), 7.0f);
    VertexBuffer* shortOut = Buffer(small.data(), small.size() * sizeof(float));
    LogCapture log;
    device->SkinOnGPU(input.source, input.skin, input.pose, shortOut, kVertexCount, 1, kMaskPosition, true);
    EXPECT_TRUE(log.Contains("Skinning destination buffer is smaller than the skinned vertices")) << log.console;
    ExpectNear(ReadBack(shortOut, small.size()), small);
}

TEST_F(TransformFeedbackSkinningTest, AJobWhoseBuffersAreDeletedBeforeTheFlushIsDropped)
{
    const PositionsOnly input = MakePositionsOnly();
    const std::vector<float> filled(input.vertices.size(), 42.0f);

    // A destination deleted with its job queued; a buffer made next may take its place.
    VertexBuffer* gone = device->CreateVertexBuffer();
    device->UpdateVertexBuffer(gone, kGfxBufferUsageDynamic, 1, filled.size() * sizeof(float), filled.data());
    device->SkinOnGPU(input.source, input.skin, input.pose, gone, kVertexCount, 1, kMaskPosition, false);
    device->DeleteVertexBuffer(gone);
    VertexBuffer* next = Buffer(filled.data(), filled.size() * sizeof(float));

    // A pose deleted with its job queued.
    GPUSkinPoseBuffer* lostPose = device->CreateGPUSkinPoseBuffer();
    device->UpdateSkinPoseBuffer(lostPose, input.bones.data(), kBoneCount);
    VertexBuffer* unused = Buffer(filled.data(), filled.size() * sizeof(float));
    device->SkinOnGPU(input.source, input.skin, static_cast<TransformFeedbackSkinPoseBuffer*>(lostPose), unused,
                      kVertexCount, 1, kMaskPosition, false);
    device->DeleteGPUSkinPoseBuffer(lostPose);

    VertexBuffer* out = Buffer(filled.data(), filled.size() * sizeof(float));
    device->SkinOnGPU(input.source, input.skin, input.pose, out, kVertexCount, 1, kMaskPosition, true);
    ExpectNear(ReadBack(out, input.vertices.size()),
               SkinOnCPU(input.bones, input.vertices, input.influences, 1, kMaskPosition));
    ExpectNear(ReadBack(next, filled.size()), filled);
    ExpectNear(ReadBack(unused, filled.size()), filled);
}
