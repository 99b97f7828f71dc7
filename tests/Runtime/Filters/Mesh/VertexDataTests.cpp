#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Filters/Mesh/VertexDataTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr uint32_t kPos = 1u << kShaderChannelVertex;
constexpr uint32_t kNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kColor = 1u << kShaderChannelColor;
constexpr uint32_t kUv0 = 1u << kShaderChannelTexCoord0;

TEST(VertexDataLayout, PositionNormalColourInterleaveWithoutPadding)
{
    VertexData data;
    data.Resize(3, kPos | kNormal | kColor, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(data.GetChannel(kShaderChannelVertex).offset, 0);
    EXPECT_EQ(data.GetChannel(kShaderChannelNormal).offset, 12);
    EXPECT_EQ(data.GetChannel(kShaderChannelColor).offset, 24);
    EXPECT_EQ(data.GetStream(0).stride, 28);
    EXPECT_EQ(data.GetDataSize(), 84u);
    EXPECT_NE(data.GetDataPtr(), nullptr);
}

TEST(VertexDataLayout, SkinnedLayoutStartsTheSecondStreamAligned)
{
    VertexData plain;
    plain.UpdateLayout(10, kPos | kUv0, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(plain.GetStream(0).stride, 20);
    EXPECT_EQ(plain.GetDataSize(), 200u);

    VertexData skinned;
    skinned.UpdateLayout(10, kPos | kUv0, 0, kSkinnedStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(skinned.GetStream(0).stride, 12);
    EXPECT_EQ(skinned.GetStream(0).offset, 0u);
    EXPECT_EQ(skinned.GetStream(1).stride, 8);
    EXPECT_EQ(skinned.GetStream(1).offset, 128u);
    EXPECT_EQ(skinned.GetDataSize(), 208u);
    EXPECT_EQ(skinned.GetChannel(kShaderChannelTexCoord0).stream, 1);
}

TEST(VertexDataLayout, ResizeKeepsTheValuesOfTheVerticesThatRemain)
{
    VertexData data;
    data.Resize(4, kPos, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    float* p = reinterpret_cast<float*>(data.GetDataPtr());
    for (int i = 0; i < 12; ++i)
        p[i] = float(i);
    // Adding a channel changes the layout: the positions are moved into it.
    data.Resize(2, kColor, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(data.GetStream(0).stride, 16);
    const VertexChannelPointer second = data.GetChannelPointer(kShaderChannelVertex, 1);
    const float* moved = reinterpret_cast<const float*>(second.pointer);
    EXPECT_EQ(moved[0], 3.0f);
    EXPECT_EQ(moved[2], 5.0f);
    data.Resize(0, 0, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    EXPECT_EQ(data.GetDataPtr(), nullptr);
}

struct FloatToByteCase
{
    float value;
    int format;
    int expected;
};

class FloatToByteConversion : public ::testing::TestWithParam<FloatToByteCase>
{
};

TEST_P(FloatToByteConversion, RoundsAndClampsIntoTheByteRange)
{
    const FloatToByteCase c = GetParam();
    float source = c.value;
    uint8_t destination = 0x5A;
    VertexData from, to;
    from.InitSingleChannelView(&source, 1, kShaderChannelTexCoord0, MakeChannelFormat(kChannelFormatFloat, 1));
    to.InitSingleChannelView(&destination, 1, kShaderChannelTexCoord0, MakeChannelFormat(c.format, 1));
    CopyVertexChannels(1, kUv0, from, to);
    const int got = c.format == kChannelFormatSNorm8 ? int(int8_t(destination)) : int(destination);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatToByteConversion,
                         ::testing::Values(FloatToByteCase{1.5f, kChannelFormatUNorm8, 255},
                                           FloatToByteCase{-0.2f, kChannelFormatUNorm8, 0},
                                           FloatToByteCase{0.5f, kChannelFormatUNorm8, 128},
                                           FloatToByteCase{1.0f, kChannelFormatSNorm8, 127},
                                           FloatToByteCase{-1.0f, kChannelFormatSNorm8, -127},
                                           FloatToByteCase{-0.004f, kChannelFormatSNorm8, -1}));

TEST(VertexDataConversion, HalfAndBytesBecomeFloatsAndExtraComponentsZero)
{
    const uint16_t halves[2] = {0x3C00, 0xC000}; // 1.0, -2.0
    float out[3] = {9, 9, 9};
    VertexData from, to;
    from.InitSingleChannelView(const_cast<uint16_t*>(halves), 1, kShaderChannelTexCoord0,
                               MakeChannelFormat(kChannelFormatFloat16, 2));
    to.InitSingleChannelView(out, 1, kShaderChannelTexCoord0, MakeChannelFormat(kChannelFormatFloat, 3));
    CopyVertexChannels(1, kUv0, from, to);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -2.0f);
    EXPECT_EQ(out[2], 0.0f);
}

TEST(VertexDataConversion, FloatToHalfIsRefusedAndLeavesTheDestination)
{
    float source = 1.0f;
    uint16_t destination = 0x1234;
    VertexData from, to;
    from.InitSingleChannelView(&source, 1, kShaderChannelTexCoord0, MakeChannelFormat(kChannelFormatFloat, 1));
    to.InitSingleChannelView(&destination, 1, kShaderChannelTexCoord0, MakeChannelFormat(kChannelFormatFloat16, 1));
    LogCapture log;
    CopyVertexChannels(1, kUv0, from, to);
    EXPECT_TRUE(log.Contains("Unsupported conversion of vertex formats"));
    EXPECT_EQ(destination, 0x1234);
}

TEST(VertexDataDefaults, ColoursFillWhiteAndOtherChannelsZero)
{
    VertexData data;
    data.Resize(2, kPos | kColor, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    std::memset(data.GetDataPtr(), 0x77, data.GetDataSize());
    data.FillDefaults(1, 1, kPos | kColor);
    const uint8_t* first = data.GetChannelPointer(kShaderChannelColor, 0).pointer;
    const uint8_t* second = data.GetChannelPointer(kShaderChannelColor, 1).pointer;
    EXPECT_EQ(first[0], 0x77);
    EXPECT_EQ(second[0], 255);
    EXPECT_EQ(second[3], 255);
    EXPECT_EQ(data.GetChannelPointer(kShaderChannelVertex, 1).pointer[5], 0);
}

// The stored record written by hand: counters, channel records, then the bytes.
std::vector<uint8_t> StoredVertexData(uint32_t mask, uint32_t count, const std::vector<ChannelInfo>& channels,
                                      uint32_t byteCount)
{
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t value) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        out.insert(out.end(), p, p + 4);
    };
    put(mask);
    put(count);
    put(uint32_t(channels.size()));
    for (const ChannelInfo& info : channels)
    {
        out.push_back(info.stream);
        out.push_back(info.offset);
        out.push_back(info.format);
        out.push_back(info.dimension);
    }
    put(byteCount);
    for (uint32_t i = 0; i < byteCount; ++i)
        out.push_back(uint8_t(i));
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}

bool ReadVertexData(VertexData& data, const std::vector<uint8_t>& bytes)
{
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemVertexData);
    data.Transfer(reader);
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

TEST(VertexDataStored, SixChannelDataMovesItsLastRecordToTheTangent)
{
    // position, normal, colour (bytes x 1), uv0, uv1, tangent.
    const std::vector<ChannelInfo> six = {{0, 0, 0, 3}, {0, 0, 0, 3}, {0, 0, 2, 1}, {0, 0, 0, 2}, {0, 0, 0, 0},
                                          {0, 0, 0, 4}};
    // 12 + 12 + 4 + 8 + 16 = 52 bytes a vertex.
    VertexData data;
    ASSERT_TRUE(ReadVertexData(data, StoredVertexData(0x8F, 2, six, 104)));
    EXPECT_EQ(data.GetChannel(kShaderChannelColor).dimension, 4);
    EXPECT_EQ(data.GetChannel(kShaderChannelTangent).dimension, 4);
    EXPECT_EQ(data.GetChannel(kShaderChannelTangent).offset, 36);
    EXPECT_EQ(data.GetChannelMask(), 0x8Fu);
    EXPECT_FALSE(data.WasRefused());
    EXPECT_EQ(data.GetDataPtr()[103], 103);
}

TEST(VertexDataStored, RoundTripsThroughTheWriteAndReadPasses)
{
    VertexData source;
    source.Resize(5, kPos | kUv0, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    for (uint32_t i = 0; i < source.GetDataSize(); ++i)
        source.GetDataPtr()[i] = uint8_t(3 * i);
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    source.Transfer(writer);
    VertexData read;
    ASSERT_TRUE(ReadVertexData(read, std::vector<uint8_t>(out.begin(), out.end())));
    ASSERT_EQ(read.GetDataSize(), source.GetDataSize());
    EXPECT_EQ(0, std::memcmp(read.GetDataPtr(), source.GetDataPtr(), source.GetDataSize()));
    EXPECT_EQ(0, std::memcmp(&read.GetLayout(), &source.GetLayout(), sizeof(VertexChannelsLayout)));
}

struct RefusedCase
{
    const char* what;
    std::vector<ChannelInfo> channels;
    uint32_t byteCount;
    const char* message;
};

class VertexDataStoredRefusal : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(VertexDataStoredRefusal, DropsTheVerticesWithAMessage)
{
    const RefusedCase& c = GetParam();
    VertexData data;
    LogCapture log;
    ASSERT_TRUE(ReadVertexData(data, StoredVertexData(0x01, 4, c.channels, c.byteCount))) << c.what;
    EXPECT_TRUE(data.WasRefused()) << c.what;
    EXPECT_EQ(data.GetDataPtr(), nullptr);
    EXPECT_EQ(data.GetVertexCount(), 0u);
    EXPECT_EQ(data.GetChannelMask(), 0u);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find(c.message), std::string::npos) << log.messages[0];
}

const std::vector<ChannelInfo> kPositionOnly = {{0, 0, 0, 3}, {}, {}, {}, {}, {}, {}, {}};
const std::vector<ChannelInfo> kHugeDimension = {{0, 0, 0, 200}, {}, {}, {}, {}, {}, {}, {}};
const std::vector<ChannelInfo> kBadFormat = {{0, 0, 9, 3}, {}, {}, {}, {}, {}, {}, {}};

INSTANTIATE_TEST_SUITE_P(
    Cases, VertexDataStoredRefusal,
    ::testing::Values(RefusedCase{"too few bytes", kPositionOnly, 40, "holds 40 bytes but its layout needs 48"},
                      RefusedCase{"too many bytes", kPositionOnly, 52, "holds 52 bytes but its layout needs 48"},
                      RefusedCase{"dimension", kHugeDimension, 48, "unknown stream, format or dimension"},
                      RefusedCase{"format", kBadFormat, 48, "unknown stream, format or dimension"}));

TEST(VertexDataStored, AnUnknownChannelCountKeepsNoChannels)
{
    const std::vector<ChannelInfo> five(5);
    VertexData data;
    LogCapture log;
    ReadVertexData(data, StoredVertexData(0x01, 2, five, 0));
    EXPECT_TRUE(log.Contains("Unknown shader channel count"));
    EXPECT_EQ(data.GetChannelMask(), 0u);
}

TEST(VertexDataLayout, TwoSourceLayoutTakesEachFormatFromTheFirstThatHasIt)
{
    VertexChannelFormat16 a[kShaderChannelCount];
    std::copy(kDefaultChannelFormats, kDefaultChannelFormats + kShaderChannelCount, a);
    a[kShaderChannelColor] = MakeChannelFormat(kChannelFormatFloat, 4);
    ChannelInfo out[kShaderChannelCount] = {};
    const uint32_t stride = BuildChannelLayoutTwoSources(kColor, a, kPos | kColor, kDefaultChannelFormats, out);
    EXPECT_EQ(stride, 28u);
    EXPECT_EQ(out[kShaderChannelColor].format, kChannelFormatFloat);
    EXPECT_EQ(out[kShaderChannelColor].offset, 12);
    uint8_t offsets[kShaderChannelCount] = {};
    EXPECT_EQ(ComputeChannelOffsets(kPos | kNormal | kColor, kDefaultChannelFormats, offsets), 28u);
    EXPECT_EQ(offsets[kShaderChannelColor], 24);
}
} // namespace
