#include "Runtime/Serialize/WebStream/WebStreamHeader.h"
#include <cstring>
#include "Runtime/Core/Utilities/PathNameUtility.h"

bool ReadBigEndianUInt32(const uint8_t*& cursor, const uint8_t* end, uint32_t& result)
{
    if (cursor > end || end - cursor < 4)
        return false;
    result = (uint32_t(cursor[0]) << 24) | (uint32_t(cursor[1]) << 16) | (uint32_t(cursor[2]) << 8) |
             uint32_t(cursor[3]);
    cursor += 4;
    return true;
}

bool ReadNullTerminatedString(const uint8_t*& cursor, const uint8_t* end, std::string& result)
{
    if (cursor >= end)
        return false;
    const void* nul = std::memchr(cursor, 0, static_cast<size_t>(end - cursor));
    if (nul == nullptr)
        return false;
    const uint8_t* stop = static_cast<const uint8_t*>(nul);
    result.assign(reinterpret_cast<const char*>(cursor), static_cast<size_t>(stop - cursor));
    cursor = stop + 1;
    return true;
}

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    const uint8_t* cursor = begin;
    std::string signature;
    if (!ReadNullTerminatedString(cursor, end, signature))
    {
        // A text that already differs from both signatures is not a web stream, complete or not.
        size_t present = static_cast<size_t>(end - begin);
        if (present == 0)
            return kWebStreamParseNeedMoreData;
        bool couldBe = present <= 8 && (std::memcmp(begin, "OrvexWeb", present) == 0 ||
                                        std::memcmp(begin, "OrvexRaw", present) == 0);
        return couldBe ? kWebStreamParseNeedMoreData : kWebStreamParseInvalid;
    }
    if (signature != "OrvexWeb" && signature != "OrvexRaw")
        return kWebStreamParseInvalid;
    header.isCompressed = signature == "OrvexWeb";

    if (!ReadBigEndianUInt32(cursor, end, header.streamVersion) ||
        !ReadNullTerminatedString(cursor, end, header.versionText) ||
        !ReadNullTerminatedString(cursor, end, header.revisionText) ||
        !ReadBigEndianUInt32(cursor, end, header.reservedValue) ||
        !ReadBigEndianUInt32(cursor, end, header.headerSize))
        return kWebStreamParseNeedMoreData;

    // The whole header must be present before anything further is read.
    if (static_cast<uint64_t>(end - begin) < header.headerSize)
        return kWebStreamParseNeedMoreData;

    uint32_t levelCount = 0;
    if (!ReadBigEndianUInt32(cursor, end, header.levelsBeforeStreaming) ||
        !ReadBigEndianUInt32(cursor, end, levelCount))
        return kWebStreamParseNeedMoreData;
    if (header.levelsBeforeStreaming > levelCount)
        return kWebStreamParseInvalid;

    // The count comes from the download: size the table only for pairs that are really there.
    if (static_cast<uint64_t>(levelCount) * 8 > static_cast<uint64_t>(end - cursor))
        return kWebStreamParseNeedMoreData;
    header.levelEnds.resize(levelCount);
    for (uint32_t i = 0; i < levelCount; ++i)
    {
        ReadBigEndianUInt32(cursor, end, header.levelEnds[i].first);
        ReadBigEndianUInt32(cursor, end, header.levelEnds[i].second);
    }

    if (header.streamVersion < 2)
        header.completeFileSize = 0;
    else
    {
        if (!ReadBigEndianUInt32(cursor, end, header.completeFileSize))
            return kWebStreamParseNeedMoreData;
        uint32_t extra = 0;
        if (header.streamVersion >= 3 && !ReadBigEndianUInt32(cursor, end, extra))
            return kWebStreamParseNeedMoreData;
    }
    header.parsed = true;
    return kWebStreamParseComplete;
}

bool IsSerializedFileName(const std::string& name)
{
    std::string extension = PathGetExtension(name);
    return extension.empty() || extension == "assets" || extension == "sharedAssets";
}

bool NormalizeWebStreamEntryName(const std::string& stored, std::string& result)
{
    // Another layer turns "\" into "/" later, so "..\x" must be treated as "../x" here.
    std::string slashed = stored;
    ConvertBackslashesToSlashes(slashed);
    // Relative mode cuts any file-system or drive prefix (everything up to a ":") and every
    // ".." that would climb above the folder; what is left lies below it.
    result = NormalizePath(slashed, true);
    // Nothing left is the folder itself; a trailing "/" names a folder, not a file.
    if (result.empty() || result.back() == '/' || result.front() == '/' || result.find(':') != std::string::npos)
        return false;
    for (const std::string& component : SplitByCharacter(result, '/'))
        if (component == "..")
            return false;
    return result != "__lock" && result != "__info";
}
