#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

Bytes ToBytes(const dynamic_array<uint8_t>& array)
{
    return Bytes(array.begin(), array.end());
}

struct Inner
{
    static const char* GetTypeString() { return "Inner"; }
    int16_t a = 0;
    bool flag = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(flag, "flag");
        transfer.Align();
    }
    bool operator==(const Inner& o) const { return a == o.a && flag == o.flag; }
};

struct Outer
{
    static const char* GetTypeString() { return "Outer"; }
    uint8_t b = 0;
    std::string name;
    dynamic_array<int32_t> numbers;
    std::vector<Inner> inners;
    std::vector<std::string> names;
    Vector3f position{0, 0, 0};
    double d = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(b, "b");
        transfer.Align();
        transfer.Transfer(name, "name");
        transfer.Transfer(numbers, "numbers");
        transfer.Transfer(inners, "inners");
        transfer.Transfer(names, "names");
        transfer.Transfer(position, "position");
        transfer.Transfer(d, "d");
    }
};

template <class T>
Bytes Write(T& value)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    writer.Transfer(value, "Base");
    return ToBytes(out);
}

template <class Pass, class T>
bool Read(const Bytes& bytes, T& value)
{
    Pass reader(bytes.data(), bytes.size(), 0, kMemSerialization);
    reader.Transfer(value, "Base");
    return !reader.HasFailed() && reader.GetPosition() == bytes.size();
}

// Each basic type: written, read back natively, and read swapped from reversed bytes.
struct BasicCase
{
    const char* name;
    std::function<void(Bytes&, size_t&)> writeValue;
    std::function<bool(const Bytes&)> readNative;
    std::function<bool(const Bytes&)> readSwapped;
};

template <class T>
BasicCase MakeBasicCase(const char* name, T value)
{
    BasicCase c;
    c.name = name;
    c.writeValue = [value](Bytes& bytes, size_t& width) {
        T copy = value;
        bytes = Write(copy);
        width = sizeof(T);
    };
    c.readNative = [value](const Bytes& bytes) {
        T read{};
        return Read<StreamReadTransfer>(bytes, read) && std::memcmp(&read, &value, sizeof(T)) == 0;
    };
    c.readSwapped = [value](const Bytes& bytes) {
        Bytes reversed(bytes.rbegin(), bytes.rend());
        T read{};
        return Read<SwappedStreamReadTransfer>(reversed, read) && std::memcmp(&read, &value, sizeof(T)) == 0;
    };
    return c;
}
struct Small
{
    static const char* GetTypeString() { return "Small"; }
    uint8_t b = 0xAA;
    std::string text = "hello";
    std::string empty;
    uint8_t c = 0xBB;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(b, "b");
        transfer.Align();
        transfer.Transfer(text, "text");
        transfer.Transfer(empty, "empty");
        transfer.Transfer(c, "c");
    }
};

struct Record
{
    static const char* GetTypeString() { return "Record"; }
    uint16_t half = 0;
    uint8_t byte = 0;
    int32_t number = 0;
    std::string text;
    dynamic_array<uint32_t> words;
    std::vector<Vector2f> points;
    int64_t wide = 0;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(half, "half");
        transfer.Transfer(byte, "byte");
        transfer.Align();
        transfer.Transfer(number, "number");
        transfer.Transfer(text, "text");
        transfer.Transfer(words, "words");
        transfer.Transfer(points, "points");
        transfer.Transfer(wide, "wide");
    }
};
} // namespace

TEST(StreamTransfer, EveryBasicTypeRoundTripsNativeAndSwapped)
{
    const std::vector<BasicCase> cases = {
        MakeBasicCase<bool>("bool", true),
        MakeBasicCase<int8_t>("SInt8", -5),
        MakeBasicCase<uint8_t>("UInt8", 0xFE),
        MakeBasicCase<char>("char", 'q'),
        MakeBasicCase<int16_t>("SInt16", -12345),
        MakeBasicCase<uint16_t>("UInt16", 0xBEEF),
        MakeBasicCase<int32_t>("int", -123456789),
        MakeBasicCase<uint32_t>("unsigned int", 0xDEADBEEFu),
        MakeBasicCase<int64_t>("SInt64", -1234567890123456789ll),
        MakeBasicCase<uint64_t>("UInt64", 0x0102030405060708ull),
        MakeBasicCase<float>("float", -3.25f),
        MakeBasicCase<double>("double", 1.0 / 3.0),
    };
    for (const BasicCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes bytes;
        size_t width = 0;
        c.writeValue(bytes, width);
        EXPECT_EQ(bytes.size(), width);
        EXPECT_TRUE(c.readNative(bytes));
        EXPECT_TRUE(c.readSwapped(bytes));
    }
}

TEST(StreamTransfer, ValueBytesAreNativeOrder)
{
    uint32_t value = 0x01020304u;
    EXPECT_EQ(Write(value), (Bytes{4, 3, 2, 1}));
    uint64_t wide = 0x0102030405060708ull;
    EXPECT_EQ(Write(wide), (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(StreamTransfer, StoredBoolByteOtherThanZeroReadsTrue)
{
    bool value = false;
    EXPECT_TRUE(Read<StreamReadTransfer>(Bytes{7}, value));
    EXPECT_TRUE(value);
}

TEST(StreamTransfer, StringsArraysAndNestedRecordsRoundTrip)
{
    Outer source;
    source.b = 9;
    source.name = "hello";
    for (int i = 0; i < 300; ++i)
        source.numbers.push_back(i * 7 - 1000);
    source.inners = {Inner{-2, true}, Inner{300, false}};
    source.names = {"", "a", "abcd", "abcde"};
    source.position = Vector3f(1.5f, -2.0f, 3.0f);
    source.d = -0.125;

    const Bytes bytes = Write(source);
    Outer read;
    read.name = "old";
    ASSERT_TRUE(Read<StreamReadTransfer>(bytes, read));
    EXPECT_EQ(read.b, 9);
    EXPECT_EQ(read.name, "hello");
    ASSERT_EQ(read.numbers.size(), 300u);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(read.numbers[i], i * 7 - 1000);
    EXPECT_EQ(read.inners, source.inners);
    EXPECT_EQ(read.names, source.names);
    EXPECT_EQ(read.position.x, 1.5f);
    EXPECT_EQ(read.position.y, -2.0f);
    EXPECT_EQ(read.position.z, 3.0f);
    EXPECT_EQ(read.d, -0.125);
}

TEST(StreamTransfer, PaddingAfterAlignedFieldsIsZeroAndCountedFromStart)
{
    // b, 3 zeros; "hello" count and bytes, 3 zeros; an empty string takes four zero bytes.
    Small small;
    const Bytes expected = {0xAA, 0, 0, 0, 5, 0, 0, 0, 'h', 'e', 'l', 'l', 'o', 0, 0, 0, 0, 0, 0, 0, 0xBB};
    EXPECT_EQ(Write(small), expected);

    // The writer aligns relative to where the pass began in the array.
    dynamic_array<uint8_t> out;
    out.push_back(0x11);
    StreamWriteTransfer writer(out, 0);
    uint8_t one = 1;
    writer.Transfer(one, "one");
    writer.Align();
    EXPECT_EQ(ToBytes(out), (Bytes{0x11, 1, 0, 0, 0}));
}

TEST(StreamTransfer, SwappedReadOfBigEndianData)
{
    const Bytes bigEndian = {
        0x12, 0x34, 0x56, 0, // half, byte, padding
        0xFF, 0xFF, 0xFF, 0xFE, // -2
        0, 0, 0, 2, 'o', 'k', 0, 0, // "ok", padding
        0, 0, 0, 2, 0xDE, 0xAD, 0xBE, 0xEF, 0, 0, 0, 1, // two words
        0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0, // one point (1, -2)
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
    };
    Record record;
    ASSERT_TRUE(Read<SwappedStreamReadTransfer>(bigEndian, record));
    EXPECT_EQ(record.half, 0x1234);
    EXPECT_EQ(record.byte, 0x56);
    EXPECT_EQ(record.number, -2);
    EXPECT_EQ(record.text, "ok");
    ASSERT_EQ(record.words.size(), 2u);
    EXPECT_EQ(record.words[0], 0xDEADBEEFu);
    EXPECT_EQ(record.words[1], 1u);
    ASSERT_EQ(record.points.size(), 1u);
    EXPECT_EQ(record.points[0].x, 1.0f);
    EXPECT_EQ(record.points[0].y, -2.0f);
    EXPECT_EQ(record.wide, 0x0102030405060708ll);
}

TEST(StreamTransfer, GradientIsSixtyEightBytesAndRoundTrips)
{
    Gradient source;
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
    {
        source.m_Keys[i] = ColorRGBA32(uint8_t(i), uint8_t(10 + i), uint8_t(20 + i), uint8_t(30 + i));
        source.m_ColorTimes[i] = uint16_t(i * 9000);
        source.m_AlphaTimes[i] = uint16_t(i * 8000);
    }
    source.m_NumColorKeys = 8;
    source.m_NumAlphaKeys = 8;
    const Bytes bytes = Write(source);
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(bytes[4], 1); // key1.r in the lowest byte of the word
    EXPECT_EQ(bytes[7], 31);
    EXPECT_EQ(bytes[64], 8);
    EXPECT_EQ(bytes[66], 0);

    Gradient read;
    ASSERT_TRUE(Read<StreamReadTransfer>(bytes, read));
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
    {
        EXPECT_EQ(read.m_Keys[i], source.m_Keys[i]);
        EXPECT_EQ(read.m_ColorTimes[i], source.m_ColorTimes[i]);
        EXPECT_EQ(read.m_AlphaTimes[i], source.m_AlphaTimes[i]);
    }
    EXPECT_EQ(read.m_NumColorKeys, 8);

    // Big-endian: every key word and every time reversed.
    Bytes swapped = bytes;
    for (size_t i = 0; i < 32; i += 4)
        std::reverse(swapped.begin() + i, swapped.begin() + i + 4);
    for (size_t i = 32; i < 64; i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    Gradient readSwapped;
    ASSERT_TRUE(Read<SwappedStreamReadTransfer>(swapped, readSwapped));
    for (int i = 0; i < kGradientMaxNumKeys; ++i)
    {
        EXPECT_EQ(readSwapped.m_Keys[i], source.m_Keys[i]);
        EXPECT_EQ(readSwapped.m_ColorTimes[i], source.m_ColorTimes[i]);
    }
}

TEST(StreamTransfer, TypelessBlocks)
{
    const uint8_t blob[5] = {1, 2, 3, 4, 5};
    dynamic_array<uint8_t> out;
    {
        StreamWriteTransfer writer(out, 0);
        unsigned size = 5;
        writer.TransferTypeless(&size, "data");
        writer.TransferTypelessData(size, const_cast<uint8_t*>(blob));
        unsigned none = 0;
        writer.TransferTypeless(&none, "empty");
        writer.TransferTypelessData(none, nullptr);
    }
    EXPECT_EQ(ToBytes(out), (Bytes{5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0}));

    const Bytes bytes = ToBytes(out);
    for (bool skip : {false, true})
    {
        SCOPED_TRACE(skip ? "skipped" : "read");
        StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemSerialization);
        unsigned size = 0;
        reader.TransferTypeless(&size, "data");
        ASSERT_EQ(size, 5u);
        uint8_t into[5] = {};
        reader.TransferTypelessData(size, skip ? nullptr : into);
        EXPECT_EQ(reader.GetPosition(), 12u);
        if (!skip)
        {
            EXPECT_EQ(std::memcmp(into, blob, 5), 0);
        }
        unsigned empty = 99;
        reader.TransferTypeless(&empty, "empty");
        EXPECT_EQ(empty, 0u);
        // Size 0 reads nothing and does not align.
        reader.TransferTypelessData(0, nullptr);
        EXPECT_EQ(reader.GetPosition(), 16u);
        EXPECT_FALSE(reader.HasFailed());
    }
}

// A count the remaining bytes cannot hold is refused before the container grows.
TEST(StreamTransfer, OversizedCountsAreRefusedWithAMessage)
{
    struct CountCase
    {
        const char* name;
        Bytes bytes;
        std::function<size_t(const Bytes&, bool&)> read; // answers the container's size
        const char* message;
    };
    auto readString = [](const Bytes& b, bool& failed) {
        std::string s = "stale";
        StreamReadTransfer reader(b.data(), b.size(), 0, kMemSerialization);
        reader.Transfer(s, "s");
        failed = reader.HasFailed();
        return s.size();
    };
    auto readInts = [](const Bytes& b, bool& failed) {
        dynamic_array<int32_t> a;
        a.push_back(1);
        StreamReadTransfer reader(b.data(), b.size(), 0, kMemSerialization);
        reader.Transfer(a, "a");
        failed = reader.HasFailed();
        return a.capacity() == 0 ? a.size() : a.size() + 1000;
    };
    auto readStrings = [](const Bytes& b, bool& failed) {
        std::vector<std::string> a;
        SwappedStreamReadTransfer reader(b.data(), b.size(), 0, kMemSerialization);
        reader.Transfer(a, "a");
        failed = reader.HasFailed();
        return a.size();
    };
    auto readTypeless = [](const Bytes& b, bool& failed) {
        unsigned size = 7;
        StreamReadTransfer reader(b.data(), b.size(), 0, kMemSerialization);
        reader.TransferTypeless(&size, "t");
        failed = reader.HasFailed();
        return size_t(size);
    };
    const std::vector<CountCase> cases = {
        {"string longer than data", {6, 0, 0, 0, 'a', 'b', 'c', 'd'}, readString,
         "Serialized array count 6 does not fit the 4 bytes left to read; the data is corrupted."},
        {"negative string count", {0xFF, 0xFF, 0xFF, 0xFF}, readString,
         "Serialized array count -1 does not fit the 0 bytes left to read; the data is corrupted."},
        {"huge int array", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}, readInts,
         "Serialized array count 2147483647 does not fit the 4 bytes left to read; the data is corrupted."},
        {"int array one element short", {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, readInts,
         "Serialized array count 3 does not fit the 8 bytes left to read; the data is corrupted."},
        {"swapped string array", {0x10, 0, 0, 0, 0, 0, 0, 0}, readStrings,
         "Serialized array count 268435456 does not fit the 4 bytes left to read; the data is corrupted."},
        {"byte block", {9, 0, 0, 0, 1, 2}, readTypeless,
         "Serialized byte block count 9 does not fit the 2 bytes left to read; the data is corrupted."},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool failed = false;
        size_t size = 99;
        const std::string log = CaptureLog([&] { size = c.read(c.bytes, failed); });
        EXPECT_TRUE(failed);
        EXPECT_EQ(size, 0u);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
    }

    // Exactly enough bytes is accepted.
    bool failed = true;
    EXPECT_EQ(readInts(Bytes{2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}, failed), 1002u);
    EXPECT_FALSE(failed);
}

TEST(StreamTransfer, ReadPastTheEndFailsOnceAndDeliversZeros)
{
    const Bytes bytes = {1, 0, 0, 0, 2, 0};
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemSerialization);
    int32_t first = 0, second = 77, third = 77;
    const std::string log = CaptureLog([&] {
        reader.Transfer(first, "first");
        reader.Transfer(second, "second");
        reader.Transfer(third, "third");
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 0);
    EXPECT_TRUE(reader.HasFailed());
    const std::string message =
        "The file 'MemoryStream' is corrupted! Remove it and launch orvex again!\n[Position out of bounds!]";
    const size_t at = log.find(message);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(message, at + 1), std::string::npos) << "reported once";
}
