#include "Runtime/Player/WebService/DataBlock.h"
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"

namespace
{
const char* const kEventsFileName = "e";
const char* const kHeaderFileName = "s";
const uint64_t kNameHashSeed = 0x12345678;

std::atomic<uint16_t> gBlockCounter{0};

uint32_t SystemTimeNow()
{
    return static_cast<uint32_t>(time(nullptr));
}

std::atomic<DataBlock::SystemTimeFunction> gSystemTime{&SystemTimeNow};
} // namespace

uint16_t DataBlock::GetNextBlockCounter()
{
    return gBlockCounter.load();
}

void DataBlock::SetNextBlockCounter(uint16_t value)
{
    gBlockCounter.store(value);
}

void DataBlock::SetSystemTimeFunction(SystemTimeFunction function)
{
    gSystemTime.store(function != nullptr ? function : &SystemTimeNow);
}

bool DataBlock::Write(DataBlock& block)
{
    if (block.name.empty())
    {
        if (block.blockIdentifier == 0)
        {
            block.creationTime = gSystemTime.load()();
            block.counter = gBlockCounter.fetch_add(1);
            block.blockIdentifier = static_cast<uint64_t>(block.creationTime) * 100000u + block.counter;
        }
        uint64_t hash1 = kNameHashSeed;
        uint64_t hash2 = kNameHashSeed;
        SpookyHash128(block.header.data(), block.header.size(), &hash1, &hash2);
        char name[64];
        snprintf(name, sizeof(name), "%llu.%08x", static_cast<unsigned long long>(block.blockIdentifier),
                 static_cast<uint32_t>(hash1));
        block.name = name;
    }
    const std::string path = PathAppendComponent(block.folder, block.name);
    if (!EnsureDirectoryExists(path))
        return false;
    // The events file commits the block: a block folder without it does not load and is
    // deleted unread, so the header goes first and a kill between the two files loses nothing
    // that was stored. The header of a named block does not change (the name hashes it).
    if (block.events.empty() || !WriteHeaderFile(block, path) || !WriteEventsFile(block, path))
        return false;
    block.dirty = 0;
    return true;
}

bool DataBlock::WriteEventsFile(const DataBlock& block, const std::string& path)
{
    if (block.events.empty())
        return false;
    return ReplaceWholeFile(
        PathAppendComponent(path, kEventsFileName),
        [](FILE* file, const void* events) { return static_cast<const EventList*>(events)->WriteLines(file); },
        &block.events);
}

bool DataBlock::WriteHeaderFile(const DataBlock& block, const std::string& path)
{
    return WriteWholeFile(PathAppendComponent(path, kHeaderFileName), block.header.data(), block.header.size());
}

bool DataBlock::Load(DataBlock& block, const std::string& name, char* buffer, uint32_t length)
{
    block.name = name;
    const std::string path = PathAppendComponent(block.folder, name);
    if (!ReadEventsFile(block, path, buffer, length) || !ReadHeaderFile(block, path))
        return false;
    block.dirty = 0;
    return true;
}

bool DataBlock::ReadEventsFile(DataBlock& block, const std::string& path, char* buffer, uint32_t length)
{
    FILE* file = fopen(PathAppendComponent(path, kEventsFileName).c_str(), "rb");
    if (file == nullptr)
        return false;
    const bool read = block.events.ReadFromFile(file, buffer, length);
    fclose(file);
    return read;
}

bool DataBlock::ReadHeaderFile(DataBlock& block, const std::string& path)
{
    const std::string filePath = PathAppendComponent(path, kHeaderFileName);
    if (IsDirectoryCreated(filePath))
        return false;
    FILE* file = fopen(filePath.c_str(), "rb");
    if (file == nullptr)
        return false;
    bool read = false;
    if (fseek(file, 0, SEEK_END) == 0)
    {
        const long size = ftell(file);
        if (size > 0 && fseek(file, 0, SEEK_SET) == 0)
        {
            std::string header(static_cast<size_t>(size), '\0');
            if (fread(header.data(), 1, header.size(), file) == header.size())
            {
                block.header.swap(header);
                read = true;
            }
        }
    }
    fclose(file);
    return read;
}

void DataBlock::Reset(DataBlock& block)
{
    block.name.clear();
    block.header.clear();
    block.events.Clear();
    block.inDispatch = 0;
    block.dirty = 0;
    block.held = 0;
    block.inUse = 0;
    block.flushRequested = 0;
    block.blockIdentifier = 0;
    block.creationTime = 0;
    block.counter = 0;
}

void DataBlock::RemoveFirstEvents(DataBlock& block, size_t count)
{
    if (block.events.empty())
        return;
    block.events.RemoveFirst(count);
    block.dirty = 1;
}

size_t DataBlock::BuildPostBody(const DataBlock& block, size_t count, const std::string& headerName,
                                const std::string& eventsName, std::string& body, int32_t& flagged)
{
    flagged = 0;
    if (count == 0)
        return 0;
    std::string array;
    const size_t written = block.events.ToJsonArray(count, array, flagged);
    std::string result = "{";
    if (!block.header.empty())
    {
        result += "\"" + headerName + "\":" + block.header;
        result += ",";
    }
    result += "\"" + eventsName + "\":" + array;
    result += "}";
    body.swap(result);
    return written;
}
