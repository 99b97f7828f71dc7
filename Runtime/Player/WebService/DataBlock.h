#pragma once
// A block of usage events and its stored form: a folder "<identifier>.<8 hex digits>" in the
// blocks' folder holding "e" (one line per event) and "s" (the header text).
#include <cstdint>
#include <string>
#include "Runtime/Player/WebService/EventList.h"

class DataProducer;

struct DataBlock
{
    std::string folder;
    std::string name;
    DataProducer* owner = nullptr;
    std::string header;
    EventList events;
    uint8_t inDispatch = 0;
    uint8_t dirty = 0;
    uint8_t held = 0;
    uint8_t inUse = 0;
    uint8_t flushRequested = 0;
    uint64_t blockIdentifier = 0;
    uint16_t slot = 0;
    uint32_t creationTime = 0;
    uint16_t counter = 0;

    // Names the block on its first write; the blocks' folder must exist. Dirty stays set
    // when it fails; a block without events writes nothing. Each file is replaced whole and
    // the events file last: a run that ends midway leaves the stored block as it was, or
    // the new one.
    static bool Write(DataBlock& block);
    static bool Load(DataBlock& block, const std::string& name, char* buffer, uint32_t length);
    static void Reset(DataBlock& block);
    static void RemoveFirstEvents(DataBlock& block, size_t count);
    // Answers how many event texts went into the body.
    static size_t BuildPostBody(const DataBlock& block, size_t count, const std::string& headerName,
                                const std::string& eventsName, std::string& body, int32_t& flagged);

    static bool WriteEventsFile(const DataBlock& block, const std::string& path);
    static bool WriteHeaderFile(const DataBlock& block, const std::string& path);
    static bool ReadEventsFile(DataBlock& block, const std::string& path, char* buffer, uint32_t length);
    static bool ReadHeaderFile(DataBlock& block, const std::string& path);

    // The process-wide counter that tells apart blocks named in the same second.
    static uint16_t GetNextBlockCounter();
    static void SetNextBlockCounter(uint16_t value);
    // Seconds since 1970; tests replace the clock (null restores the system time).
    typedef uint32_t (*SystemTimeFunction)();
    static void SetSystemTimeFunction(SystemTimeFunction function);
};
