#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "Runtime/Player/WeldVertices.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
struct WeldCase
{
    const char* label;
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    bool merged;
    std::vector<Vector3f> keptPositions;
    std::vector<uint16_t> weldedIndices;
    std::vector<int32_t> remap;
};

std::string Describe(const std::vector<Vector3f>& positions)
{
    std::string text;
    for (const Vector3f& p : positions)
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
    return text;
}

TEST(WeldVertices, MergesEqualPositionsKeepingTheFirst)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<WeldCase> cases = {
        {"duplicate of the first", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {0, 1, 2}, true, {{0, 0, 0}, {1, 0, 0}},
         {0, 1, 0}, {0, 1, 0}},
        {"nothing to merge", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, false, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
         {0, 1, 2}, {0, 1, 2}},
        {"signed zeros", {{0, 0, 0}, {-0.0f, 0, -0.0f}, {0, -0.0f, 0}}, {2, 1, 0}, true, {{0, 0, 0}}, {0, 0, 0},
         {0, 0, 0}},
        {"NaN never welds", {{nan, 0, 0}, {nan, 0, 0}, {1, 1, 1}}, {0, 1, 2}, false,
         {{nan, 0, 0}, {nan, 0, 0}, {1, 1, 1}}, {0, 1, 2}, {0, 1, 2}},
        {"kept vertices are compacted in order",
         {{5, 5, 5}, {1, 2, 3}, {5, 5, 5}, {4, 4, 4}, {1, 2, 3}, {4, 4, 4}, {7, 8, 9}},
         {6, 5, 4, 3, 2, 1, 0},
         true,
         {{5, 5, 5}, {1, 2, 3}, {4, 4, 4}, {7, 8, 9}},
         {3, 2, 1, 2, 0, 1, 0},
         {0, 1, 0, 2, 1, 2, 3}},
        {"single vertex", {{1, 1, 1}}, {0, 0, 0}, false, {{1, 1, 1}}, {0, 0, 0}, {0}},
        {"no vertices", {}, {}, false, {}, {}, {}},
    };
    for (const WeldCase& c : cases)
    {
        dynamic_array<Vector3f> positions;
        for (const Vector3f& p : c.positions)
            positions.push_back(p);
        dynamic_array<uint16_t> indices;
        for (uint16_t index : c.indices)
            indices.push_back(index);
        dynamic_array<int32_t> remap;
        EXPECT_EQ(c.merged, WeldVertices(positions, indices, remap)) << c.label;
        EXPECT_EQ(Describe(c.keptPositions), Describe(std::vector<Vector3f>(positions.begin(), positions.end())))
            << c.label;
        EXPECT_EQ(c.weldedIndices, std::vector<uint16_t>(indices.begin(), indices.end())) << c.label;
        EXPECT_EQ(c.remap, std::vector<int32_t>(remap.begin(), remap.end())) << c.label;
    }
}

TEST(WeldVertices, ManyVerticesAcrossBuckets)
{
    // A grid written twice: the second copy welds onto the first.
    dynamic_array<Vector3f> positions;
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < 300; ++i)
            positions.push_back(Vector3f(float(i % 17), float(i / 17), float(i % 5) * 0.5f));
    dynamic_array<uint16_t> indices;
    for (uint16_t i = 0; i < 600; ++i)
        indices.push_back(uint16_t(599 - i));
    dynamic_array<int32_t> remap;
    ASSERT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(300u, positions.size());
    for (int i = 0; i < 300; ++i)
    {
        EXPECT_EQ(i, remap[size_t(i)]);
        EXPECT_EQ(i, remap[size_t(300 + i)]);
    }
    for (uint16_t i = 0; i < 600; ++i)
        EXPECT_EQ((599 - i) % 300, indices[i]);
}

TEST(WeldVertices, AnIndexPastTheVerticesIsRefusedWithoutChanges)
{
    dynamic_array<Vector3f> positions;
    positions.push_back(Vector3f(0, 0, 0));
    positions.push_back(Vector3f(0, 0, 0));
    dynamic_array<uint16_t> indices;
    indices.push_back(0);
    indices.push_back(1);
    indices.push_back(2);
    dynamic_array<int32_t> remap;
    bool merged = true;
    const std::string log = CaptureLog([&] { merged = WeldVertices(positions, indices, remap); });
    EXPECT_FALSE(merged);
    EXPECT_NE(std::string::npos, log.find("WeldVertices: a triangle index names no vertex")) << log;
    EXPECT_EQ(2u, positions.size());
    EXPECT_EQ(2, indices[2]);
}
} // namespace
