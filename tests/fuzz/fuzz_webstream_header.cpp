// Web-stream header and directory parsing on arbitrary bytes. Invariants: a complete header is
// complete for every longer range and parses to the same fields; levels before streaming never
// exceed the levels; the level table never outgrows the bytes; directory entries have usable
// relative names inside the stream's folder and ranges that do not wrap.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Serialize/WebStream/UncompressedFileStream.h"
#include "Runtime/Serialize/WebStream/WebStreamDirectory.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool SameHeader(const WebStreamHeader& a, const WebStreamHeader& b)
{
    if (a.levelEnds.size() != b.levelEnds.size())
        return false;
    for (size_t i = 0; i < a.levelEnds.size(); ++i)
        if (a.levelEnds[i] != b.levelEnds[i])
            return false;
    return a.streamVersion == b.streamVersion && a.versionText == b.versionText &&
           a.revisionText == b.revisionText && a.reservedValue == b.reservedValue && a.headerSize == b.headerSize &&
           a.completeFileSize == b.completeFileSize && a.levelsBeforeStreaming == b.levelsBeforeStreaming &&
           a.isCompressed == b.isCompressed;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WebStreamHeader whole;
    int result = ParseWebStreamHeader(whole, data, data + size);
    Check(result >= 0 && result <= 2, "result is 0, 1 or 2");
    if (result == kWebStreamParseComplete)
    {
        Check(whole.parsed, "complete sets the parsed flag");
        Check(whole.headerSize <= size, "the whole header is present");
        Check(whole.levelsBeforeStreaming <= whole.levelEnds.size(), "levels before streaming within the levels");
        Check(whole.levelEnds.size() * 8 <= size, "level table within the bytes");
        // Every prefix is incomplete or complete with the same fields; never invalid.
        for (size_t cut : {size / 2, size - 1, size_t(whole.headerSize)})
        {
            if (cut > size)
                continue;
            WebStreamHeader part;
            int partial = ParseWebStreamHeader(part, data, data + cut);
            Check(partial != kWebStreamParseInvalid, "a prefix of a header is never invalid");
            if (partial == kWebStreamParseComplete)
                Check(SameHeader(part, whole), "prefix parses to the same header");
        }
    }
    else if (result == kWebStreamParseInvalid)
    {
        std::vector<uint8_t> longer(data, data + size);
        longer.resize(size + 64, 0);
        WebStreamHeader more;
        Check(ParseWebStreamHeader(more, longer.data(), longer.data() + longer.size()) == kWebStreamParseInvalid,
              "more bytes never repair an invalid header");
    }

    // The same bytes as uncompressed data: a directory.
    UncompressedFileStream stream(0, nullptr);
    uint32_t length = static_cast<uint32_t>(size);
    WebStreamDirectoryResult directory = ParseWebStreamDirectory(stream, data, length);
    if (directory != kWebStreamDirectoryComplete)
        Check(stream.GetEntries().empty(), "a failed directory leaves no entries");
    for (const WebStreamFileEntry& entry : stream.GetEntries())
    {
        Check(entry.endOffset >= entry.startOffset, "ranges do not wrap");
        Check(!entry.name.empty() && entry.name.front() != '/' && entry.name.back() != '/', "relative file name");
        Check(entry.name.find(':') == std::string::npos && entry.name.find('\\') == std::string::npos,
              "no file-system prefix, no backslash");
        for (const std::string& component : SplitByCharacter(entry.name, '/'))
            Check(component != ".." && component != ".", "no dot components");
        Check(entry.name != "__lock" && entry.name != "__info", "not a control file");
        std::string again;
        Check(NormalizeWebStreamEntryName(entry.name, again) && again == entry.name, "names are normalised");
    }
    return 0;
}
