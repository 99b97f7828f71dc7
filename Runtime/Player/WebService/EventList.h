#pragma once
// The events of one data block, in order, with the number of flagged ones; and their line
// form in a block's events file: "(flags)text" or, for flags 0, the text alone.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/STLAllocator.h"

struct DataBlockEvent;

class EventList
{
public:
    EventList() = default;
    ~EventList();
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    // Takes over the caller's reference.
    void Append(DataBlockEvent* event);
    void RemoveFirst(size_t count);
    void Clear();

    size_t size() const { return m_Events.size(); }
    bool empty() const { return m_Events.empty(); }
    DataBlockEvent* operator[](size_t index) const { return m_Events[index]; }
    int32_t GetFlaggedCount() const { return m_FlaggedCount; }

    // "[" the non-empty texts of the first count events joined by "," "]"; answers how
    // many texts were written and counts the flagged ones among them.
    size_t ToJsonArray(size_t count, std::string& text, int32_t& flagged) const;
    // False when the list is empty or the file cannot be written.
    bool WriteLines(FILE* file) const;
    // Reads the file through the buffer, chunk by chunk; text after the last line feed is
    // dropped. False without a buffer, for an empty file or when a read fails.
    bool ReadFromFile(FILE* file, char* buffer, uint32_t length);
    void ParseChunk(const char* data, size_t length, std::string& carry);
    // False for an empty line.
    bool ParseLine(const std::string& line);

private:
    std::vector<DataBlockEvent*, STLAllocator<DataBlockEvent*, kMemCloudService>> m_Events;
    int32_t m_FlaggedCount = 0;
};
