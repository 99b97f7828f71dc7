#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"

namespace
{
struct Counts
{
    int allocated = 0, freed = 0;
};

void* CountingAllocate(size_t size, void* user)
{
    ++static_cast<Counts*>(user)->allocated;
    return std::malloc(size);
}

void CountingFree(void* memory, void* user)
{
    ++static_cast<Counts*>(user)->freed;
    std::free(memory);
}

struct Made
{
    GeneratedOutput output;
    std::vector<uint8_t> bytes;
};

void Collect(uint32_t uid, const GeneratedOutput& output, void* user)
{
    (*static_cast<std::map<uint32_t, GeneratedOutput>*>(user))[uid] = output;
}

// Links one assembly with the given shuffled outputs (each from one description) selected
// through their sources, and runs one generation.
class KitGenerator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ptkCreateLinkerContext(&m_Context, kPtkApiVersion, kPtkTarget), ptkOk);
        ASSERT_EQ(ptkCreateLinkerHandle(&m_Linker, m_Context), ptkOk);
        const ptkAllocator allocator = {CountingAllocate, CountingFree, &m_Counts};
        ASSERT_EQ(ptkCreateGeneratorContext(&m_Generators, &allocator), ptkOk);
    }
    void TearDown() override
    {
        for (auto& entry : m_Outputs)
            ptkFreePixels(m_Generators, entry.second.pixels);
        EXPECT_EQ(m_Counts.allocated, m_Counts.freed);
        if (m_Generator)
            ptkReleaseGenerator(m_Generator);
        ptkReleaseLinkerHandle(m_Linker);
        ptkReleaseLinkerContext(m_Context);
        ptkReleaseGeneratorContext(m_Generators);
    }
    uint32_t Shuffled(const ptkChannelDescription& d, int32_t format = ptkFormatRGBA8, int32_t mips = 1)
    {
        uint32_t uid = 0;
        EXPECT_EQ(ptkCreateShuffledOutput(m_Linker, &uid, format, mips, kPtkChannelLayoutVersion, &d), ptkOk)
            << ptkLinkerLastError(m_Linker);
        return uid;
    }
    void Build(const std::string& text, std::initializer_list<uint32_t> selected)
    {
        ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(m_Linker, text.data(), text.size()), ptkOk)
            << ptkLinkerLastError(m_Linker);
        for (uint32_t uid : selected)
            ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Linker, Substance_Linker_Select_Select, uid), ptkOk);
        const void* binary = nullptr;
        size_t length = 0;
        ASSERT_EQ(substanceLinkerHandleLink(m_Linker, &binary, &length), ptkOk) << ptkLinkerLastError(m_Linker);
        ASSERT_EQ(substanceHandleInit(&m_Generator, m_Generators, binary, length, 0), ptkOk);
    }
    void Generate()
    {
        for (auto& entry : m_Outputs)
            ptkFreePixels(m_Generators, entry.second.pixels);
        m_Outputs.clear();
        ASSERT_EQ(ptkGenerate(m_Generator, Collect, &m_Outputs), ptkOk);
    }
    const uint8_t* Pixel(uint32_t uid, int x, int y)
    {
        const GeneratedOutput& o = m_Outputs.at(uid);
        return static_cast<const uint8_t*>(o.pixels) + (size_t(y) * o.width + size_t(x)) * 4;
    }
    std::vector<int> Pixels(uint32_t uid, int x, int y)
    {
        const uint8_t* p = Pixel(uid, x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    Counts m_Counts;
    ptkLinkerContext* m_Context = nullptr;
    ptkLinkerHandle* m_Linker = nullptr;
    ptkGeneratorContext* m_Generators = nullptr;
    ptkGeneratorHandle* m_Generator = nullptr;
    std::map<uint32_t, GeneratedOutput> m_Outputs;
};

ptkChannelDescription Straight(uint32_t uid)
{
    ptkChannelDescription d{};
    for (int i = 0; i < 4; ++i)
        d.channels[i] = {uid, i, 0.0f, 1.0f};
    return d;
}

const std::string kFills = "procedural-assembly 1\n"
                           "graph Fills\n"
                           "size 2 2\n"
                           "input 1 tint float4 1 0.5 0 1\n"
                           "input 2 cells int1 2\n"
                           "input 3 grey float1 0.25\n"
                           "output 10 flat colour tint\n"
                           "output 11 ramp gradient #000000ff #ff00ff00 horizontal\n"
                           "output 12 board checker cells grey #ffffffff\n"
                           "end\n";
} // namespace

TEST_F(KitGenerator, FillsColourGradientAndChecker)
{
    // Selected sources without shuffled copies are produced as they are, full chains of RGBA8.
    Build(kFills, {10, 11, 12});
    Generate();
    ASSERT_EQ(m_Outputs.size(), 3u);
    const GeneratedOutput& flat = m_Outputs.at(10);
    EXPECT_EQ(flat.width, 4);
    EXPECT_EQ(flat.height, 4);
    EXPECT_EQ(flat.mipCount, 0);
    EXPECT_EQ(flat.format, ptkFormatRGBA8);
    EXPECT_EQ(Pixels(10, 3, 3), (std::vector<int>{255, 128, 0, 255}));
    // Gradient at texel centres: t = 1/8, 3/8, 5/8, 7/8.
    EXPECT_EQ(Pixels(11, 0, 2), (std::vector<int>{32, 0, 32, 223}));
    EXPECT_EQ(Pixels(11, 3, 0), (std::vector<int>{223, 0, 223, 32}));
    // 2 cells a side on 4 pixels: 2x2 squares, grey first.
    EXPECT_EQ(Pixels(12, 1, 1), (std::vector<int>{64, 64, 64, 255}));
    EXPECT_EQ(Pixels(12, 2, 1), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(Pixels(12, 2, 2), (std::vector<int>{64, 64, 64, 255}));
    // The mip chain follows level 0: 4x4, 2x2, 1x1.
    const uint8_t* chain = static_cast<const uint8_t*>(m_Outputs.at(12).pixels);
    const uint8_t* level1 = chain + 64;
    EXPECT_EQ(level1[0], 64);
    EXPECT_EQ(level1[4], 255);
    const uint8_t* level2 = level1 + 16;
    EXPECT_EQ(level2[0], (64 + 255 + 255 + 64 + 2) / 4);
}

TEST_F(KitGenerator, InputValuesChangeTheNextGeneration)
{
    Build(kFills, {10, 12});
    const float tint[4] = {0, 0, 1, 0.5f};
    ASSERT_EQ(ptkSetGeneratorInput(m_Generator, 1, tint), ptkOk);
    const float cells[4] = {1.9f, 0, 0, 0}; // integers truncate
    ASSERT_EQ(ptkSetGeneratorInput(m_Generator, 2, cells), ptkOk);
    const float nan[4] = {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    EXPECT_EQ(ptkSetGeneratorInput(m_Generator, 3, nan), ptkErrorInvalidArgument);
    EXPECT_EQ(ptkSetGeneratorInput(m_Generator, 99, tint), ptkErrorUnknownUID);
    Generate();
    EXPECT_EQ(Pixels(10, 0, 0), (std::vector<int>{0, 0, 255, 128}));
    EXPECT_EQ(Pixels(12, 3, 3), (std::vector<int>{64, 64, 64, 255})); // one cell: all grey
}

TEST_F(KitGenerator, ShufflesChannelsWithLevels)
{
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(m_Linker, kFills.data(), kFills.size()), ptkOk);
    // Slot 0 takes the ramp's alpha inverted, slots 1-3 the flat colour's red, green and blue.
    ptkChannelDescription d{};
    d.channels[0] = {11, 3, 1.0f, 0.0f};
    d.channels[1] = {10, 0, 0.0f, 1.0f};
    d.channels[2] = {10, 1, 0.0f, 1.0f};
    d.channels[3] = {10, 2, 0.0f, 1.0f};
    d.levelsUsed = 1;
    const uint32_t argb = Shuffled(d);
    d.levelsUsed = 0;
    const uint32_t plain = Shuffled(d);
    Build("procedural-assembly 1\ngraph Unused\noutput 1 o colour #ffffff\nend\n", {10});
    ASSERT_EQ(ptkGeneratorOutputCount(m_Generator), 2u);
    Generate();
    EXPECT_EQ(m_Outputs.count(10), 0u); // the source itself only feeds its copies
    EXPECT_EQ(m_Outputs.at(argb).mipCount, 1);
    EXPECT_EQ(Pixels(argb, 0, 0), (std::vector<int>{32, 255, 128, 0}));
    EXPECT_EQ(Pixels(plain, 0, 0), (std::vector<int>{223, 255, 128, 0}));
}

TEST_F(KitGenerator, OutputSizeInputAndMipCounts)
{
    const std::string sized = "procedural-assembly 1\ngraph Sized\ninput 1 $outputsize int2 8 7\n"
                              "output 10 flat colour #102030ff\nend\n";
    ASSERT_EQ(substanceLinkerHandlePushAssemblyMemory(m_Linker, sized.data(), sized.size()), ptkOk);
    const uint32_t full = Shuffled(Straight(10), ptkFormatRGBA8, 0);
    const uint32_t three = Shuffled(Straight(10), ptkFormatRGBA8, 3);
    const uint32_t packed = Shuffled(Straight(10), ptkFormatCompressed4, 0);
    Build("procedural-assembly 1\ngraph Other\noutput 1 o colour #ffffff\nend\n", {10});
    Generate();
    EXPECT_EQ(m_Outputs.at(full).width, 256);
    EXPECT_EQ(m_Outputs.at(full).height, 128);
    EXPECT_EQ(m_Outputs.at(full).mipCount, 0);
    EXPECT_EQ(m_Outputs.at(three).mipCount, 3);
    EXPECT_EQ(m_Outputs.at(packed).format, ptkFormatCompressed4);
    EXPECT_EQ(ptkChainSize(ptkFormatRGBA8, 256, 128, 3), size_t(256 * 128 * 4 + 128 * 64 * 4 + 64 * 32 * 4));
    // Compressed levels are padded to 8x8: 256x128 ... 8x8 then 4x4, 2x2, 1x1 at 32 bytes each.
    size_t expected = 0;
    for (int w = 256, h = 128; w >= 1; w /= 2, h = std::max(h / 2, 1))
        expected += size_t(std::max(w, 8)) * size_t(std::max(h, 8)) / 2;
    EXPECT_EQ(ptkChainSize(ptkFormatCompressed4, 256, 128, 0), expected);
    // A size out of range is clamped to the kit's limit.
    const float huge[4] = {40, -3, 0, 0};
    ASSERT_EQ(ptkSetGeneratorInput(m_Generator, 1, huge), ptkOk);
    Generate();
    EXPECT_EQ(m_Outputs.at(full).width, 2048);
    EXPECT_EQ(m_Outputs.at(full).height, 1);
}

TEST_F(KitGenerator, ImageInputsAreSampled)
{
    Build("procedural-assembly 1\ngraph Photo\nsize 2 1\ninput 1 photo image\noutput 10 picture image photo\nend\n", {10});
    Generate();
    EXPECT_EQ(Pixels(10, 0, 0), (std::vector<int>{0, 0, 0, 0})); // no image yet
    const uint8_t image[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    EXPECT_EQ(ptkSetGeneratorImage(m_Generator, 1, image, 0, 1), ptkErrorInvalidArgument);
    const float values[4] = {0, 0, 0, 0};
    EXPECT_EQ(ptkSetGeneratorInput(m_Generator, 1, values), ptkErrorInvalidArgument);
    ASSERT_EQ(ptkSetGeneratorImage(m_Generator, 1, image, 2, 1), ptkOk);
    Generate();
    EXPECT_EQ(m_Outputs.at(10).width, 4);
    EXPECT_EQ(Pixels(10, 1, 1), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(Pixels(10, 2, 0), (std::vector<int>{0, 0, 255, 255}));
}
