#pragma once
// The header of a web-stream container ("OrvexWeb" LZMA or "OrvexRaw"), the records of its
// directory and the field readers of both. Integers are unsigned 32-bit big-endian; texts end
// with one NUL.
#include <cstdint>
#include <string>
#include <utility>
#include "Runtime/Core/Containers/dynamic_array.h"

struct WebStreamHeader
{
    uint32_t streamVersion = 0;
    std::string versionText;
    std::string revisionText;
    uint32_t reservedValue = 0;
    uint32_t headerSize = 0;
    uint32_t completeFileSize = 0;
    uint32_t levelsBeforeStreaming = 0;
    // Per level: a stored value, then the end of the level's bytes in the uncompressed data.
    dynamic_array<std::pair<uint32_t, uint32_t>> levelEnds{kMemFile};
    bool parsed = false;
    bool isCompressed = false;
};

struct WebStreamFileEntry
{
    std::string name;
    std::string finalPath; // set once the file has been written in full
    uint32_t endOffset = 0;
    uint32_t startOffset = 0;
};

enum WebStreamParseResult
{
    kWebStreamParseComplete = 0,
    kWebStreamParseNeedMoreData = 1,
    kWebStreamParseInvalid = 2,
};

// Parses [begin, end), always from byte 0 of the container. On kWebStreamParseNeedMoreData
// nothing of the header may be used.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);

// Each fails, leaving the cursor unchanged, unless the whole field lies before end.
bool ReadBigEndianUInt32(const uint8_t*& cursor, const uint8_t* end, uint32_t& result);
bool ReadNullTerminatedString(const uint8_t*& cursor, const uint8_t* end, std::string& result);

// Serialized files have no extension or "assets" or "sharedAssets"; everything else is a
// resource file.
bool IsSerializedFileName(const std::string& name);

// The stored form of a directory name as a relative path below the stream's folder: "\" and
// "/" separate; a drive or file-system prefix (up to a ":"), runs of separators, "." and ".."
// components and a leading "/" go. False when nothing usable is left, when the name would
// still leave the folder, or when it names a file the stream keeps for itself ("__lock",
// "__info").
bool NormalizeWebStreamEntryName(const std::string& stored, std::string& result);
