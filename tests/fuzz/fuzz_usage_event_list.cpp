// Arbitrary bytes as a stored block's events file, read through a chunk buffer whose length
// the first byte picks. Invariants: reading never crashes; the events do not depend on the
// chunk length; no event text holds a line feed; the flagged count is the number of events
// with flag bit 0; a list that read back writes lines that read back to as many events.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "Runtime/Player/WebService/DataBlockEvent.h"
#include "Runtime/Player/WebService/EventList.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
bool ReadWith(const uint8_t* data, size_t size, uint32_t chunk, EventList& list)
{
    FILE* file = size == 0 ? nullptr : fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return false;
    std::vector<char> buffer(chunk);
    const bool read = list.ReadFromFile(file, buffer.data(), chunk);
    std::fclose(file);
    return read;
}

bool SameEvents(const EventList& a, const EventList& b)
{
    if (a.size() != b.size() || a.GetFlaggedCount() != b.GetFlaggedCount())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i]->text != b[i]->text || a[i]->flags != b[i]->flags)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint32_t chunk = 1u + data[0] % 64u;
    ++data;
    --size;

    EventList chunked;
    const bool read = ReadWith(data, size, chunk, chunked);
    EventList whole;
    const bool readWhole = ReadWith(data, size, static_cast<uint32_t>(size + 1), whole);
    FuzzCheck(read == readWhole, "the chunk length decides whether the file reads");
    FuzzCheck(SameEvents(chunked, whole), "the chunk length changes the events");

    int32_t flagged = 0;
    for (size_t i = 0; i < chunked.size(); ++i)
    {
        FuzzCheck(chunked[i]->text.find('\n') == std::string::npos, "an event text holds a line feed");
        flagged += (chunked[i]->flags & DataBlockEvent::kFlagged) != 0 ? 1 : 0;
    }
    FuzzCheck(flagged == chunked.GetFlaggedCount(), "the flagged count is off");

    char* written = nullptr;
    size_t writtenSize = 0;
    FILE* out = open_memstream(&written, &writtenSize);
    FuzzCheck(out != nullptr, "no memory stream");
    const bool wrote = chunked.WriteLines(out);
    std::fclose(out);
    FuzzCheck(wrote == !chunked.empty(), "a list writes exactly when it has events");
    if (wrote)
    {
        EventList again;
        ReadWith(reinterpret_cast<const uint8_t*>(written), writtenSize, chunk, again);
        size_t nonEmpty = 0;
        for (size_t i = 0; i < chunked.size(); ++i)
            nonEmpty += chunked[i]->text.empty() && chunked[i]->flags == 0 ? 0 : 1;
        // An event without text or flags is an empty line, which makes no event.
        FuzzCheck(again.size() == nonEmpty, "written lines read back to another number of events");
    }
    std::free(written);
    return 0;
}
