#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/SkinningKernels.h"
#include "Runtime/Filters/Deformation/SkinJob.h"
#include "Runtime/Filters/Mesh/MeshStoredRecords.h"
#include "Runtime/Filters/Mesh/SharedMeshData.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"

namespace
{
// Position, normal, tangent: the packed layout of a skinned mesh's first stream.
struct Vertex
{
    float position[3];
    float normal[3];
    float tangent[4];
};
static_assert(sizeof(Vertex) == 40, "packed skinned vertex");

std::vector<Vertex> MakeVertices(int count)
{
    std::vector<Vertex> vertices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        vertices[size_t(i)] = Vertex{{float(i), 2.0f * i, -1.0f}, {0, 1, 0}, {1, 0, 0, -1}};
    return vertices;
}

struct JobDeleter
{
    void operator()(SkinJob* job) const { FreeSkinJob(job); }
};
typedef std::unique_ptr<SkinJob, JobDeleter> JobPtr;

JobPtr MakeJob(const std::vector<Vertex>& source, void* output, int bones, int channels)
{
    SkinJob* job = AllocateSkinJob(bones, channels);
    job->sourceVertices = source.data();
    job->outputVertices = output;
    job->sourceStride = job->outputStride = int(sizeof(Vertex));
    job->normalOffset = 12;
    job->tangentOffset = 24;
    job->hasNormals = job->hasTangents = true;
    job->vertexCount = int(source.size());
    return JobPtr(job);
}

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 3) = x;
    m.Get(1, 3) = y;
    m.Get(2, 3) = z;
    return m;
}

// One channel of the given frames' full weights; each frame moves vertex 1 by (frame + 1) on x,
// its normal by 10 x (frame + 1) on z and its tangent by 100 x (frame + 1) on y.
BlendShapeData MakeShapes(const std::vector<float>& fullWeights)
{
    BlendShapeData data;
    for (size_t f = 0; f < fullWeights.size(); ++f)
    {
        BlendShapeVertex v;
        const float step = float(f + 1);
        v.vertex = Vector3f(step, 0, 0);
        v.normal = Vector3f(0, 0, 10 * step);
        v.tangent = Vector3f(0, 100 * step, 0);
        v.index = 1;
        data.vertices.push_back(v);
        MeshBlendShape shape;
        shape.firstVertex = uint32_t(f);
        shape.vertexCount = 1;
        shape.hasNormals = shape.hasTangents = true;
        data.shapes.push_back(shape);
        data.fullWeights.push_back(fullWeights[f]);
    }
    MeshBlendShapeChannel channel;
    channel.name.assignText("smile", kMemString);
    channel.frameIndex = 0;
    channel.frameCount = int32_t(fullWeights.size());
    data.channels.push_back(channel);
    return data;
}

struct BlendCase
{
    std::vector<float> fullWeights;
    float weight;
    float frame0;
    float frame1;
};

class BlendShapeWeightTest : public ::testing::TestWithParam<BlendCase>
{
};

TEST_P(BlendShapeWeightTest, FramesApplyByTheirShareOfTheChannelWeight)
{
    const BlendCase& c = GetParam();
    const std::vector<Vertex> source = MakeVertices(3);
    std::vector<Vertex> output(3);
    BlendShapeData shapes = MakeShapes(c.fullWeights);
    JobPtr job = MakeJob(source, output.data(), 0, 1);
    job->channelWeights[0] = c.weight;
    job->blendShapes = &shapes;
    SkinJob::Execute(*job);

    const float dx = c.frame0 * 1.0f + c.frame1 * 2.0f;
    EXPECT_NEAR(output[1].position[0], source[1].position[0] + dx, 1e-5f);
    EXPECT_NEAR(output[1].normal[2], source[1].normal[2] + 10 * dx, 1e-4f);
    EXPECT_NEAR(output[1].tangent[1], source[1].tangent[1] + 100 * dx, 1e-3f);
    EXPECT_EQ(output[1].tangent[3], -1.0f);
    EXPECT_EQ(0, std::memcmp(&output[0], &source[0], sizeof(Vertex)));
    EXPECT_EQ(0, std::memcmp(&output[2], &source[2], sizeof(Vertex)));
}

INSTANTIATE_TEST_SUITE_P(Weights, BlendShapeWeightTest,
                         ::testing::Values(BlendCase{{100}, 0, 0, 0}, BlendCase{{100}, 50, 0.5f, 0},
                                           BlendCase{{100}, 0.00005f, 0, 0}, BlendCase{{50, 100}, 75, 0.5f, 0.5f},
                                           BlendCase{{50, 100}, 150, 0, 1}, BlendCase{{50, 100}, 25, 0.5f, 0},
                                           BlendCase{{50, 100}, 100, 0, 1}));

TEST(SkinJobBlendShapes, ThreeFramesBlendTheTwoAroundTheWeight)
{
    const std::vector<Vertex> source = MakeVertices(2);
    std::vector<Vertex> output(2);
    BlendShapeData shapes = MakeShapes({10, 20, 40});
    JobPtr job = MakeJob(source, output.data(), 0, 1);
    job->channelWeights[0] = 30;
    job->blendShapes = &shapes;
    SkinJob::Execute(*job);
    // Half of frame 1 (x 2) and half of frame 2 (x 3).
    EXPECT_NEAR(output[1].position[0], source[1].position[0] + 2.5f, 1e-5f);
}

TEST(SkinJobBlendShapes, FramesWithoutNormalsMovePositionsOnly)
{
    const std::vector<Vertex> source = MakeVertices(2);
    std::vector<Vertex> output(2);
    BlendShapeData shapes = MakeShapes({100});
    shapes.shapes[0].hasNormals = false;
    shapes.shapes[0].hasTangents = false;
    JobPtr job = MakeJob(source, output.data(), 0, 1);
    job->channelWeights[0] = 100;
    job->blendShapes = &shapes;
    SkinJob::Execute(*job);
    EXPECT_NEAR(output[1].position[0], source[1].position[0] + 1, 1e-6f);
    EXPECT_EQ(0, std::memcmp(output[1].normal, source[1].normal, sizeof(Vertex) - 12));
}

// Indices and ranges come from files: none of them may make the job write outside its buffer.
TEST(SkinJobBlendShapes, OutOfRangeIndicesAndRangesWriteNothingOutside)
{
    const std::vector<Vertex> source = MakeVertices(2);
    std::vector<Vertex> output(3); // one guard vertex after the two the job owns
    std::memset(&output[2], 0x5A, sizeof(Vertex));
    Vertex guard;
    std::memcpy(&guard, &output[2], sizeof(Vertex));

    BlendShapeData shapes = MakeShapes({100});
    BlendShapeVertex outside = shapes.vertices[0];
    outside.index = 2; // the guard vertex
    shapes.vertices.push_back(outside);
    shapes.shapes[0].vertexCount = 2;
    // A second channel whose frames lie past the shapes, a third whose frame lies past the vertices.
    MeshBlendShapeChannel pastShapes;
    pastShapes.frameIndex = 5;
    pastShapes.frameCount = 1;
    shapes.channels.push_back(pastShapes);
    MeshBlendShape pastVertices;
    pastVertices.firstVertex = 1;
    pastVertices.vertexCount = 7;
    shapes.shapes.push_back(pastVertices);
    shapes.fullWeights.push_back(100);
    MeshBlendShapeChannel badFrame;
    badFrame.frameIndex = 1;
    badFrame.frameCount = 1;
    shapes.channels.push_back(badFrame);
    MeshBlendShapeChannel negative;
    negative.frameIndex = -1;
    negative.frameCount = 1;
    shapes.channels.push_back(negative);

    JobPtr job = MakeJob(source, output.data(), 0, 4);
    for (int c = 0; c < 4; ++c)
        job->channelWeights[c] = 100;
    job->blendShapes = &shapes;
    SkinJob::Execute(*job);
    EXPECT_NEAR(output[1].position[0], source[1].position[0] + 1, 1e-6f);
    EXPECT_EQ(0, std::memcmp(&output[2], &guard, sizeof(Vertex)));
}

TEST(BlendShapeData, FindChannelByName)
{
    BlendShapeData shapes = MakeShapes({100});
    MeshBlendShapeChannel second;
    second.name.assignText("blink", kMemString);
    shapes.channels.push_back(second);
    EXPECT_EQ(shapes.FindChannel("smile"), 0);
    EXPECT_EQ(shapes.FindChannel("blink"), 1);
    EXPECT_EQ(shapes.FindChannel("frown"), -1);
    EXPECT_EQ(shapes.FindChannel(nullptr), -1);
}

// Two bones a vertex: bone 0 moves by +x, bone 1 by +y, bone 2 by +z.
struct SkinFixture
{
    std::vector<Vertex> source = MakeVertices(5);
    std::vector<BoneInfluence4> four;
    std::vector<BoneInfluence2> two;
    std::vector<uint32_t> one;

    SkinFixture()
    {
        for (int i = 0; i < 5; ++i)
        {
            four.push_back(BoneInfluence4{{0.5f, 0.25f, 0.125f, 0.125f}, {i % 3, (i + 1) % 3, 2, 0}});
            two.push_back(BoneInfluence2{{0.75f, 0.25f}, {i % 3, 2}});
            one.push_back(uint32_t(i % 3));
        }
    }
    const void* Influences(int bones) const
    {
        return bones == 4 ? static_cast<const void*>(four.data())
                          : bones == 2 ? static_cast<const void*>(two.data()) : one.data();
    }
    void SetMatrices(SkinJob& job) const
    {
        job.boneMatrices[0] = Translation(1, 0, 0);
        job.boneMatrices[1] = Translation(0, 1, 0);
        Matrix4x4f rotate;
        rotate.SetIdentity();
        rotate.Get(0, 0) = 0;
        rotate.Get(0, 1) = -1;
        rotate.Get(1, 0) = 1;
        rotate.Get(1, 1) = 0;
        rotate.Get(2, 3) = 3;
        job.boneMatrices[2] = rotate;
    }
};

struct LayoutCase
{
    int bones;
    bool normals;
    bool tangents;
};

class SkinKernelChoiceTest : public ::testing::TestWithParam<LayoutCase>
{
};

// The vector kernels (where they take the job) and the portable kernels give the same vertices.
TEST_P(SkinKernelChoiceTest, VectorAndPortableKernelsAgree)
{
    const LayoutCase& c = GetParam();
    SkinFixture fixture;
    const int stride = c.tangents ? (c.normals ? 40 : 28) : c.normals ? 24 : 12;
    // Repack the fixture's vertices to the layout under test.
    std::vector<uint8_t> packed(size_t(stride) * 5);
    for (int i = 0; i < 5; ++i)
    {
        uint8_t* v = packed.data() + size_t(i) * size_t(stride);
        std::memcpy(v, fixture.source[size_t(i)].position, 12);
        if (c.normals)
            std::memcpy(v + 12, fixture.source[size_t(i)].normal, 12);
        if (c.tangents)
            std::memcpy(v + (c.normals ? 24 : 12), fixture.source[size_t(i)].tangent, 16);
    }
    std::vector<uint8_t> vectorOut(packed.size(), 0xEE), portableOut(packed.size(), 0xEE);

    SkinJob* job = AllocateSkinJob(3, 0);
    job->bonesPerVertex = c.bones;
    job->influences = fixture.Influences(c.bones);
    job->sourceVertices = packed.data();
    job->sourceStride = job->outputStride = stride;
    job->hasNormals = c.normals;
    job->hasTangents = c.tangents;
    job->normalOffset = 12;
    job->tangentOffset = c.normals ? 24 : 12;
    job->vertexCount = 5;
    fixture.SetMatrices(*job);

    const bool vectorTook = SkinVerticesVector(*job, packed.data(), vectorOut.data());
    EXPECT_EQ(vectorTook, !(c.tangents && !c.normals));
    job->outputVertices = portableOut.data();
    // A stride the vector kernels do not read sends the same job down the portable path.
    std::vector<uint8_t> wide(size_t(stride + 4) * 5);
    std::vector<uint8_t> wideOut(wide.size(), 0xEE);
    for (int i = 0; i < 5; ++i)
        std::memcpy(wide.data() + size_t(i) * size_t(stride + 4), packed.data() + size_t(i) * size_t(stride),
                    size_t(stride));
    job->sourceStride = job->outputStride = stride + 4;
    EXPECT_FALSE(SkinVerticesVector(*job, wide.data(), wideOut.data()));
    SkinJobVertices(*job, wide.data(), wideOut.data());
    for (int i = 0; i < 5; ++i)
    {
        std::memcpy(portableOut.data() + size_t(i) * size_t(stride), wideOut.data() + size_t(i) * size_t(stride + 4),
                    size_t(stride));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(wideOut[size_t(i) * size_t(stride + 4) + size_t(stride) + size_t(k)], 0xEE) << "padding written";
    }
    if (vectorTook)
    {
        for (size_t f = 0; f < packed.size() / 4; ++f)
        {
            float a, b;
            std::memcpy(&a, vectorOut.data() + f * 4, 4);
            std::memcpy(&b, portableOut.data() + f * 4, 4);
            EXPECT_NEAR(a, b, 1e-5f) << "float " << f;
        }
    }
    // Vertex 0 under one bone (bone 0: +x), tangent w copied.
    float p[3];
    std::memcpy(p, portableOut.data(), 12);
    if (c.bones == 1)
    {
        EXPECT_FLOAT_EQ(p[0], 1.0f);
        EXPECT_FLOAT_EQ(p[1], 0.0f);
        EXPECT_FLOAT_EQ(p[2], -1.0f);
    }
    if (c.tangents)
    {
        float w;
        std::memcpy(&w, portableOut.data() + (c.normals ? 36 : 24), 4);
        EXPECT_EQ(w, -1.0f);
    }
    FreeSkinJob(job);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SkinKernelChoiceTest,
                         ::testing::Values(LayoutCase{1, false, false}, LayoutCase{1, true, false},
                                           LayoutCase{1, true, true}, LayoutCase{2, false, false},
                                           LayoutCase{2, true, false}, LayoutCase{2, true, true},
                                           LayoutCase{4, false, false}, LayoutCase{4, true, false},
                                           LayoutCase{4, true, true}, LayoutCase{2, false, true}));

TEST(SkinJobExecute, BlendShapesThenBones)
{
    SkinFixture fixture;
    BlendShapeData shapes = MakeShapes({100});
    std::vector<Vertex> output(5);
    JobPtr job = MakeJob(fixture.source, output.data(), 3, 1);
    job->bonesPerVertex = 1;
    job->influences = fixture.Influences(1);
    fixture.SetMatrices(*job);
    job->channelWeights[0] = 100;
    job->blendShapes = &shapes;
    SkinJob::Execute(*job);
    // Vertex 1: blended to (2, 2, -1), then bone 1 moves it by +y.
    EXPECT_NEAR(output[1].position[0], 2.0f, 1e-6f);
    EXPECT_NEAR(output[1].position[1], 3.0f, 1e-6f);
    // Vertex 2 under the rotation about z, lifted by 3: (2, 4, -1) -> (-4, 2, 2).
    EXPECT_NEAR(output[2].position[0], -4.0f, 1e-6f);
    EXPECT_NEAR(output[2].position[1], 2.0f, 1e-6f);
    EXPECT_NEAR(output[2].position[2], 2.0f, 1e-6f);
}

TEST(SkinJobExecute, CopyWithoutBonesAppliesTheSingleMatrixWithoutItsTranslation)
{
    const std::vector<Vertex> source = MakeVertices(3);
    std::vector<Vertex> copied(3), scaled(3);
    JobPtr plain = MakeJob(source, copied.data(), 0, 0);
    SkinJob::Execute(*plain);
    EXPECT_EQ(0, std::memcmp(copied.data(), source.data(), sizeof(Vertex) * 3));

    JobPtr job = MakeJob(source, scaled.data(), 0, 0);
    Matrix4x4f scale = Translation(100, 100, 100);
    scale.Get(0, 0) = 2;
    scale.Get(1, 1) = 3;
    job->boneMatrices[0] = scale;
    job->hasMatrix = true;
    SkinJob::Execute(*job);
    EXPECT_FLOAT_EQ(scaled[2].position[0], 4.0f);
    EXPECT_FLOAT_EQ(scaled[2].position[1], 12.0f);
    EXPECT_FLOAT_EQ(scaled[2].position[2], -1.0f);
    EXPECT_EQ(0, std::memcmp(scaled[2].normal, source[2].normal, sizeof(Vertex) - 12));
}

TEST(SkinJobExecute, NoOutputWritesNothing)
{
    const std::vector<Vertex> source = MakeVertices(2);
    JobPtr job = MakeJob(source, nullptr, 0, 0);
    SkinJob::Execute(*job); // nothing to write into: returns
    SUCCEED();
}

TEST(SkinJobRecord, MatricesAndWeightsFollowTheRecordAligned)
{
    SkinJob* job = AllocateSkinJob(0, 3);
    ASSERT_NE(job->boneMatrices, nullptr); // room for one matrix even without bones
    EXPECT_EQ(reinterpret_cast<uintptr_t>(job) % 64, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(job->boneMatrices) % 16, 0u);
    ASSERT_NE(job->channelWeights, nullptr);
    EXPECT_GE(reinterpret_cast<uint8_t*>(job->channelWeights), reinterpret_cast<uint8_t*>(job->boneMatrices + 1));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(job->channelWeights[i], 0.0f);
    FreeSkinJob(job);
}

// A device whose vertex buffers are memory, counting the unlocks.
class MemoryBufferDevice : public GfxDeviceNull
{
public:
    struct Buffer : VertexBuffer
    {
        std::vector<uint8_t> bytes;
    };
    VertexBuffer* CreateVertexBuffer() override { return new Buffer(); }
    void DeleteVertexBuffer(VertexBuffer* buffer) override { delete static_cast<Buffer*>(buffer); }
    void* BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size) override
    {
        Buffer* b = static_cast<Buffer*>(buffer);
        if (failLocks)
            return nullptr;
        if (b->bytes.size() < offset + size)
            b->bytes.resize(offset + size);
        return b->bytes.data() + offset;
    }
    void EndWriteVertices(VertexBuffer*, size_t) override { ++unlocks; }

    bool failLocks = false;
    int unlocks = 0;
};

class DeviceSkinJobTest : public ::testing::Test
{
protected:
    ScopedJobQueue m_Queue{2};
    MemoryBufferDevice m_Device;
};

TEST_F(DeviceSkinJobTest, JobsRunIntoLockedBuffersAndFinishOnRelease)
{
    SkinFixture fixture;
    VertexBuffer* buffers[2] = {m_Device.CreateVertexBuffer(), m_Device.CreateVertexBuffer()};
    GfxBufferFillRequest descriptors[2];
    uint32_t handles[2];
    for (int i = 0; i < 2; ++i)
    {
        JobPtr job = MakeJob(fixture.source, nullptr, 3, 0);
        job->bonesPerVertex = 1;
        job->influences = fixture.Influences(1);
        fixture.SetMatrices(*job);
        handles[i] = m_Device.AllocateSkinSyncHandle();
        SkinJob* record = job.release();
        descriptors[i] = GfxBufferFillRequest{handles[i], &record->lockedOutput, buffers[i], 0,
                                              sizeof(Vertex) * fixture.source.size(), record};
    }
    m_Device.RunSkinJobs(&SkinJob::Run, descriptors, 2);
    // The descriptors are scratch: the device no longer reads them.
    for (GfxBufferFillRequest& d : descriptors)
        d = GfxBufferFillRequest{0xCDCDCDCD, nullptr, nullptr, 0, 0, nullptr};
    for (uint32_t handle : handles)
        m_Device.ReleaseSkinSyncHandle(handle);
    EXPECT_EQ(m_Device.unlocks, 2);
    for (VertexBuffer* buffer : buffers)
    {
        const std::vector<uint8_t>& bytes = static_cast<MemoryBufferDevice::Buffer*>(buffer)->bytes;
        ASSERT_EQ(bytes.size(), sizeof(Vertex) * 5);
        float x;
        std::memcpy(&x, bytes.data(), 4);
        EXPECT_FLOAT_EQ(x, 1.0f); // vertex 0, bone 0: +x
        m_Device.DeleteVertexBuffer(buffer);
    }
    // Released handles stay released.
    m_Device.ReleaseSkinSyncHandle(handles[0]);
    EXPECT_EQ(m_Device.unlocks, 2);
}

TEST_F(DeviceSkinJobTest, AFailedLockStillReleasesTheJob)
{
    SkinFixture fixture;
    m_Device.failLocks = true;
    VertexBuffer* buffer = m_Device.CreateVertexBuffer();
    SkinJob* record = AllocateSkinJob(3, 0);
    // The job holds a reference on shared data of its own: releasing it is what a leak would miss.
    record->sourceVertices = fixture.source.data();
    record->vertexCount = 5;
    record->sourceStride = record->outputStride = 40;
    SharedMeshData* shared = SharedMeshData::Create(kMemVertexData);
    shared->AddRef();
    record->sharedData = shared;
    const uint32_t handle = m_Device.AllocateSkinSyncHandle();
    GfxBufferFillRequest descriptor{handle, &record->lockedOutput, buffer, 0, 200, record};
    m_Device.RunSkinJobs(&SkinJob::Run, &descriptor, 1);
    m_Device.ReleaseSkinSyncHandle(handle);
    EXPECT_EQ(shared->GetRefCount(), 1);
    EXPECT_EQ(m_Device.unlocks, 0);
    shared->Release(kMemVertexData);
    m_Device.DeleteVertexBuffer(buffer);
}
} // namespace
