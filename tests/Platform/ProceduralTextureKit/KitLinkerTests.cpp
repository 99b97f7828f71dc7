#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"

namespace
{
const std::string kAssembly = "procedural-assembly 1\n"
                              "graph Tiles\n"
                              "size 2 1\n"
                              "input 1 tint float4 1 0 0 1\n"
                              "input 2 $randomseed int1 7\n"
                              "output 10 diffuse colour tint\n"
                              "output 11 mask checker 2 #000000 #ffffff\n"
                              "end\n";

std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> g_Reports;
void Record(uint32_t kind, uint32_t oldUID, uint32_t newUID)
{
    g_Reports.emplace_back(kind, oldUID, newUID);
}

ptkChannelDescription Straight(uint32_t uid)
{
    ptkChannelDescription d{};
    for (int i = 0; i < 4; ++i)
        d.channels[i] = {uid, i, 0.0f, 1.0f};
    return d;
}

class KitLinker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_Reports.clear();
        ASSERT_EQ(ptkCreateLinkerContext(&m_Context, kPtkApiVersion, kPtkTarget), ptkOk);
        ASSERT_EQ(ptkRegisterLinkerCallback(m_Context, ptkCallbackUIDCollision, Record), ptkOk);
        ASSERT_EQ(ptkCreateLinkerHandle(&m_Handle, m_Context), ptkOk);
        ASSERT_EQ(ptkCreateGeneratorContext(&m_Generators, nullptr), ptkOk);
    }
    void TearDown() override
    {
        if (m_Generator)
        {
            EXPECT_EQ(ptkReleaseGenerator(m_Generator), ptkOk);
        }
        EXPECT_EQ(ptkReleaseLinkerHandle(m_Handle), ptkOk);
        EXPECT_EQ(ptkReleaseLinkerContext(m_Context), ptkOk);
        EXPECT_EQ(ptkReleaseGeneratorContext(m_Generators), ptkOk);
        g_Reports.clear();
    }
    int Push(const std::string& text)
    {
        return substanceLinkerHandlePushAssemblyMemory(m_Handle, text.data(), text.size());
    }
    void LinkAndInit()
    {
        const void* binary = nullptr;
        size_t length = 0;
        ASSERT_EQ(substanceLinkerHandleLink(m_Handle, &binary, &length), ptkOk) << ptkLinkerLastError(m_Handle);
        m_Binary.assign(static_cast<const uint8_t*>(binary), static_cast<const uint8_t*>(binary) + length);
        ASSERT_EQ(substanceHandleInit(&m_Generator, m_Generators, binary, length, 0), ptkOk);
    }
    std::vector<uint32_t> DescribedInputs() const
    {
        std::vector<uint32_t> ids;
        SubstanceInputDesc desc;
        for (uint32_t i = 0; ptkDescribeGeneratorInput(m_Generator, i, &desc) == ptkOk; ++i)
            ids.push_back(desc.identifier);
        return ids;
    }

    ptkLinkerContext* m_Context = nullptr;
    ptkLinkerHandle* m_Handle = nullptr;
    ptkGeneratorContext* m_Generators = nullptr;
    ptkGeneratorHandle* m_Generator = nullptr;
    std::vector<uint8_t> m_Binary;
};
} // namespace

TEST(KitLinkerContext, TakesOnlyItsApiVersionAndTarget)
{
    ptkLinkerContext* context = reinterpret_cast<ptkLinkerContext*>(1);
    EXPECT_EQ(ptkCreateLinkerContext(&context, 0x10000, kPtkTarget), ptkErrorVersion);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(ptkCreateLinkerContext(&context, kPtkApiVersion, 18), ptkErrorVersion);
    ASSERT_EQ(ptkCreateLinkerContext(&context, 65537, 19), ptkOk);
    EXPECT_EQ(ptkRegisterLinkerCallback(context, 3, Record), ptkErrorInvalidArgument);
    ptkLinkerHandle* handle = nullptr;
    ASSERT_EQ(ptkCreateLinkerHandle(&handle, context), ptkOk);
    // A context with a live handle stays.
    EXPECT_EQ(ptkReleaseLinkerContext(context), ptkErrorState);
    EXPECT_EQ(ptkReleaseLinkerHandle(handle), ptkOk);
    EXPECT_EQ(ptkReleaseLinkerContext(context), ptkOk);
}

TEST_F(KitLinker, PushingTheSameAssemblyTwiceRenumbersAndReportsTheCollisions)
{
    ASSERT_EQ(Push(kAssembly), ptkOk);
    EXPECT_TRUE(g_Reports.empty());
    ASSERT_EQ(Push(kAssembly), ptkOk);
    const std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> expected = {
        {ptkUIDKindOutput, 10, 12}, {ptkUIDKindOutput, 11, 13}, {ptkUIDKindInput, 1, 3}, {ptkUIDKindInput, 2, 4}};
    EXPECT_EQ(g_Reports, expected);
    // Both copies' outputs exist and their inputs are told apart.
    for (uint32_t uid : {10u, 11u, 12u, 13u})
        EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, Substance_Linker_Select_Select, uid), ptkOk) << uid;
    LinkAndInit();
    EXPECT_EQ(DescribedInputs(), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ptkGeneratorOutputCount(m_Generator), 4u);
}

TEST_F(KitLinker, RefusesBadAssembliesAndChangesNothing)
{
    EXPECT_EQ(Push("procedural-assembly 1\ngraph A\n"), ptkErrorAssembly);
    EXPECT_STREQ(ptkLinkerLastError(m_Handle), "line 2: graph A has no end");
    const void* binary = nullptr;
    size_t length = 0;
    EXPECT_EQ(substanceLinkerHandleLink(m_Handle, &binary, &length), ptkErrorState);
    EXPECT_STREQ(ptkLinkerLastError(m_Handle), "nothing pushed");
}

TEST_F(KitLinker, ShuffledOutputsCheckTheirDescription)
{
    ASSERT_EQ(Push(kAssembly), ptkOk);
    uint32_t uid = 0;
    ptkChannelDescription d = Straight(10);
    EXPECT_EQ(ptkCreateShuffledOutput(m_Handle, &uid, ptkFormatRGBA8, 0, 1, &d), ptkErrorVersion);
    EXPECT_EQ(ptkCreateShuffledOutput(m_Handle, &uid, 3, 0, 2, &d), ptkErrorInvalidArgument);
    EXPECT_EQ(ptkCreateShuffledOutput(m_Handle, &uid, ptkFormatRGBA8, -1, 2, &d), ptkErrorInvalidArgument);
    d.channels[2].sourceOutputUID = 99;
    EXPECT_EQ(ptkCreateShuffledOutput(m_Handle, &uid, ptkFormatRGBA8, 0, 2, &d), ptkErrorUnknownUID);
    d = Straight(10);
    d.channels[1].sourceChannel = 4;
    EXPECT_EQ(ptkCreateShuffledOutput(m_Handle, &uid, ptkFormatRGBA8, 0, 2, &d), ptkErrorInvalidArgument);
    EXPECT_EQ(uid, 0u);
    d = Straight(10);
    ASSERT_EQ(ptkCreateShuffledOutput(m_Handle, &uid, ptkFormatCompressed4, 3, 2, &d), ptkOk);
    EXPECT_EQ(uid, 12u); // above every output UID
    uint32_t second = 0;
    ASSERT_EQ(ptkCreateShuffledOutput(m_Handle, &second, ptkFormatRGBA8, 0, 2, &d), ptkOk);
    EXPECT_EQ(second, 13u);
}

TEST_F(KitLinker, SelectionKeepsSelectedOutputsAndTheirShuffledCopies)
{
    ASSERT_EQ(Push(kAssembly), ptkOk);
    uint32_t fromDiffuse = 0, fromMask = 0;
    ptkChannelDescription d = Straight(10);
    ASSERT_EQ(ptkCreateShuffledOutput(m_Handle, &fromDiffuse, ptkFormatRGBA8, 0, 2, &d), ptkOk);
    d = Straight(11);
    ASSERT_EQ(ptkCreateShuffledOutput(m_Handle, &fromMask, ptkFormatRGBA8, 0, 2, &d), ptkOk);
    const void* binary = nullptr;
    size_t length = 0;
    EXPECT_EQ(substanceLinkerHandleLink(m_Handle, &binary, &length), ptkErrorState);
    EXPECT_STREQ(ptkLinkerLastError(m_Handle), "no output selected");
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, ptkSelectUnselectAll, 5), ptkErrorInvalidArgument);
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, 0, 10), ptkErrorInvalidArgument);
    EXPECT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, Substance_Linker_Select_Select, 77), ptkErrorUnknownUID);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, Substance_Linker_Select_Select, 11), ptkOk);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, ptkSelectUnselectAll, 0), ptkOk);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, Substance_Linker_Select_Select, 10), ptkOk);
    LinkAndInit();
    ASSERT_EQ(ptkGeneratorOutputCount(m_Generator), 1u);
    EXPECT_EQ(ptkGeneratorOutputUID(m_Generator, 0), fromDiffuse);
    EXPECT_EQ(ptkGeneratorOutputUID(m_Generator, 1), 0u);
    // Once linked, the handle takes nothing more and answers the same binary.
    EXPECT_EQ(Push(kAssembly), ptkErrorState);
    ASSERT_EQ(substanceLinkerHandleLink(m_Handle, &binary, &length), ptkOk);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(binary), static_cast<const uint8_t*>(binary) + length),
              m_Binary);
}

TEST_F(KitLinker, ConstantInputsLeaveTheDescriptions)
{
    ASSERT_EQ(Push(kAssembly), ptkOk);
    const int32_t seed[4] = {42, 0, 0, 0};
    EXPECT_EQ(ptkSetConstantInput(m_Handle, 9, seed), ptkErrorUnknownUID);
    ASSERT_EQ(ptkSetConstantInput(m_Handle, 2, seed), ptkOk);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, Substance_Linker_Select_Select, 10), ptkOk);
    LinkAndInit();
    EXPECT_EQ(DescribedInputs(), std::vector<uint32_t>{1});
    const float values[4] = {1, 2, 3, 4};
    EXPECT_EQ(ptkSetGeneratorInput(m_Generator, 2, values), ptkErrorUnknownUID);
    SubstanceInputDesc desc;
    ASSERT_EQ(ptkDescribeGeneratorInput(m_Generator, 0, &desc), ptkOk);
    EXPECT_STREQ(desc.name, "tint");
    EXPECT_EQ(desc.valueType, 3);
    EXPECT_EQ(ptkDescribeGeneratorInput(m_Generator, 1, &desc), ptkErrorIndex);
}

TEST_F(KitLinker, GeneratorRefusesEveryCutAndBadReservedValue)
{
    ASSERT_EQ(Push(kAssembly), ptkOk);
    ASSERT_EQ(substanceLinkerHandleSelectOutputs(m_Handle, Substance_Linker_Select_Select, 11), ptkOk);
    LinkAndInit();
    ptkGeneratorHandle* other = nullptr;
    EXPECT_EQ(substanceHandleInit(&other, m_Generators, m_Binary.data(), m_Binary.size(), 1), ptkErrorInvalidArgument);
    for (size_t cut = 0; cut < m_Binary.size(); ++cut)
    {
        EXPECT_EQ(substanceHandleInit(&other, m_Generators, m_Binary.data(), cut, 0), ptkErrorBinary) << cut;
        EXPECT_EQ(other, nullptr);
    }
    std::vector<uint8_t> longer = m_Binary;
    longer.push_back(0);
    EXPECT_EQ(substanceHandleInit(&other, m_Generators, longer.data(), longer.size(), 0), ptkErrorBinary);
}
