// A web-stream container, or a bare data section, decoded through the file streams as the
// decoding thread does, fed in pieces of a size chosen by the first byte. Invariants: every
// write lies inside its file and inside the stream's one folder, files are written in order
// and closed once, nothing is written after an error, and the processed length never passes
// what the decoder was given room for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include "Runtime/Serialize/WebStream/CompressedFileStreamMemory.h"
#include "Runtime/Serialize/WebStream/UncompressedFileStream.h"
#include "Runtime/Serialize/WebStream/WebStreamEntrySink.h"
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

// Keeps only how far each file was written, so huge claimed sizes cost nothing.
class CheckingSink : public WebStreamEntrySink
{
public:
    bool Exists(const std::string& path) override { return path == folder; }
    bool CreateFolder(const std::string& path) override
    {
        Check(folder.empty(), "one folder per stream");
        Check(path.rfind("mem:/", 0) == 0, "memory folder");
        folder = path;
        return true;
    }
    WriteResult WriteEntry(const std::string& inFolder, const std::string& name, uint32_t size, uint32_t offset,
                           const void*, uint32_t length, bool finished) override
    {
        Check(!failed, "nothing written after an error");
        Check(inFolder == folder, "written into the stream's folder");
        std::string path = inFolder + "/" + name;
        Check(open.empty() || open == path, "one file open at a time");
        Check(static_cast<uint64_t>(offset) + length <= size, "write inside the file");
        // A file opens where the data first reaches it (after the directory, normally at 0).
        uint32_t& written = progress[path];
        if (open.empty())
            written = offset;
        Check(offset == written, "files are written in order");
        written += length;
        open = finished ? std::string() : path;
        if (finished)
            Check(written == size, "a finished file ends with its last byte");
        return kWriteOK;
    }
    void CloseEntry(const std::string&, const std::string&) override { open.clear(); }
    bool AcquireFolderLock(const std::string& path) override { return path == folder; }
    void ReleaseFolderLock(const std::string&) override {}
    bool Delete(const std::string&) override { return true; }

    std::string folder;
    std::string open;
    std::map<std::string, uint32_t> progress;
    bool failed = false;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    const uint8_t* container = data + 1;
    uint32_t length = static_cast<uint32_t>(size - 1);
    static const uint32_t kPieces[] = {1, 7, 13, 100, 1000, 4096, 131072, 0xFFFFFFFFu};
    uint32_t piece = kPieces[options & 7];

    // A container goes to the kind its header names; other bytes are taken as a bare section.
    WebStreamHeader header;
    bool compressed = (options & 8) != 0;
    uint32_t expected = length;
    const uint8_t* section = container;
    if (ParseWebStreamHeader(header, container, container + length) == kWebStreamParseComplete)
    {
        compressed = header.isCompressed;
        section = container + header.headerSize;
        length -= header.headerSize;
        expected = header.completeFileSize - header.headerSize;
    }

    CheckingSink sink;
    std::unique_ptr<FileStream> stream;
    if (compressed)
        stream.reset(new CompressedFileStreamMemory(options & 16 ? 0x1234u : 0u, &sink));
    else
    {
        auto* raw = new UncompressedFileStream(options & 16 ? 0x1234u : 0u, &sink);
        raw->SetExpectedLength(expected);
        stream.reset(raw);
    }
    for (uint32_t at = 0; at < length; at += piece)
    {
        uint32_t part = length - at < piece ? length - at : piece;
        stream->Feed(section + at, part);
        if (!stream->GetErrorText().empty())
            sink.failed = true;
    }
    if (compressed)
        Check(stream->GetProcessedLength() <= stream->GetExpectedLength(), "never decodes past the length");
    if (stream->GetErrorText().empty())
        stream->Finish();
    for (const WebStreamFileEntry& entry : stream->GetEntries())
        if (!entry.finalPath.empty())
            Check(sink.progress[entry.finalPath] == entry.endOffset - entry.startOffset, "final files end at their size");
    return 0;
}
