#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/TriangleStripConversion.h"

namespace
{
struct StripCase
{
    std::vector<uint16_t> strip;
    std::vector<uint16_t> triangles;
};

class StripConversion : public ::testing::TestWithParam<StripCase>
{
};

TEST_P(StripConversion, EmitsTheNonDegenerateTrianglesWithAlternatingWinding)
{
    const StripCase& c = GetParam();
    const int n = int(c.strip.size());
    ASSERT_EQ(CountTrianglesInStrip(c.strip.data(), n) * 3, int(c.triangles.size()));

    // One sentinel past the end shows nothing is written beyond the counted triangles.
    std::vector<uint16_t> out16(c.triangles.size() + 1, 0xBEEF);
    ConvertStripToTriangles(c.strip.data(), n, out16.data());
    EXPECT_EQ(std::vector<uint16_t>(out16.begin(), out16.end() - 1), c.triangles);
    EXPECT_EQ(out16.back(), 0xBEEF);

    std::vector<uint32_t> out32(c.triangles.size() + 1, 0xDEADBEEF);
    ConvertStripToTriangles32(c.strip.data(), n, out32.data());
    for (size_t i = 0; i < c.triangles.size(); ++i)
        EXPECT_EQ(out32[i], c.triangles[i]);
    EXPECT_EQ(out32.back(), 0xDEADBEEFu);

    dynamic_array<uint32_t> appended;
    appended.push_back(77);
    AppendStripAsTriangles32(c.strip.data(), n, appended);
    ASSERT_EQ(appended.size(), c.triangles.size() + 1);
    EXPECT_EQ(appended[0], 77u);
    for (size_t i = 0; i < c.triangles.size(); ++i)
        EXPECT_EQ(appended[i + 1], c.triangles[i]);
}

INSTANTIATE_TEST_SUITE_P(Strips, StripConversion,
                         ::testing::Values(StripCase{{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
                                           // The repeated index joins two pieces: positions 1 and 2
                                           // are degenerate, odd position 3 is emitted swapped.
                                           StripCase{{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
                                           StripCase{{0, 1}, {}}, StripCase{{5, 5, 6}, {}}, StripCase{{}, {}},
                                           StripCase{{9, 8, 7, 6, 5}, {9, 8, 7, 7, 8, 6, 7, 6, 5}}));
} // namespace
