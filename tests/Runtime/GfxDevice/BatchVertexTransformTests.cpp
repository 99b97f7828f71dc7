// The batch vertex transforms against plain loops written here: every layout the kernels take
// (positions, normals, tangents, colour and uv words), the layouts that must fall back to the
// portable loops, and the sprite transform with its colour.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/BatchVertexTransform.h"

namespace
{
// A rotation, a non-uniform scale and a translation: every matrix entry matters.
Matrix4x4f TestMatrix()
{
    Matrix4x4f m;
    const float values[16] = {0.8f, 0.6f, 0.0f,  0.0f, -1.2f, 1.6f, 0.0f, 0.0f,
                              0.0f, 0.0f, 3.0f,  0.0f, 10.0f, -5.0f, 2.5f, 1.0f};
    std::memcpy(m.GetPtr(), values, sizeof(values));
    return m;
}

void Point(const float* m, const float* p, double* out)
{
    for (int r = 0; r < 3; ++r)
        out[r] = double(m[r]) * p[0] + double(m[4 + r]) * p[1] + double(m[8 + r]) * p[2] + m[12 + r];
}

void Direction(const float* m, const float* d, double* out)
{
    for (int r = 0; r < 3; ++r)
        out[r] = double(m[r]) * d[0] + double(m[4 + r]) * d[1] + double(m[8 + r]) * d[2];
}

// Source vertices of `stride` bytes: position at 0, normal at 12, words of colour and uv from
// 24, a tangent wherever the layout says.
struct SourceMesh
{
    SourceMesh(uint32_t vertexCount, uint32_t strideBytes) : stride(strideBytes), bytes(vertexCount * strideBytes)
    {
        for (size_t i = 0; i < bytes.size() / 4; ++i)
        {
            // Distinct, varied floats; some words are read as raw colour bytes.
            const float value = float(int(i * 37 % 101) - 50) * 0.25f + 0.125f;
            std::memcpy(bytes.data() + 4 * i, &value, 4);
        }
    }
    const float* Floats(uint32_t vertex, int offset) const
    {
        return reinterpret_cast<const float*>(bytes.data() + vertex * stride + offset);
    }
    uint32_t stride;
    std::vector<uint8_t> bytes;
};

// The output a plain loop gives for the request, as expected floats (copied words kept as
// bit patterns in `exactWords`, the rest compared with a tolerance).
struct Expected
{
    std::vector<double> values;
    std::vector<bool> exact;
};

Expected PlainLoop(const TransformVerticesRequest& request)
{
    Expected expected;
    const float* m = request.matrix->GetPtr();
    auto pushMoved = [&](const double* v) {
        for (int c = 0; c < 3; ++c)
        {
            expected.values.push_back(v[c]);
            expected.exact.push_back(false);
        }
    };
    auto pushWord = [&](const uint8_t* word) {
        uint32_t bits;
        std::memcpy(&bits, word, 4);
        expected.values.push_back(double(bits));
        expected.exact.push_back(true);
    };
    for (uint32_t v = 0; v < request.vertexCount; ++v)
    {
        const uint8_t* vertex = request.source + size_t(v) * request.stride;
        double out[3];
        float in[3];
        std::memcpy(in, vertex, 12);
        Point(m, in, out);
        pushMoved(out);
        if (request.normalOffset >= 0)
        {
            std::memcpy(in, vertex + request.normalOffset, 12);
            Direction(m, in, out);
            pushMoved(out);
        }
        if (request.extra != nullptr)
            for (uint32_t w = 0; w < request.extraBytes / 4; ++w)
                pushWord(request.extra + size_t(v) * request.extraStride + 4 * w);
        if (request.tangentOffset >= 0)
        {
            std::memcpy(in, vertex + request.tangentOffset, 12);
            Direction(m, in, out);
            pushMoved(out);
            pushWord(vertex + request.tangentOffset + 12);
        }
    }
    return expected;
}

// Compares the output with the plain loop's and checks nothing was written past it.
void ExpectMatches(const TransformVerticesRequest& request, const std::vector<uint8_t>& out, const char* path)
{
    const Expected expected = PlainLoop(request);
    ASSERT_LE(expected.values.size() * 4, out.size());
    for (size_t i = 0; i < expected.values.size(); ++i)
    {
        if (expected.exact[i])
        {
            uint32_t bits;
            std::memcpy(&bits, out.data() + 4 * i, 4);
            EXPECT_EQ(double(bits), expected.values[i]) << path << " word " << i;
        }
        else
        {
            float value;
            std::memcpy(&value, out.data() + 4 * i, 4);
            EXPECT_NEAR(value, expected.values[i], 1e-5 * (1.0 + std::fabs(expected.values[i])))
                << path << " float " << i;
        }
    }
    for (size_t i = expected.values.size() * 4; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE) << path << " wrote byte " << i << " past its output";
}

struct Layout
{
    bool normal;
    int tangentOffset; // -1: none
    uint32_t extraWords;
    uint32_t stride;
};
} // namespace

TEST(BatchVertexTransformTest, KernelsAndPortableLoopsGiveThePlainLoopsResults)
{
    // Every kernel of the table (positions, + normals, + tangents; 0 to 5 further words), in
    // tight and in padded vertices.
    std::vector<Layout> layouts;
    for (uint32_t words = 0; words <= 5; ++words)
    {
        const uint32_t tight = 24 + 4 * words;
        layouts.push_back({false, -1, words, tight});
        layouts.push_back({true, -1, words, tight + 8});
        layouts.push_back({true, int(tight), words, tight + 16});
    }
    const Matrix4x4f matrix = TestMatrix();
    const uint32_t vertexCount = 7;
    for (const Layout& layout : layouts)
    {
        SourceMesh mesh(vertexCount, layout.stride);
        TransformVerticesRequest request;
        request.matrix = &matrix;
        request.vertexCount = vertexCount;
        request.source = mesh.bytes.data();
        request.stride = layout.stride;
        request.normalOffset = layout.normal ? 12 : -1;
        request.tangentOffset = layout.tangentOffset;
        if (layout.extraWords != 0)
        {
            request.extra = mesh.bytes.data() + 24;
            request.extraStride = layout.stride;
            request.extraBytes = layout.extraWords * 4;
        }
        EXPECT_TRUE(CanTransformVerticesWithKernels(request)) << layout.stride;
        const size_t outStride =
            12 + (layout.normal ? 12 : 0) + layout.extraWords * 4 + (layout.tangentOffset >= 0 ? 16 : 0);

        std::vector<uint8_t> kernelOut(vertexCount * outStride + 32, 0xEE);
        request.destination = kernelOut.data();
        TransformVerticesForBatch(request);
        ExpectMatches(request, kernelOut, "kernel");

        std::vector<uint8_t> portableOut(vertexCount * outStride + 32, 0xEE);
        request.destination = portableOut.data();
        TransformVerticesStrided(request);
        ExpectMatches(request, portableOut, "portable");
    }
}

TEST(BatchVertexTransformTest, LayoutsTheKernelsCannotTakeRunThePortableLoops)
{
    struct Case
    {
        const char* what;
        int normalOffset;
        int tangentOffset;
        uint32_t extraBytes;
        uint32_t extraStride;
        uint32_t flags;
        bool kernels;
    };
    const uint32_t stride = 64;
    const Case cases[] = {
        {"positions and normals", 12, -1, 0, 0, 0, true},
        {"five further words", 12, 44, 20, stride, 0, true},
        {"tangents without normals", -1, 12, 0, 0, 0, false},
        {"normals by the inverse", 12, -1, 0, 0, kTransformVerticesNormalizeByInverse, false},
        {"six further words", 12, -1, 24, stride, 0, false},
        {"further data of its own stride", 12, -1, 8, 8, 0, false},
        {"a normal apart from the position", 16, -1, 0, 0, 0, false},
        {"a partial further word", -1, -1, 6, stride, 0, false},
    };
    const Matrix4x4f matrix = TestMatrix();
    const uint32_t vertexCount = 5;
    SourceMesh mesh(vertexCount, stride);
    for (const Case& c : cases)
    {
        TransformVerticesRequest request;
        request.matrix = &matrix;
        request.vertexCount = vertexCount;
        request.source = mesh.bytes.data();
        request.stride = stride;
        request.normalOffset = c.normalOffset;
        request.tangentOffset = c.tangentOffset;
        request.flags = c.flags;
        if (c.extraBytes != 0)
        {
            request.extra = mesh.bytes.data() + 28;
            request.extraStride = c.extraStride;
            request.extraBytes = c.extraBytes;
        }
        EXPECT_EQ(CanTransformVerticesWithKernels(request), c.kernels) << c.what;
        if (c.flags != 0)
            continue; // the inverse is checked below
        std::vector<uint8_t> out(vertexCount * 64 + 32, 0xEE);
        const size_t outStride = 12 + (c.normalOffset >= 0 ? 12 : 0) + c.extraBytes + (c.tangentOffset >= 0 ? 16 : 0);
        out.resize(vertexCount * outStride + 32);
        request.destination = out.data();
        TransformVerticesForBatch(request);
        if (c.extraBytes % 4 == 0)
            ExpectMatches(request, out, c.what);
        else
            EXPECT_EQ(out[vertexCount * outStride], 0xEE) << c.what;
    }
}

TEST(BatchVertexTransformTest, NormalsByTheInverseStayPerpendicularUnderNonUniformScale)
{
    // The plane x + y = 1 (normal (1, 1, 0)) scaled by 2 in x: its normal becomes (0.5, 1, 0).
    Matrix4x4f scale = Matrix4x4f::identity;
    scale.GetPtr()[0] = 2.0f;
    scale.GetPtr()[12] = 7.0f;
    const float source[6] = {1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    float out[6] = {};
    TransformVerticesRequest request;
    request.destination = out;
    request.matrix = &scale;
    request.vertexCount = 1;
    request.source = reinterpret_cast<const uint8_t*>(source);
    request.normalOffset = 12;
    request.stride = sizeof(source);
    request.flags = kTransformVerticesNormalizeByInverse;
    TransformVerticesForBatch(request);
    EXPECT_FLOAT_EQ(out[0], 9.0f);
    // A direction within the plane, (-1, 1, 0), becomes (-2, 1, 0) and stays perpendicular.
    EXPECT_FLOAT_EQ(out[3] * -2.0f + out[4] * 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(out[3], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    // Without the flag the normal is moved like a direction, and tilts.
    request.flags = 0;
    TransformVerticesForBatch(request);
    EXPECT_FLOAT_EQ(out[3], 2.0f);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
}

TEST(BatchVertexTransformTest, SpriteVerticesGetTheirColourNormalAndTangent)
{
    struct Case
    {
        bool normal;
        bool tangent;
        uint32_t size;
    };
    // A tangent is written only with a normal.
    const Case cases[] = {{false, false, 24}, {true, false, 36}, {true, true, 52}, {false, true, 24}};
    const Matrix4x4f matrix = TestMatrix();
    const float* m = matrix.GetPtr();
    const uint32_t vertexCount = 5;
    float source[vertexCount * 5];
    for (uint32_t i = 0; i < vertexCount * 5; ++i)
        source[i] = float(i) * 0.5f - 3.0f;
    const ColorRGBA32 color(255, 128, 7, 64);
    for (const Case& c : cases)
    {
        ASSERT_EQ(GetSpriteBatchVertexSize(c.normal, c.tangent), c.size);
        // The last source vertex is cut short: only whole vertices are written.
        std::vector<uint8_t> out(vertexCount * c.size + 16, 0xEE);
        TransformSpriteVerticesForBatch(out.data(), matrix, sizeof(source) - 4, source, color, c.normal, c.tangent);
        for (uint32_t v = 0; v < vertexCount - 1; ++v)
        {
            const uint8_t* vertex = out.data() + v * c.size;
            float got[13];
            std::memcpy(got, vertex, c.size);
            double position[3];
            Point(m, source + 5 * v, position);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(got[k], position[k], 1e-5 * (1.0 + std::fabs(position[k])));
            size_t at = 12;
            if (c.normal)
            {
                EXPECT_EQ(got[3], -m[8]);
                EXPECT_EQ(got[4], -m[9]);
                EXPECT_EQ(got[5], -m[10]);
                at += 12;
            }
            EXPECT_EQ(vertex[at], 255);
            EXPECT_EQ(vertex[at + 1], 128);
            EXPECT_EQ(vertex[at + 2], 7);
            EXPECT_EQ(vertex[at + 3], 64);
            float uv[2];
            std::memcpy(uv, vertex + at + 4, 8);
            EXPECT_EQ(uv[0], source[5 * v + 3]);
            EXPECT_EQ(uv[1], source[5 * v + 4]);
            if (c.size == 52)
            {
                const float* tangent = got + 9;
                EXPECT_EQ(tangent[0], m[0]);
                EXPECT_EQ(tangent[1], m[1]);
                EXPECT_EQ(tangent[2], m[2]);
                EXPECT_EQ(tangent[3], -1.0f);
            }
        }
        for (size_t i = (vertexCount - 1) * c.size; i < out.size(); ++i)
            EXPECT_EQ(out[i], 0xEE) << "byte " << i << " of a " << c.size << "-byte sprite vertex";
    }
}
