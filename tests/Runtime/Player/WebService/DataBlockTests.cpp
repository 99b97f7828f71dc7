#include <gtest/gtest.h>
#include <cstdio>
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Player/WebService/DataBlock.h"
#include "Runtime/Player/WebService/DataBlockEvent.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"
#include "WebServiceTestSupport.h"
#include "tests/TestSupport/KillDuringWrite.h"

namespace
{
uint32_t gFixedTime = 1700000000u;
uint32_t FixedTime()
{
    return gFixedTime;
}

struct FixedTimeScope
{
    FixedTimeScope() { DataBlock::SetSystemTimeFunction(&FixedTime); }
    ~FixedTimeScope() { DataBlock::SetSystemTimeFunction(nullptr); }
};

void AddEvents(DataBlock& block, const std::vector<std::pair<std::string, uint32_t>>& events)
{
    for (const auto& event : events)
        block.events.Append(DataBlockEvent::Create(event.first, event.second));
    block.dirty = 1;
}

std::string ExpectedName(uint64_t identifier, const std::string& header)
{
    uint64_t h1 = 0x12345678, h2 = 0x12345678;
    SpookyHash128(header.data(), header.size(), &h1, &h2);
    char name[64];
    snprintf(name, sizeof(name), "%llu.%08x", static_cast<unsigned long long>(identifier), static_cast<uint32_t>(h1));
    return name;
}
} // namespace

TEST(EventList, LinesReadBackAsEvents)
{
    struct Case
    {
        std::string line;
        uint32_t flags;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"(3)42", 3, "42"},     {"(x)42", 0, "(x)42"}, {"(5)", 5, ""},        {"42", 0, "42"},
        {"{\"a\":1}", 0, "{\"a\":1}"}, {"(12)(7)x", 12, "(7)x"}, {"(3", 0, "(3"}, {"()1", 0, "()1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EventList list;
        EXPECT_TRUE(list.ParseLine(c.line));
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->flags, c.flags);
        EXPECT_EQ(list[0]->text, c.text);
    }
    EventList list;
    EXPECT_FALSE(list.ParseLine(""));
    EXPECT_TRUE(list.empty());
}

// Every byte of a text is written, a NUL (read from a damaged file) too.
TEST(EventList, WritesOneLinePerEventWithItsWholeText)
{
    EventList list;
    list.Append(DataBlockEvent::Create("42", 3));
    list.Append(DataBlockEvent::Create(std::string("a\0b", 3), 0));
    list.Append(DataBlockEvent::Create(std::string("\0", 1), 7));
    char* bytes = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&bytes, &size);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(list.WriteLines(file));
    fclose(file);
    EXPECT_EQ(std::string("(3)42\na\0b\n(7)\0\n", 15), std::string(bytes, size));
    free(bytes);
    EXPECT_FALSE(EventList().WriteLines(stdout));
}

TEST(EventList, FlaggedCountFollowsAppendAndRemove)
{
    EventList list;
    list.Append(DataBlockEvent::Create("a", 1));
    list.Append(DataBlockEvent::Create("b", 2));
    list.Append(DataBlockEvent::Create("c", 3));
    EXPECT_EQ(list.GetFlaggedCount(), 2);
    list.RemoveFirst(1);
    EXPECT_EQ(list.GetFlaggedCount(), 1);
    list.RemoveFirst(10);
    EXPECT_EQ(list.GetFlaggedCount(), 0);
    EXPECT_TRUE(list.empty());
}

TEST(EventList, ReadsAFileThroughASmallBufferAndDropsTextAfterTheLastLineFeed)
{
    const std::string folder = webtest::MakeScratchFolder("EventListRead");
    const std::string path = folder + "/e";
    webtest::WriteFile(path, "(3)42\n{\"long event\":12345}\n\n(x)42\ntrailing");
    for (uint32_t bufferLength : {1u, 2u, 3u, 7u, 4096u})
    {
        SCOPED_TRACE(bufferLength);
        std::vector<char> buffer(bufferLength);
        FILE* file = fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EventList list;
        EXPECT_TRUE(list.ReadFromFile(file, buffer.data(), bufferLength));
        fclose(file);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0]->text, "42");
        EXPECT_EQ(list[0]->flags, 3u);
        EXPECT_EQ(list[1]->text, "{\"long event\":12345}");
        EXPECT_EQ(list[2]->text, "(x)42");
    }
    FILE* file = fopen(path.c_str(), "rb");
    EventList list;
    EXPECT_FALSE(list.ReadFromFile(file, nullptr, 16));
    fclose(file);
    webtest::WriteFile(path, "");
    file = fopen(path.c_str(), "rb");
    char buffer[16];
    EXPECT_FALSE(list.ReadFromFile(file, buffer, sizeof(buffer)));
    fclose(file);
}

TEST(DataBlock, WriteNamesTheFolderAndStoresEventLinesAndHeader)
{
    FixedTimeScope time;
    DataBlock::SetNextBlockCounter(7);
    DataBlock block;
    block.folder = webtest::MakeScratchFolder("BlockWrite");
    block.header = "{\"session\":1}";
    AddEvents(block, {{"42", 3}, {"{\"e\":2}", 0}, {"", 1}});
    ASSERT_TRUE(DataBlock::Write(block));

    const uint64_t identifier = uint64_t(1700000000u) * 100000u + 7;
    EXPECT_EQ(block.blockIdentifier, identifier);
    EXPECT_EQ(block.counter, 7);
    EXPECT_EQ(block.creationTime, 1700000000u);
    EXPECT_EQ(block.name, ExpectedName(identifier, block.header));
    EXPECT_EQ(block.dirty, 0);
    EXPECT_EQ(DataBlock::GetNextBlockCounter(), 8);
    const std::string path = block.folder + "/" + block.name;
    EXPECT_EQ(webtest::ReadFile(path + "/e"), "(3)42\n{\"e\":2}\n(1)\n");
    EXPECT_EQ(webtest::ReadFile(path + "/s"), "{\"session\":1}");
}

TEST(DataBlock, BlocksNamedInTheSameSecondDifferByTheirCounterWhichWraps)
{
    FixedTimeScope time;
    DataBlock::SetNextBlockCounter(65535);
    const std::string folder = webtest::MakeScratchFolder("BlockCounter");
    DataBlock first, second;
    for (DataBlock* block : {&first, &second})
    {
        block->folder = folder;
        AddEvents(*block, {{"1", 0}});
        ASSERT_TRUE(DataBlock::Write(*block));
    }
    EXPECT_EQ(first.counter, 65535);
    EXPECT_EQ(second.counter, 0);
    EXPECT_EQ(first.blockIdentifier, uint64_t(1700000000u) * 100000u + 65535);
    EXPECT_EQ(second.blockIdentifier, uint64_t(1700000000u) * 100000u);
    EXPECT_NE(first.name, second.name);
    EXPECT_EQ(webtest::ListSubfolders(folder).size(), 2u);
}

TEST(DataBlock, RewritingWithFewerEventsLeavesNoTraceOfTheLongerContent)
{
    DataBlock block;
    block.folder = webtest::MakeScratchFolder("BlockRewrite");
    block.header = "{\"h\":\"a long header text\"}";
    AddEvents(block, {{"{\"n\":1}", 0}, {"{\"n\":2}", 0}, {"{\"n\":3}", 0}});
    ASSERT_TRUE(DataBlock::Write(block));
    DataBlock::RemoveFirstEvents(block, 2);
    EXPECT_EQ(block.dirty, 1);
    block.header = "{}";
    ASSERT_TRUE(DataBlock::Write(block));
    const std::string path = block.folder + "/" + block.name;
    EXPECT_EQ(webtest::ReadFile(path + "/e"), "{\"n\":3}\n");
    EXPECT_EQ(webtest::ReadFile(path + "/s"), "{}");

    DataBlock loaded;
    loaded.folder = block.folder;
    char buffer[5];
    ASSERT_TRUE(DataBlock::Load(loaded, block.name, buffer, sizeof(buffer)));
    ASSERT_EQ(loaded.events.size(), 1u);
    EXPECT_EQ(loaded.events[0]->text, "{\"n\":3}");
    EXPECT_EQ(loaded.header, "{}");
}

TEST(DataBlock, AKilledWriteLeavesTheStoredBlockAsItWasOrTheNewOne)
{
    const std::string header = "{\"h\":\"" + std::string(6000, 'h') + "\"}";
    std::vector<std::pair<std::string, uint32_t>> events;
    for (int i = 0; i < 400; ++i)
        events.push_back({"{\"n\":" + std::to_string(i) + ",\"pad\":\"" + std::string(40, 'p') + "\"}", 0});
    // The first write of a block (before it nothing is stored), and what a stop between two
    // posts leaves: the events not yet accepted written over the stored block.
    struct Case
    {
        const char* label;
        size_t storedBefore;
        size_t removed;
    };
    const Case cases[] = {{"first write", 0, 0}, {"rewrite with fewer events", 400, 150}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        DataBlock block;
        block.folder = webtest::MakeScratchFolder("BlockKilled");
        block.header = header;
        AddEvents(block, events);
        ASSERT_TRUE(DataBlock::Write(block));
        const std::string path = block.folder + "/" + block.name;
        const std::string storedEvents = webtest::ReadFile(path + "/e");
        DataBlock::RemoveFirstEvents(block, c.removed);
        const size_t newCount = block.events.size();

        // What the next run's dispatcher sees: a block that loads, or a folder it deletes.
        const auto check = [&](std::string& what) {
            DataBlock loaded;
            loaded.folder = block.folder;
            char buffer[512];
            const bool loads = webtest::PathExists(path) && DataBlock::Load(loaded, block.name, buffer, sizeof(buffer));
            const size_t count = loads ? loaded.events.size() : 0;
            if (loads && loaded.header != header)
            {
                what = "the stored header is not the block's";
                return DiskContent::kOther;
            }
            if (count == c.storedBefore && (count == 0 || loaded.events[0]->text == events[0].first))
                return DiskContent::kOld;
            if (count == newCount && loaded.events[0]->text == events[c.removed].first)
                return DiskContent::kNew;
            what = "the stored block holds " + std::to_string(count) + " events";
            return DiskContent::kOther;
        };
        const KillDuringWriteReport report = KillAtEverySystemCall(
            [&] { DataBlock::Write(block); }, check,
            [&] {
                DeleteFileOrDirectory(path, true);
                if (c.storedBefore != 0)
                {
                    CreateDirectory(path);
                    webtest::WriteFile(path + "/e", storedEvents);
                    webtest::WriteFile(path + "/s", header);
                }
            });
        ExpectOnlyOldOrNewContent(report);
    }
}

TEST(DataBlock, WriteFailsWithoutEventsOrWithoutItsFolder)
{
    DataBlock empty;
    empty.folder = webtest::MakeScratchFolder("BlockFail");
    empty.dirty = 1;
    EXPECT_FALSE(DataBlock::Write(empty));
    EXPECT_EQ(empty.dirty, 1);
    EXPECT_FALSE(webtest::PathExists(empty.folder + "/" + empty.name + "/e"));

    DataBlock orphan;
    orphan.folder = empty.folder + "/missing/deeper";
    AddEvents(orphan, {{"1", 0}});
    EXPECT_FALSE(DataBlock::Write(orphan));
    EXPECT_EQ(orphan.dirty, 1);

    // A file where the block's folder belongs.
    DataBlock blocked;
    blocked.folder = empty.folder;
    blocked.name = "taken";
    webtest::WriteFile(blocked.folder + "/taken", "x");
    AddEvents(blocked, {{"1", 0}});
    EXPECT_FALSE(DataBlock::Write(blocked));
}

TEST(DataBlock, PostBodies)
{
    struct Case
    {
        std::string header;
        std::vector<std::pair<std::string, uint32_t>> events;
        size_t count;
        std::string body;
        size_t written;
        int32_t flagged;
    };
    const std::vector<Case> cases = {
        {"{\"s\":1}", {{"1", 0}, {"2", 1}, {"3", 1}}, 2, "{\"header\":{\"s\":1},\"events\":[1,2]}", 2, 1},
        {"", {{"1", 0}, {"2", 0}}, 5, "{\"events\":[1,2]}", 2, 0},
        {"{}", {{"", 1}, {"a", 1}, {"", 0}, {"b", 0}}, 4, "{\"header\":{},\"events\":[a,b]}", 2, 1},
        {"{}", {{"", 0}}, 1, "{\"header\":{},\"events\":[]}", 0, 0},
        {"{\"q\":\"x\\\"y\"}", {{"\"t\"", 0}}, 1, "{\"header\":{\"q\":\"x\\\"y\"},\"events\":[\"t\"]}", 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        DataBlock block;
        block.header = c.header;
        AddEvents(block, c.events);
        std::string body;
        int32_t flagged = -1;
        EXPECT_EQ(DataBlock::BuildPostBody(block, c.count, "header", "events", body, flagged), c.written);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(flagged, c.flagged);
    }
    DataBlock block;
    AddEvents(block, {{"1", 1}});
    std::string body = "untouched";
    int32_t flagged = -1;
    EXPECT_EQ(DataBlock::BuildPostBody(block, 0, "h", "e", body, flagged), 0u);
    EXPECT_EQ(body, "untouched");
    EXPECT_EQ(flagged, 0);
}
