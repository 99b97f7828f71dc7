#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Gradient.h"

namespace
{
// Records the field visits of a transfer function: name, byte size, meta flags, and where
// alignment was requested. Can pose as a read pass to trigger post-read repairs.
struct RecordingTransfer
{
    struct Field
    {
        std::string name;
        size_t size;
        int metaFlags;
    };
    std::vector<Field> fields;
    std::vector<size_t> alignAfterField;
    bool reading = false;

    template <class T>
    void Transfer(T&, const char* name, int metaFlags = 0)
    {
        fields.push_back({name, sizeof(T), metaFlags});
    }
    void Align() { alignAfterField.push_back(fields.size()); }
    bool IsReading() const { return reading; }
};

// Minimal stream passes: values in native order, or reversed as whole values when swapping;
// Align pads to a multiple of 4.
struct WriteStream
{
    std::vector<uint8_t> bytes;
    bool swap = false;

    template <class T>
    void Transfer(T& value, const char*, int = 0)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        if (swap)
            std::reverse(raw, raw + sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    void Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    bool IsReading() const { return false; }
};

struct ReadStream
{
    const std::vector<uint8_t>& bytes;
    bool swap;
    size_t position = 0;

    template <class T>
    void Transfer(T& value, const char*, int = 0)
    {
        ASSERT_LE(position + sizeof(T), bytes.size());
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, bytes.data() + position, sizeof(T));
        if (swap)
            std::reverse(raw, raw + sizeof(T));
        std::memcpy(&value, raw, sizeof(T));
        position += sizeof(T);
    }
    void Align() { position = (position + 3) & ~size_t(3); }
    bool IsReading() const { return true; }
};

// c0 + floor((c1 - c0) * weight / 256) for each byte, the reference for the packed lerp.
uint32_t ReferenceLerp(uint32_t c0, uint32_t c1, int weight)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int a = int((c0 >> shift) & 0xFF);
        const int b = int((c1 >> shift) & 0xFF);
        const int v = a + (((b - a) * weight) >> 8);
        result |= uint32_t(v) << shift;
    }
    return result;
}

int ReferenceWeight(uint32_t t, uint32_t t0, uint32_t t1)
{
    const uint32_t span = std::max<uint32_t>(1, t1 - t0);
    return int((((t - t0) << 16) / span) >> 8);
}

std::vector<uint32_t> Times(const OptimizedGradient& o)
{
    return std::vector<uint32_t>(o.times, o.times + o.count);
}
} // namespace

TEST(Gradient, DefaultsAreTwoOpaqueWhiteKeysOverTheWholeRange)
{
    Gradient g;
    EXPECT_EQ(g.m_NumColorKeys, 2);
    EXPECT_EQ(g.m_NumAlphaKeys, 2);
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
    {
        EXPECT_EQ(g.m_Keys[i].GetUInt32(), i < 2 ? 0xFFFFFFFFu : 0u) << i;
        EXPECT_EQ(g.m_ColorTimes[i], i == 1 ? 65535 : 0) << i;
        EXPECT_EQ(g.m_AlphaTimes[i], i == 1 ? 65535 : 0) << i;
    }

    OptimizedGradient o;
    g.InitializeOptimized(o);
    EXPECT_EQ(Times(o), (std::vector<uint32_t>{0, 65535}));
    EXPECT_EQ(o.colors[0], 0xFFFFFFFFu);
    EXPECT_EQ(o.colors[1], 0xFFFFFFFFu);
    EXPECT_EQ(o.inverseSpans[1], 0x1000000u / 65535u + 1u);
}

TEST(Gradient, InMemoryRecordMatchesStoredLayout)
{
    EXPECT_EQ(sizeof(Gradient), 68u);
    Gradient g;
    const char* base = reinterpret_cast<const char*>(&g);
    EXPECT_EQ(reinterpret_cast<const char*>(&g.m_Keys[0]) - base, 0);
    EXPECT_EQ(reinterpret_cast<const char*>(&g.m_ColorTimes[0]) - base, 32);
    EXPECT_EQ(reinterpret_cast<const char*>(&g.m_AlphaTimes[0]) - base, 48);
    EXPECT_EQ(reinterpret_cast<const char*>(&g.m_NumColorKeys) - base, 64);
    EXPECT_EQ(reinterpret_cast<const char*>(&g.m_NumAlphaKeys) - base, 65);
}

TEST(Gradient, TransferVisitsStoredFieldsInOrder)
{
    Gradient g;
    RecordingTransfer transfer;
    g.Transfer(transfer);

    std::vector<RecordingTransfer::Field> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back({"key" + std::to_string(i), 4, 1});
    for (int i = 0; i < 8; ++i)
        expected.push_back({"ctime" + std::to_string(i), 2, 1});
    for (int i = 0; i < 8; ++i)
        expected.push_back({"atime" + std::to_string(i), 2, 1});
    expected.push_back({"m_NumColorKeys", 1, 1});
    expected.push_back({"m_NumAlphaKeys", 1, 1});

    ASSERT_EQ(transfer.fields.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(transfer.fields[i].name, expected[i].name) << i;
        EXPECT_EQ(transfer.fields[i].size, expected[i].size) << i;
        EXPECT_EQ(transfer.fields[i].metaFlags, expected[i].metaFlags) << i;
    }
    // One alignment, after the last count byte.
    EXPECT_EQ(transfer.alignAfterField, (std::vector<size_t>{expected.size()}));
}

TEST(Gradient, StreamIs68BytesAndSwappedDataGivesTheSameKeys)
{
    Gradient source;
    source.m_NumColorKeys = 3;
    source.m_NumAlphaKeys = 4;
    for (int i = 0; i < 8; ++i)
    {
        source.m_Keys[i] = ColorRGBA32(uint32_t(0x11223344u * (i + 1)));
        source.m_ColorTimes[i] = uint16_t(1000 * i + 1);
        source.m_AlphaTimes[i] = uint16_t(2000 * i + 7);
    }

    for (bool swap : {false, true})
    {
        WriteStream writer;
        writer.swap = swap;
        source.Transfer(writer);
        ASSERT_EQ(writer.bytes.size(), 68u) << swap;
        if (!swap)
            EXPECT_EQ(std::memcmp(writer.bytes.data(), &source, 66), 0);
        else
            // Keys are reversed as whole 32-bit words.
            EXPECT_EQ(writer.bytes[0], uint8_t(source.m_Keys[0].a));

        Gradient read;
        ReadStream reader{writer.bytes, swap};
        read.Transfer(reader);
        EXPECT_EQ(reader.position, 68u);
        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ(read.m_Keys[i].GetUInt32(), source.m_Keys[i].GetUInt32()) << swap << " " << i;
            EXPECT_EQ(read.m_ColorTimes[i], source.m_ColorTimes[i]);
            EXPECT_EQ(read.m_AlphaTimes[i], source.m_AlphaTimes[i]);
        }
        EXPECT_EQ(read.m_NumColorKeys, 3);
        EXPECT_EQ(read.m_NumAlphaKeys, 4);
    }
}

TEST(Gradient, ReadPassRepairsKeyCounts)
{
    struct Case
    {
        uint8_t colorCount, alphaCount;
        uint8_t expectedColorCount, expectedAlphaCount;
        bool colorRepaired, alphaRepaired;
    };
    const Case cases[] = {
        {1, 5, 2, 5, true, false}, {0, 0, 2, 2, true, true}, {3, 1, 3, 2, false, true},
        {2, 2, 2, 2, false, false}, {8, 8, 8, 8, false, false},
        // More keys than the record holds would read past its arrays.
        {9, 255, 8, 8, false, false},
    };
    for (const Case& c : cases)
    {
        Gradient g;
        g.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
        g.m_Keys[1] = ColorRGBA32(50, 60, 70, 80);
        g.m_ColorTimes[0] = 100;
        g.m_ColorTimes[1] = 200;
        g.m_AlphaTimes[0] = 300;
        g.m_AlphaTimes[1] = 400;
        g.m_NumColorKeys = c.colorCount;
        g.m_NumAlphaKeys = c.alphaCount;

        RecordingTransfer transfer;
        transfer.reading = true;
        g.Transfer(transfer);

        SCOPED_TRACE(int(c.colorCount) * 1000 + int(c.alphaCount));
        EXPECT_EQ(g.m_NumColorKeys, c.expectedColorCount);
        EXPECT_EQ(g.m_NumAlphaKeys, c.expectedAlphaCount);
        const ColorRGBA32 key1 = g.m_Keys[1];
        EXPECT_EQ(key1.r, c.colorRepaired ? 10 : 50);
        EXPECT_EQ(key1.g, c.colorRepaired ? 20 : 60);
        EXPECT_EQ(key1.b, c.colorRepaired ? 30 : 70);
        EXPECT_EQ(key1.a, c.alphaRepaired ? 40 : 80);
        EXPECT_EQ(g.m_ColorTimes[0], c.colorRepaired ? 0 : 100);
        EXPECT_EQ(g.m_ColorTimes[1], c.colorRepaired ? 65535 : 200);
        EXPECT_EQ(g.m_AlphaTimes[0], c.alphaRepaired ? 0 : 300);
        EXPECT_EQ(g.m_AlphaTimes[1], c.alphaRepaired ? 65535 : 400);
    }
}

TEST(Gradient, WritePassChangesNothing)
{
    Gradient g;
    g.m_NumColorKeys = 1;
    g.m_NumAlphaKeys = 0;
    RecordingTransfer transfer;
    g.Transfer(transfer);
    EXPECT_EQ(g.m_NumColorKeys, 1);
    EXPECT_EQ(g.m_NumAlphaKeys, 0);
}

TEST(Gradient, OneColorKeyLoadsAsTwoEqualKeys)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(200, 100, 50, 255);
    g.m_Keys[1] = ColorRGBA32(0, 0, 0, 255);
    g.m_ColorTimes[0] = 1234;
    g.m_NumColorKeys = 1;
    RecordingTransfer transfer;
    transfer.reading = true;
    g.Transfer(transfer);

    OptimizedGradient o;
    g.InitializeOptimized(o);
    ASSERT_EQ(Times(o), (std::vector<uint32_t>{0, 65535}));
    EXPECT_EQ(o.colors[0], ColorRGBA32(200, 100, 50, 255).GetUInt32());
    EXPECT_EQ(o.colors[1], ColorRGBA32(200, 100, 50, 255).GetUInt32());
}

TEST(Gradient, MergedKeysAndTheirColors)
{
    struct Case
    {
        const char* name;
        std::vector<ColorRGBA32> keys;
        std::vector<uint16_t> colorTimes;
        std::vector<uint16_t> alphaTimes;
        std::vector<uint32_t> expectedTimes;
        std::vector<ColorRGBA32> expectedColors;
    };
    const std::vector<Case> cases = {
        {"alpha key in the middle: colour between keys, alpha at its key",
         {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 128), ColorRGBA32(0, 0, 0, 255)},
         {0, 65535},
         {0, 32768, 65535},
         {0, 32768, 65535},
         // weight at 32768 over [0, 65535]: ((32768 << 16) / 65535) >> 8 = 128; 255 * 128 >> 8 = 127
         {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(127, 127, 127, 128), ColorRGBA32(255, 255, 255, 255)}},
        {"shared times appear once",
         {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 0), ColorRGBA32(0, 0, 255, 0)},
         {0, 16384, 65535},
         {0, 65535},
         {0, 16384, 65535},
         // alpha weight 64: 255 + (-255 * 64 >> 8) = 191
         {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 191), ColorRGBA32(0, 0, 255, 0)}},
        {"times are sorted and colours clamp outside the colour keys",
         {ColorRGBA32(100, 0, 0, 0), ColorRGBA32(200, 0, 0, 255)},
         {20000, 40000},
         {60000, 10000},
         {10000, 20000, 40000, 60000},
         // Out-of-order alpha keys clamp every time onto their ends, where key 0's alpha holds.
         {ColorRGBA32(100, 0, 0, 0), ColorRGBA32(100, 0, 0, 0), ColorRGBA32(200, 0, 0, 0),
          ColorRGBA32(200, 0, 0, 0)}},
        {"falling colour channels round toward the lower value",
         {ColorRGBA32(255, 10, 200, 255), ColorRGBA32(0, 250, 100, 255)},
         {0, 3},
         {0, 1},
         {0, 1, 3},
         // weight of time 1 in [0, 3]: ((1 << 16) / 3) >> 8 = 85
         {ColorRGBA32(255, 10, 200, 255), ColorRGBA32(170, 89, 166, 255), ColorRGBA32(0, 250, 100, 255)}},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Gradient g;
        for (size_t i = 0; i < c.keys.size(); ++i)
            g.m_Keys[i] = c.keys[i];
        for (size_t i = 0; i < c.colorTimes.size(); ++i)
            g.m_ColorTimes[i] = c.colorTimes[i];
        for (size_t i = 0; i < c.alphaTimes.size(); ++i)
            g.m_AlphaTimes[i] = c.alphaTimes[i];
        g.m_NumColorKeys = uint8_t(c.colorTimes.size());
        g.m_NumAlphaKeys = uint8_t(c.alphaTimes.size());

        OptimizedGradient o;
        g.InitializeOptimized(o);
        ASSERT_EQ(Times(o), c.expectedTimes);
        for (uint32_t i = 0; i < o.count; ++i)
        {
            EXPECT_EQ(o.colors[i], c.expectedColors[i].GetUInt32()) << "merged key " << i;
        }
        for (uint32_t i = 1; i < o.count; ++i)
            EXPECT_EQ(o.inverseSpans[i], 0x1000000u / std::max(1u, o.times[i] - o.times[i - 1]) + 1u) << i;
    }
}

TEST(Gradient, PackedInterpolationMatchesPerChannelReference)
{
    // The two-channels-at-a-time arithmetic must agree with c0 + ((c1 - c0) * w >> 8) per
    // channel, for rising and falling bytes across a spread of weights.
    const uint32_t colors[] = {0x00000000u, 0xFFFFFFFFu, 0x01FF7F80u, 0xFF0080FEu, 0x12345678u, 0x87654321u};
    const uint16_t probeTimes[] = {1, 100, 16383, 32767, 32768, 50000, 65534};
    for (uint32_t c0 : colors)
        for (uint32_t c1 : colors)
            for (uint16_t t : probeTimes)
            {
                SCOPED_TRACE(testing::Message() << std::hex << c0 << " " << c1 << " " << std::dec << t);
                const uint32_t expected = ReferenceLerp(c0, c1, ReferenceWeight(t, 0, 65535));
                Gradient g;
                g.m_Keys[0] = ColorRGBA32(c0);
                g.m_Keys[1] = ColorRGBA32(c1);
                g.m_Keys[2] = ColorRGBA32(c1);
                OptimizedGradient o;

                // Colour keys span the range; an alpha key at t places a merged key there.
                g.m_ColorTimes[0] = 0;
                g.m_ColorTimes[1] = 65535;
                g.m_NumColorKeys = 2;
                g.m_AlphaTimes[0] = 0;
                g.m_AlphaTimes[1] = t;
                g.m_AlphaTimes[2] = 65535;
                g.m_NumAlphaKeys = 3;
                g.InitializeOptimized(o);
                ASSERT_EQ(Times(o), (std::vector<uint32_t>{0, t, 65535}));
                EXPECT_EQ(o.colors[1] & 0x00FFFFFF, expected & 0x00FFFFFF);
                EXPECT_EQ(o.colors[1] >> 24, c1 >> 24);

                // The other way round: alpha is interpolated, colour sits at its key.
                g.m_ColorTimes[1] = t;
                g.m_ColorTimes[2] = 65535;
                g.m_NumColorKeys = 3;
                g.m_AlphaTimes[1] = 65535;
                g.m_NumAlphaKeys = 2;
                g.InitializeOptimized(o);
                ASSERT_EQ(Times(o), (std::vector<uint32_t>{0, t, 65535}));
                EXPECT_EQ(o.colors[1] & 0x00FFFFFF, c1 & 0x00FFFFFF);
                EXPECT_EQ(o.colors[1] >> 24, expected >> 24);
            }
}

TEST(Gradient, FewerThanTwoKeysWithoutLoadingUseWhiteAndColourAlpha)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    g.m_Keys[1] = ColorRGBA32(50, 60, 70, 80);
    g.m_NumColorKeys = 1;
    g.m_NumAlphaKeys = 2;
    OptimizedGradient o;
    g.InitializeOptimized(o);
    ASSERT_EQ(Times(o), (std::vector<uint32_t>{0, 65535}));
    EXPECT_EQ(o.colors[0], ColorRGBA32(255, 255, 255, 40).GetUInt32());
    EXPECT_EQ(o.colors[1], ColorRGBA32(255, 255, 255, 80).GetUInt32());

    // No alpha keys: alpha comes from the colour interpolation of the key bytes.
    g.m_NumColorKeys = 2;
    g.m_NumAlphaKeys = 0;
    g.InitializeOptimized(o);
    ASSERT_EQ(Times(o), (std::vector<uint32_t>{0, 65535}));
    EXPECT_EQ(o.colors[0], ColorRGBA32(10, 20, 30, 40).GetUInt32());
    EXPECT_EQ(o.colors[1], ColorRGBA32(50, 60, 70, 80).GetUInt32());
}

TEST(Gradient, SixteenDistinctTimesAreAllKept)
{
    Gradient g;
    g.m_NumColorKeys = 8;
    g.m_NumAlphaKeys = 8;
    for (int i = 0; i < 8; ++i)
    {
        g.m_ColorTimes[i] = uint16_t(i * 8000);
        g.m_AlphaTimes[i] = uint16_t(i * 8000 + 4000);
        g.m_Keys[i] = ColorRGBA32(uint8_t(i * 30), 0, 0, uint8_t(255 - i * 30));
    }
    OptimizedGradient o;
    g.InitializeOptimized(o);
    ASSERT_EQ(o.count, 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(o.times[i], uint32_t(i * 4000)) << i;
    // Colour key 1 sits at merged key 2, alpha key 1 at merged key 3.
    EXPECT_EQ(ColorRGBA32(o.colors[2]).r, 30);
    EXPECT_EQ(ColorRGBA32(o.colors[3]).a, 225);
}
