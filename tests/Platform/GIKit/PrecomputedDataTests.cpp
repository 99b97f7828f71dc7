#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/PrecomputedData.h"
#include "Tools/GIDataWriter/GIDataWriter.h"
#include "Tools/GIDataWriter/GIMemoryStream.h"

namespace PrecomputedDataTestsFile
{
using namespace Enlighten;

namespace
{
// Counts what the kit allocates through its hook and the largest single request.
struct CountingAllocator
{
    int live = 0;
    size_t largest = 0;

    static void* Allocate(size_t size, size_t alignment, void* context)
    {
        CountingAllocator* self = static_cast<CountingAllocator*>(context);
        self->largest = std::max(self->largest, size);
        void* pointer = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        if (pointer)
            ++self->live;
        return pointer;
    }
    static void Release(void* pointer, void* context)
    {
        --static_cast<CountingAllocator*>(context)->live;
        std::free(pointer);
    }
};

class GIKitContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Geo::GeoAllocator hook = {CountingAllocator::Allocate, CountingAllocator::Release, &m_Counts};
        m_Previous = Geo::SetGeoAllocator(&hook);
    }
    void TearDown() override
    {
        EXPECT_EQ(m_Counts.live, 0) << "every allocation is released";
        Geo::SetGeoAllocator(&m_Previous);
    }

    CountingAllocator m_Counts;
    Geo::GeoAllocator m_Previous = {};
};

std::vector<GIBlockBytes> Blocks(std::initializer_list<const char*> contents)
{
    std::vector<GIBlockBytes> blocks;
    uint16_t kind = 1;
    for (const char* text : contents)
        blocks.push_back({kind++, 7, text});
    return blocks;
}

std::string BlockText(const DataBlock& block)
{
    return block.data ? std::string(static_cast<const char*>(block.data), size_t(block.length)) : std::string();
}

RadSystemCoreHeader SystemHeader()
{
    RadSystemCoreHeader header = {};
    header.systemId = {0x1122334455667788ull, 0x99ull};
    header.environmentResolution = kEnvironmentResolution;
    header.outputWidth = 8;
    header.outputHeight = 4;
    header.albedoWidth = 8;
    header.albedoHeight = 8;
    return header;
}
} // namespace

TEST_F(GIKitContainerTest, SystemCoreKeepsHeaderAndLoadsOnlyTheSelectedBlocks)
{
    const RadSystemCoreHeader header = SystemHeader();
    GIMemoryStream stream(MakeRadSystemCoreFile(header, Blocks({"core", "opt0", "opt1"})));
    RadSystemCore* core = ReadRadSystemCore(stream, 0);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(std::memcmp(&core->header, &header, sizeof(header)), 0);
    EXPECT_EQ(BlockText(core->blocks[0]), "core");
    EXPECT_EQ(core->blocks[0].kind, 1);
    EXPECT_EQ(core->blocks[0].flags, 7);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(core->blocks[0].data) % 16, 0u);
    EXPECT_EQ(core->blocks[1].data, nullptr);
    EXPECT_EQ(core->blocks[2].data, nullptr);
    int32_t width = 0, height = 0;
    EXPECT_TRUE(GetTextureAlbedoSize(core, width, height));
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 8);
    ReleaseRadSystemCore(core);
}

TEST_F(GIKitContainerTest, ProbeSetCoreWithEverySelectionBitTakesItsBlocksInFileOrderOfBits03124)
{
    RadProbeSetCoreHeader header = {};
    header.probeCount = 3;
    GIMemoryStream stream(MakeRadProbeSetCoreFile(header, Blocks({"bit0", "bit3", "bit1", "bit2", "bit4"})));
    RadProbeSetCore* core = ReadRadProbeSetCore(stream, 255);
    ASSERT_NE(core, nullptr);
    for (int bit = 0; bit < 5; ++bit)
        EXPECT_EQ(BlockText(core->blocks[bit]), "bit" + std::to_string(bit));
    EXPECT_EQ(core->header.probeCount, 3);
    ReleaseRadProbeSetCore(core);
}

TEST_F(GIKitContainerTest, InputWorkspaceSelectionFourLoadsBlockZeroAndTheThirdOptionalBlock)
{
    InputWorkspaceHeader header = {};
    header.instanceCount = 2;
    GIMemoryStream stream(MakeInputWorkspaceFile(header, Blocks({"zero", "a", "bb", "third", "dddd", "eeeee"})));
    InputWorkspace* workspace = ReadInputWorkspace(stream, 4);
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(BlockText(workspace->blocks[0]), "zero");
    EXPECT_EQ(BlockText(workspace->blocks[3]), "third");
    for (int index : {1, 2, 4, 5})
        EXPECT_EQ(workspace->blocks[index].data, nullptr) << index;
    EXPECT_EQ(workspace->header.instanceCount, 2);
    ReleaseInputWorkspace(workspace);
}

TEST_F(GIKitContainerTest, ZeroLengthBlockGetsNoStorageButIsConsumed)
{
    TextureAlbedoWorkspaceMaterialDataHeader header = {};
    GIMemoryStream stream(MakeMaterialDataFile(header, Blocks({"", "second"})));
    TextureAlbedoWorkspaceMaterialData* data = ReadTextureAlbedoWorkspaceMaterialData(stream, 1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->blocks[0].data, nullptr);
    EXPECT_EQ(data->blocks[0].length, 0);
    EXPECT_EQ(BlockText(data->blocks[1]), "second");
    ReleaseTextureAlbedoWorkspaceMaterialData(data);
}

TEST_F(GIKitContainerTest, BadContainersFailAndReleaseWhatTheyMade)
{
    const TextureAlbedoWorkspaceMaterialDataHeader header = {};
    const std::string good = MakeMaterialDataFile(header, Blocks({"first", "second block"}));
    std::string badMagic = good;
    badMagic[0] ^= 1;
    std::string badVersion = good;
    badVersion[4] = 4;
    std::string negative = MakeMaterialDataFile(header, Blocks({"first"}));
    const int32_t minusOne = -1;
    negative += std::string("\1\0\0\0", 4) + std::string(reinterpret_cast<const char*>(&minusOne), 4);
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut inside the second block", good.substr(0, good.size() - 3)},
        {"cut inside the header", good.substr(0, 12)},
        {"wrong magic", badMagic},
        {"wrong version", badVersion},
        {"negative length", negative},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        GIMemoryStream stream(c.bytes);
        EXPECT_EQ(ReadTextureAlbedoWorkspaceMaterialData(stream, 1), nullptr) << c.name;
        EXPECT_EQ(m_Counts.live, 0) << c.name;
    }
}

TEST_F(GIKitContainerTest, LengthPastTheEndOfTheStreamIsRefusedBeforeAllocating)
{
    std::string bytes = MakeRadSystemCoreFile(SystemHeader(), {});
    const int32_t huge = 0x7FFFFFF0;
    bytes += std::string(4, '\0') + std::string(reinterpret_cast<const char*>(&huge), 4) + "tiny";
    GIMemoryStream stream(bytes);
    EXPECT_EQ(ReadRadSystemCore(stream, 0), nullptr);
    EXPECT_LT(m_Counts.largest, size_t(4096)) << "no storage is made for the claimed length";

    GIMemoryStream visibility(MakeVisibilityFile("four").substr(0, 4) + "abc");
    EXPECT_EQ(ReadVisibilityData(visibility), nullptr);
}

TEST_F(GIKitContainerTest, VisibilityIsOneAlignedBlock)
{
    GIMemoryStream stream(MakeVisibilityFile("visible"));
    VisibilityData* data = ReadVisibilityData(stream);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(BlockText(data->block), "visible");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data->block.data) % 16, 0u);
    ReleaseVisibilityData(data);

    GIMemoryStream empty(MakeVisibilityFile(""));
    data = ReadVisibilityData(empty);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->block.data, nullptr);
    ReleaseVisibilityData(data);
}

TEST(GIKitAlbedoSize, NullOrEmptyCoreHasNoSize)
{
    int32_t width = 5, height = 5;
    EXPECT_FALSE(GetTextureAlbedoSize(nullptr, width, height));
    RadSystemCore core = {};
    EXPECT_FALSE(GetTextureAlbedoSize(&core, width, height));
    EXPECT_EQ(width, 5);
}
} // namespace PrecomputedDataTestsFile
