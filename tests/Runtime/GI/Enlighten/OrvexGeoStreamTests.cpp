#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/MemoryFileSystem.h"

namespace
{
// A memory file system that records every read the stream makes of it.
class CountingFileSystem : public MemoryFileSystem
{
public:
    CountingFileSystem() : MemoryFileSystem("gistream:") {}
    bool ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* read) override
    {
        reads.push_back({position, size});
        return MemoryFileSystem::ReadAt(entry, position, size, buffer, read);
    }
    std::vector<std::pair<uint64_t, uint64_t>> reads;
};

class OrvexGeoStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetFileSystem().Mount(&m_Files);
        std::string bytes(10000, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        m_Bytes = bytes;
        FileAccessor writer;
        ASSERT_TRUE(writer.OpenPath("gistream:/data", kFileWrite, 0));
        uint64_t written = 0;
        ASSERT_TRUE(writer.Write(bytes.size(), bytes.data(), &written));
        writer.Close();
        ASSERT_TRUE(m_File.OpenPath("gistream:/data", kFileRead, 0));
        m_Files.reads.clear();
    }
    void TearDown() override
    {
        m_File.Close();
        GetFileSystem().Unmount(&m_Files);
    }

    CountingFileSystem m_Files;
    FileAccessor m_File;
    std::string m_Bytes;
};
} // namespace

TEST_F(OrvexGeoStreamTest, SmallReadsInOnePageMakeOneFileRead)
{
    OrvexGeoStream stream(m_File);
    uint16_t first = 0, second = 0;
    EXPECT_EQ(stream.Read(&first, 2, 1), 1u);
    EXPECT_EQ(stream.Read(&second, 2, 1), 1u);
    ASSERT_EQ(m_Files.reads.size(), 1u);
    EXPECT_EQ(m_Files.reads[0].first, 0u);
    EXPECT_EQ(m_Files.reads[0].second, 4096u);
    EXPECT_EQ(std::memcmp(&second, m_Bytes.data() + 2, 2), 0);
    EXPECT_EQ(stream.Tell(), 4);
}

TEST_F(OrvexGeoStreamTest, ReadAcrossAPageBoundaryGoesStraightToTheFile)
{
    OrvexGeoStream stream(m_File);
    ASSERT_TRUE(stream.Seek(4094));
    uint32_t value = 0;
    EXPECT_EQ(stream.Read(&value, 4, 1), 1u);
    ASSERT_EQ(m_Files.reads.size(), 1u);
    EXPECT_EQ(m_Files.reads[0].first, 4094u);
    EXPECT_EQ(m_Files.reads[0].second, 4u);
    EXPECT_EQ(std::memcmp(&value, m_Bytes.data() + 4094, 4), 0);
    EXPECT_TRUE(stream.IsOk());
}

TEST_F(OrvexGeoStreamTest, ReadPastTheEndFailsForGoodAndKeepsThePosition)
{
    OrvexGeoStream stream(m_File);
    EXPECT_TRUE(stream.Seek(20000));
    uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1, 1), 0u);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_EQ(stream.Tell(), 20000);
    // A read that would now succeed leaves the stream failed.
    ASSERT_TRUE(stream.Seek(0));
    EXPECT_EQ(stream.Read(&byte, 1, 1), 1u);
    EXPECT_FALSE(stream.IsOk());

    OrvexGeoStream shortRead(m_File);
    ASSERT_TRUE(shortRead.Seek(9990));
    std::vector<uint32_t> values(8);
    EXPECT_EQ(shortRead.Read(values.data(), 4, 8), 2u) << "ten bytes hold two whole elements";
    EXPECT_FALSE(shortRead.IsOk());
}

TEST_F(OrvexGeoStreamTest, ElementCountsThatWouldWrapAreRefused)
{
    OrvexGeoStream stream(m_File);
    uint8_t buffer[16];
    EXPECT_EQ(stream.Read(buffer, size_t(1) << 32, (size_t(1) << 32) + 1), 0u);
    EXPECT_FALSE(stream.IsOk());
    EXPECT_TRUE(m_Files.reads.empty());
}
