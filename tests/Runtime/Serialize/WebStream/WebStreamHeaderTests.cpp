#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Serialize/WebStream/UncompressedFileStream.h"
#include "Runtime/Serialize/WebStream/WebStreamDirectory.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace
{
int Parse(WebStreamHeader& header, const std::vector<uint8_t>& bytes, size_t count)
{
    return ParseWebStreamHeader(header, bytes.data(), bytes.data() + count);
}

std::vector<uint8_t> Header(uint32_t version, uint32_t levelsBefore, std::vector<uint32_t> levels,
                            uint32_t padding = 0)
{
    std::vector<uint8_t> probe = BuildTestHeader("OrvexWeb", version, 0, levelsBefore, levels, 0, padding);
    return BuildTestHeader("OrvexWeb", version, static_cast<uint32_t>(probe.size()), levelsBefore, levels, 1234,
                           padding);
}
} // namespace

TEST(WebStreamHeader, NeedsEveryHeaderByteBeforeItCompletes)
{
    std::vector<uint8_t> bytes = Header(3, 1, {100, 250}, 7);
    for (size_t count = 0; count < bytes.size(); ++count)
    {
        WebStreamHeader header;
        EXPECT_EQ(kWebStreamParseNeedMoreData, Parse(header, bytes, count)) << count;
        EXPECT_FALSE(header.parsed);
    }
    WebStreamHeader header;
    ASSERT_EQ(kWebStreamParseComplete, Parse(header, bytes, bytes.size()));
    EXPECT_TRUE(header.parsed);
    EXPECT_TRUE(header.isCompressed);
    EXPECT_EQ(3u, header.streamVersion);
    EXPECT_EQ("5.x.x", header.versionText);
    EXPECT_EQ("rev", header.revisionText);
    EXPECT_EQ(bytes.size(), header.headerSize);
    EXPECT_EQ(1234u, header.completeFileSize);
    EXPECT_EQ(1u, header.levelsBeforeStreaming);
    ASSERT_EQ(2u, header.levelEnds.size());
    EXPECT_EQ(100u, header.levelEnds[0].second);
    EXPECT_EQ(250u, header.levelEnds[1].second);
}

TEST(WebStreamHeader, VersionsDecideTheTrailingFields)
{
    struct Case
    {
        uint32_t version;
        size_t trailing; // bytes after the level table
        uint32_t completeFileSize;
    };
    for (const Case& c : std::vector<Case>{{1, 0, 0}, {2, 4, 1234}, {3, 8, 1234}})
    {
        std::vector<uint8_t> bytes = Header(c.version, 0, {10});
        WebStreamHeader header;
        ASSERT_EQ(kWebStreamParseComplete, Parse(header, bytes, bytes.size())) << c.version;
        EXPECT_EQ(c.completeFileSize, header.completeFileSize) << c.version;
        // A header size that leaves out the last trailing field still needs that field.
        if (c.trailing != 0)
        {
            std::vector<uint8_t> full = BuildTestHeader("OrvexWeb", c.version, 0, 0, {10}, 0);
            uint32_t shorter = static_cast<uint32_t>(full.size() - 4);
            std::vector<uint8_t> cut = BuildTestHeader("OrvexWeb", c.version, shorter, 0, {10}, 0);
            WebStreamHeader partial;
            EXPECT_EQ(kWebStreamParseNeedMoreData, Parse(partial, cut, shorter)) << c.version;
            EXPECT_EQ(kWebStreamParseComplete, Parse(partial, cut, cut.size())) << c.version;
        }
    }
}

TEST(WebStreamHeader, RefusesWhatIsNotAWebStream)
{
    struct Case
    {
        std::vector<uint8_t> bytes;
        int expected;
    };
    std::vector<uint8_t> longer = Header(3, 0, {10});
    longer.insert(longer.begin() + 8, 'X'); // "OrvexWebX"
    std::vector<Case> cases = {
        {Header(3, 3, {10, 20}), kWebStreamParseInvalid},        // more levels before streaming than levels
        {longer, kWebStreamParseInvalid},                         // signature goes on before its NUL
        {{'G', 'I', 'F', '8', '9', 'a', 0}, kWebStreamParseInvalid},
        {{'P', 'K', 3, 4}, kWebStreamParseInvalid},               // differs already, before its NUL
        {{'O', 'r', 'v', 'e', 'x'}, kWebStreamParseNeedMoreData}, // may still become a signature
        {{'O', 'r', 'v', 'e', 'x', 'W', 'e', 'b', 'X'}, kWebStreamParseInvalid},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        WebStreamHeader header;
        EXPECT_EQ(cases[i].expected, Parse(header, cases[i].bytes, cases[i].bytes.size())) << i;
    }
    WebStreamHeader nothing;
    EXPECT_EQ(kWebStreamParseNeedMoreData, ParseWebStreamHeader(nothing, nullptr, nullptr));
}

TEST(WebStreamHeader, RawSignatureIsUncompressedAndPaddingIsIgnored)
{
    std::vector<uint8_t> probe = BuildTestHeader("OrvexRaw", 2, 0, 0, {5}, 0, 16);
    std::vector<uint8_t> bytes = BuildTestHeader("OrvexRaw", 2, static_cast<uint32_t>(probe.size()), 0, {5}, 99, 16);
    WebStreamHeader header;
    ASSERT_EQ(kWebStreamParseComplete, Parse(header, bytes, bytes.size()));
    EXPECT_FALSE(header.isCompressed);
    EXPECT_EQ(bytes.size(), header.headerSize);
}

TEST(WebStreamHeader, LevelCountFromTheDownloadIsNotTrustedForAllocation)
{
    // Header size small and present, but a level count of 2^32-1 that the bytes cannot hold.
    std::vector<uint8_t> bytes = BuildTestHeader("OrvexWeb", 1, 0, 0, {}, 0);
    uint32_t size = static_cast<uint32_t>(bytes.size());
    bytes = BuildTestHeader("OrvexWeb", 1, size, 0, {}, 0);
    bytes[bytes.size() - 4] = bytes[bytes.size() - 3] = bytes[bytes.size() - 2] = bytes[bytes.size() - 1] = 0xFF;
    WebStreamHeader header;
    EXPECT_EQ(kWebStreamParseNeedMoreData, Parse(header, bytes, bytes.size()));
    EXPECT_EQ(0u, header.levelEnds.size());
}

TEST(WebStreamFieldReaders, FailWithoutMovingTheCursor)
{
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 'a', 'b', 0, 'c'};
    const uint8_t* cursor = bytes;
    uint32_t value = 0;
    ASSERT_TRUE(ReadBigEndianUInt32(cursor, bytes + 4, value));
    EXPECT_EQ(0x12345678u, value);
    EXPECT_EQ(bytes + 4, cursor);
    std::string text;
    EXPECT_FALSE(ReadBigEndianUInt32(cursor, bytes + 7, value)); // 3 bytes only
    EXPECT_EQ(bytes + 4, cursor);
    EXPECT_FALSE(ReadNullTerminatedString(cursor, bytes + 6, text)); // NUL not before the end
    EXPECT_EQ(bytes + 4, cursor);
    ASSERT_TRUE(ReadNullTerminatedString(cursor, bytes + 7, text));
    EXPECT_EQ("ab", text);
    EXPECT_EQ(bytes + 7, cursor);
    EXPECT_FALSE(ReadBigEndianUInt32(cursor, bytes + 8, value));
    EXPECT_EQ(bytes + 7, cursor);
}

TEST(WebStreamFileNames, SerializedFilesByExtension)
{
    struct Case
    {
        const char* name;
        bool serialized;
    };
    for (const Case& c : std::vector<Case>{{"CAB-1", true},
                                           {"CAB-1.resS", false},
                                           {"level0.sharedAssets", true},
                                           {"data.assets", true},
                                           {"x.ASSETS", false},
                                           {"dir.d/file", true}})
        EXPECT_EQ(c.serialized, IsSerializedFileName(c.name)) << c.name;
}

namespace
{
std::vector<uint8_t> Directory(const std::vector<std::pair<std::string, std::pair<uint32_t, uint32_t>>>& entries)
{
    std::vector<uint8_t> data;
    AppendBigEndian(data, static_cast<uint32_t>(entries.size()));
    for (const auto& entry : entries)
    {
        data.insert(data.end(), entry.first.begin(), entry.first.end());
        data.push_back(0);
        AppendBigEndian(data, entry.second.first);
        AppendBigEndian(data, entry.second.second);
    }
    return data;
}
} // namespace

TEST(WebStreamDirectory, NormalisesNamesAndRecordsRanges)
{
    UncompressedFileStream stream(0, nullptr);
    std::vector<uint8_t> data = Directory({{"a//b/./c", {40, 10}}, {"../x", {50, 0}}, {"/lead", {50, 5}}});
    ASSERT_EQ(kWebStreamDirectoryComplete,
              ParseWebStreamDirectory(stream, data.data(), static_cast<uint32_t>(data.size())));
    ASSERT_EQ(3u, stream.GetEntries().size());
    EXPECT_EQ("a/b/c", stream.GetEntries()[0].name);
    EXPECT_EQ(40u, stream.GetEntries()[0].startOffset);
    EXPECT_EQ(50u, stream.GetEntries()[0].endOffset);
    EXPECT_EQ("x", stream.GetEntries()[1].name);
    EXPECT_EQ("lead", stream.GetEntries()[2].name);
    EXPECT_TRUE(stream.GetEntries()[0].finalPath.empty());
}

TEST(WebStreamDirectory, IncompleteUntilEveryEntryIsThere)
{
    std::vector<uint8_t> data = Directory({{"CAB-1", {30, 10}}, {"CAB-1.resS", {40, 10}}});
    for (size_t count = 0; count < data.size(); ++count)
    {
        UncompressedFileStream stream(0, nullptr);
        EXPECT_EQ(kWebStreamDirectoryIncomplete, ParseWebStreamDirectory(stream, data.data(), static_cast<uint32_t>(count)))
            << count;
        EXPECT_EQ(kWebStreamDirectoryError, stream.GetErrorText());
        EXPECT_TRUE(stream.GetEntries().empty());
    }
    UncompressedFileStream empty(0, nullptr);
    std::vector<uint8_t> none = Directory({});
    EXPECT_EQ(kWebStreamDirectoryComplete, ParseWebStreamDirectory(empty, none.data(), 4));
    EXPECT_TRUE(empty.GetEntries().empty());
}

TEST(WebStreamDirectory, PrefixesAndClimbsAreCutToANameBelowTheFolder)
{
    // Another layer turns "\\" into "/" later; ".." behind a backslash must not climb out then.
    struct Case
    {
        const char* stored;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{"sub/mem:name", "name"},
                                           {"../../x", "x"},
                                           {"a/../../x", "x"},
                                           {"mem:/CAB-other/x", "CAB-other/x"},
                                           {"x/mem:/y", "y"},
                                           {"MEM:/x", "x"},
                                           {"archive:/z", "z"},
                                           {"C:/x", "x"},
                                           {"C:\\dir\\x", "dir/x"},
                                           {"a:b:c", "c"},
                                           {"sub/mem:../../up", "up"},
                                           {"//server/share/dir/f", "dir/f"},
                                           {"//?/UNC/server/share/dir/f", "dir/f"},
                                           {"/../x", "x"},
                                           {"a/./b/../c", "a/c"},
                                           {"..\\..\\etc\\passwd", "etc/passwd"},
                                           {"a\\..\\..\\b", "b"},
                                           {"sub\\CAB-1.resS", "sub/CAB-1.resS"}})
    {
        UncompressedFileStream stream(0, nullptr);
        std::vector<uint8_t> data = Directory({{c.stored, {100, 1}}});
        ASSERT_EQ(kWebStreamDirectoryComplete,
                  ParseWebStreamDirectory(stream, data.data(), static_cast<uint32_t>(data.size())))
            << c.stored;
        ASSERT_EQ(1u, stream.GetEntries().size()) << c.stored;
        EXPECT_EQ(c.name, stream.GetEntries()[0].name) << c.stored;
        EXPECT_EQ("", stream.GetErrorText()) << c.stored;
    }
}

TEST(WebStreamDirectory, NamesThatLeaveNoFileBelowTheFolderAreRefused)
{
    // Each of these is the folder itself, a folder rather than a file, or one of the stream's
    // own control files; the last two meet a name already in the directory once normalised.
    const char* names[] = {"..", ".", "", "dir/", "a/..", "mem:", "x:..", "sub/mem:/", "__lock", "./__info",
                           "x:__lock", "CAB-ok", "sub/mem:CAB-ok"};
    for (const char* name : names)
    {
        UncompressedFileStream stream(0, nullptr);
        std::vector<uint8_t> data = Directory({{"CAB-ok", {100, 1}}, {name, {101, 1}}});
        EXPECT_EQ(kWebStreamDirectoryInvalid,
                  ParseWebStreamDirectory(stream, data.data(), static_cast<uint32_t>(data.size())))
            << name;
        EXPECT_EQ(kWebStreamDirectoryError, stream.GetErrorText());
        EXPECT_TRUE(stream.GetEntries().empty());
    }
}

TEST(WebStreamDirectory, LengthsFromTheDownloadAreBounded)
{
    UncompressedFileStream overflow(0, nullptr);
    std::vector<uint8_t> data = Directory({{"CAB-a", {0xFFFFFF00u, 0x200}}});
    EXPECT_EQ(kWebStreamDirectoryInvalid,
              ParseWebStreamDirectory(overflow, data.data(), static_cast<uint32_t>(data.size())));

    // One name twice (also after normalising) would write one file over the other.
    UncompressedFileStream twice(0, nullptr);
    std::vector<uint8_t> same = Directory({{"CAB-a", {100, 10}}, {"./CAB-a", {110, 10}}});
    EXPECT_EQ(kWebStreamDirectoryInvalid, ParseWebStreamDirectory(twice, same.data(), static_cast<uint32_t>(same.size())));

    UncompressedFileStream huge(0, nullptr);
    std::vector<uint8_t> count;
    AppendBigEndian(count, 0xFFFFFFFFu);
    EXPECT_EQ(kWebStreamDirectoryInvalid, ParseWebStreamDirectory(huge, count.data(), 4));
}
