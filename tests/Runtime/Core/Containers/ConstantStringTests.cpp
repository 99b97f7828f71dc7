#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "Runtime/Core/Containers/ConstantString.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace
{
// The header before a heap copy's text: count in the low half, label in the high half.
uint32_t HeaderOf(const ConstantString& text)
{
    uint32_t header = 0;
    std::memcpy(&header, text.c_str() - sizeof(header), sizeof(header));
    return header;
}
uint32_t CountOf(const ConstantString& text)
{
    return HeaderOf(text) & 0xFFFFu;
}
uint32_t LabelOf(const ConstantString& text)
{
    return HeaderOf(text) >> 16;
}

const char* Buffer()
{
    return GetCommonStringBuffer();
}
} // namespace

TEST(CommonStringBuffer, StringsSitAtTheirStoredOffsets)
{
    struct Case
    {
        const char* text;
        size_t offset;
    };
    const Case cases[] = {
        {"AABB", 0},
        {"AnimationClip", 5},
        {"Array", 49},
        {"bool", 76},
        {"data", 106},
        {"float", 161},
        {"int", 222},
        {"m_Name", 427},
        {"size", 795},
        {"string", 840},
        {"TypelessData", 894},
        {"UInt8", 928},
        {"vector", 981},
        {"m_ScriptingClassIdentifier", 1015},
        {"", 1042},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.text, Buffer() + c.offset) << c.offset;
        if (c.offset > 0)
        {
            EXPECT_EQ('\0', Buffer()[c.offset - 1]) << c.offset;
        }
    }
    EXPECT_EQ(1043u, kCommonStringBufferSize);
    int strings = 0;
    for (size_t i = 0; i < kCommonStringBufferSize; ++i)
        strings += Buffer()[i] == '\0';
    EXPECT_EQ(100, strings);
    EXPECT_EQ('\0', Buffer()[kCommonStringBufferSize - 1]);
    EXPECT_EQ('\0', Buffer()[kCommonStringBufferSize - 2]);
}

TEST(CommonStringBuffer, NamedEntriesPointIntoTheBuffer)
{
    struct Case
    {
        const char* entry;
        const char* text;
    };
    const Case cases[] = {
        {CommonString::gLiteral_bool, "bool"},
        {CommonString::gLiteral_int, "int"},
        {CommonString::gLiteral_float, "float"},
        {CommonString::gLiteral_string, "string"},
        {CommonString::gLiteral_PPtr_Material, "PPtr<Material>"},
        {CommonString::gLiteral_PPtr_Object, "PPtr<Object>"},
        {CommonString::gLiteral_PPtr_Sprite, "PPtr<Sprite>"},
        {CommonString::gLiteral_unsigned_int, "unsigned int"},
        {CommonString::gLiteral_UInt8, "UInt8"},
        {CommonString::gLiteral_SInt32, "SInt32"},
        {CommonString::gLiteral_Vector4f, "Vector4f"},
        {CommonString::gLiteral_staticvector, "staticvector"},
        {CommonString::gEmpty, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(IsCommonStringPointer(c.entry)) << c.text;
        EXPECT_STREQ(c.text, c.entry);
        EXPECT_EQ(c.entry, FindCommonString(GetCommonStringTable(), c.text)) << c.text;
    }
    EXPECT_EQ(Buffer() + 222, CommonString::gLiteral_int);
    EXPECT_EQ(Buffer() + 1042, CommonString::gEmpty);
}

TEST(CommonStringTable, HashIsTheElfHashOverSignedCharacters)
{
    struct Case
    {
        const char* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0u},
        {"AABB", 284002u},
        {"m_Name", 120866869u},
        {"m_ScriptingClassIdentifier", 58071586u},
        // Bytes above 127 count as negative.
        {"\xc3\xa9t\xc3\xa9", 254017065u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hash, CommonStringHash(c.text)) << c.text;
}

TEST(CommonStringTable, EveryCommonStringSitsInTheBucketOfItsHash)
{
    const CommonStringTable* table = GetCommonStringTable();
    ASSERT_NE(nullptr, table);
    size_t entries = 0;
    for (int bucket = 0; bucket < CommonStringTable::kBucketCount; ++bucket)
    {
        const dynamic_array<CommonStringTable::Entry>& entriesOfBucket = table->buckets[bucket];
        EXPECT_EQ(entriesOfBucket.size(), entriesOfBucket.capacity());
        for (const CommonStringTable::Entry& entry : entriesOfBucket)
        {
            EXPECT_TRUE(IsCommonStringPointer(entry.text));
            EXPECT_EQ(CommonStringHash(entry.text), entry.hash);
            EXPECT_EQ(uint32_t(bucket), entry.hash % CommonStringTable::kBucketCount);
            ++entries;
        }
    }
    EXPECT_EQ(100u, entries);

    for (const char* text = Buffer(); text < Buffer() + kCommonStringBufferSize;
         text += std::strlen(text) + 1)
    {
        const std::string copy = text;
        EXPECT_EQ(text, FindCommonString(table, copy.c_str())) << copy;
    }
}

TEST(CommonStringTable, LookupOfOtherTexts)
{
    const CommonStringTable* table = GetCommonStringTable();
    EXPECT_EQ(nullptr, FindCommonString(table, nullptr));
    EXPECT_EQ(nullptr, FindCommonString(table, "Int"));
    EXPECT_EQ(nullptr, FindCommonString(table, "m_Name1"));
    EXPECT_EQ(nullptr, FindCommonString(table, "in"));
    // The range test comes first: a pointer into the middle of a common string is one.
    EXPECT_EQ(Buffer() + 429, FindCommonString(table, Buffer() + 429));
    EXPECT_EQ(Buffer() + 429, FindCommonString(nullptr, Buffer() + 429));
    EXPECT_EQ(nullptr, FindCommonString(nullptr, "int"));
}

TEST(ConstantString, DefaultAndEmptyValuesAreTheCommonEmptyString)
{
    ConstantString value;
    EXPECT_EQ(Buffer() + 1042, value.c_str());
    EXPECT_TRUE(value == "");
    EXPECT_TRUE(value.empty());
    value.assignText("", kMemString);
    EXPECT_EQ(Buffer() + 1042, value.c_str());
    value.assignText(nullptr, kMemString);
    EXPECT_EQ(Buffer() + 1042, value.c_str());
    EXPECT_TRUE(value == ConstantString());
}

TEST(ConstantString, CommonTextsPointIntoTheBuffer)
{
    struct Case
    {
        const char* text;
        size_t offset;
    };
    const Case cases[] = {
        {"AABB", 0},  {"AnimationClip", 5}, {"bool", 76},    {"float", 161},
        {"int", 222}, {"m_Name", 427},      {"string", 840}, {"m_ScriptingClassIdentifier", 1015}};
    for (const Case& c : cases)
    {
        const std::string text = c.text;
        ConstantString value;
        value.assignText(text.c_str(), kMemString);
        EXPECT_EQ(Buffer() + c.offset, value.c_str()) << c.text;
        ConstantString copy(value);
        EXPECT_EQ(value.c_str(), copy.c_str());
    }
    ConstantString middle;
    middle.assignText(Buffer() + 429, kMemString);
    EXPECT_EQ(Buffer() + 429, middle.c_str());
    EXPECT_TRUE(middle == "Name");
}

TEST(ConstantString, OtherTextsAreCountedHeapCopiesUnderTheirLabel)
{
    const MemoryLabel labels[] = {kMemString, kMemFont, kMemBaseObject, kMemAssetServerCache};
    for (MemoryLabel label : labels)
    {
        ConstantString value;
        value.assignText("m_Name1", label);
        EXPECT_FALSE(IsCommonStringPointer(value.c_str()));
        EXPECT_TRUE(value == "m_Name1");
        EXPECT_FALSE(value.empty());
        EXPECT_EQ(1u, CountOf(value));
        EXPECT_EQ(uint32_t(label), LabelOf(value));
    }
}

TEST(ConstantString, CopiesShareOneCountedBlock)
{
    ConstantString original;
    original.assignText("Footballer", kMemFont);
    const char* text = original.c_str();
    {
        ConstantString first(original);
        ConstantString second;
        second.assign(first);
        ConstantString third;
        third.assignShared(second);
        EXPECT_EQ(text, first.c_str());
        EXPECT_EQ(text, second.c_str());
        EXPECT_EQ(text, third.c_str());
        EXPECT_EQ(4u, CountOf(original));
        EXPECT_EQ(uint32_t(kMemFont), LabelOf(original));
        third.release();
        EXPECT_EQ(nullptr, third.c_str());
        third.release();
        EXPECT_EQ(3u, CountOf(original));
        EXPECT_TRUE(first == second);
    }
    EXPECT_EQ(1u, CountOf(original));
    // Replacing the last reference frees the block (the sanitizer build checks that once).
    original.assignText("int", kMemFont);
    EXPECT_EQ(Buffer() + 222, original.c_str());
}

TEST(ConstantString, AssigningAStringItsOwnText)
{
    ConstantString value;
    value.assignText("Goalkeeper", kMemString);
    value.assignText(value.c_str(), kMemString);
    EXPECT_TRUE(value == "Goalkeeper");
    EXPECT_EQ(1u, CountOf(value));
    value.assignText(value.c_str() + 4, kMemString);
    EXPECT_TRUE(value == "keeper");
    value = value;
    EXPECT_TRUE(value == "keeper");
    EXPECT_EQ(1u, CountOf(value));
    ConstantString copy(value);
    copy = value;
    EXPECT_EQ(2u, CountOf(value));
}

TEST(ConstantString, AFullCountMakesANewCopyInsteadOfWrapping)
{
    ConstantString original;
    original.assignText("Referee", kMemFont);
    std::vector<std::unique_ptr<ConstantString>> copies;
    copies.reserve(65534);
    for (int i = 0; i < 65534; ++i)
        copies.push_back(std::make_unique<ConstantString>(original));
    EXPECT_EQ(65535u, CountOf(original));
    EXPECT_EQ(original.c_str(), copies.back()->c_str());

    ConstantString overflow(original);
    EXPECT_NE(original.c_str(), overflow.c_str());
    EXPECT_TRUE(overflow == "Referee");
    EXPECT_EQ(1u, CountOf(overflow));
    EXPECT_EQ(uint32_t(kMemFont), LabelOf(overflow));
    EXPECT_EQ(65535u, CountOf(original));
    EXPECT_EQ(uint32_t(kMemFont), LabelOf(original));

    ConstantString shared(overflow);
    EXPECT_EQ(overflow.c_str(), shared.c_str());
    EXPECT_EQ(2u, CountOf(overflow));

    copies.clear();
    EXPECT_EQ(1u, CountOf(original));
    EXPECT_TRUE(original == "Referee");
}

TEST(ConstantString, CopiesMadeAndDroppedOnSeveralThreads)
{
    ConstantString original;
    original.assignText("Cup of the season", kMemString);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&original]
            {
                for (int i = 0; i < 20000; ++i)
                {
                    ConstantString copy(original);
                    ConstantString other;
                    other.assign(copy);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(1u, CountOf(original));
}

TEST(ConstantString, Comparisons)
{
    ConstantString heap;
    heap.assignText("Striker", kMemString);
    ConstantString equalHeap;
    equalHeap.assignText("Striker", kMemString);
    ConstantString common;
    common.assignText("float", kMemString);
    EXPECT_NE(heap.c_str(), equalHeap.c_str());
    EXPECT_TRUE(heap == equalHeap);
    EXPECT_TRUE(heap != common);
    EXPECT_TRUE(common == "float");
    EXPECT_TRUE(heap != "striker");
}
