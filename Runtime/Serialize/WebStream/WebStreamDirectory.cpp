#include "Runtime/Serialize/WebStream/WebStreamDirectory.h"
#include <set>
#include <string>
#include "Runtime/Serialize/WebStream/FileStream.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"

namespace
{
// A name with its NUL, an offset and a size.
constexpr uint32_t kSmallestDirectoryEntry = 9;

WebStreamDirectoryResult Parse(FileStream& stream, const uint8_t* data, uint32_t length)
{
    stream.GetEntries().clear();
    const uint8_t* cursor = data;
    const uint8_t* end = data + length;
    uint32_t count = 0;
    if (!ReadBigEndianUInt32(cursor, end, count))
        return kWebStreamDirectoryIncomplete;
    // The count comes from the download; a directory larger than any stream collects is bad.
    if (static_cast<uint64_t>(count) * kSmallestDirectoryEntry > kMaxWebStreamDirectorySize)
        return kWebStreamDirectoryInvalid;
    // Two files of one name would be written over each other.
    std::set<std::string> names;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string stored;
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!ReadNullTerminatedString(cursor, end, stored) || !ReadBigEndianUInt32(cursor, end, offset) ||
            !ReadBigEndianUInt32(cursor, end, size))
            return kWebStreamDirectoryIncomplete;
        std::string name;
        if (!NormalizeWebStreamEntryName(stored, name))
            return kWebStreamDirectoryInvalid;
        if (size > UINT32_MAX - offset || !names.insert(name).second)
            return kWebStreamDirectoryInvalid;
        stream.AddFile(name, offset, offset + size);
    }
    return kWebStreamDirectoryComplete;
}
} // namespace

WebStreamDirectoryResult ParseWebStreamDirectory(FileStream& stream, const uint8_t* data, uint32_t length)
{
    Mutex::AutoLock lock(stream.GetEntryLock());
    WebStreamDirectoryResult result = Parse(stream, data, length);
    if (result != kWebStreamDirectoryComplete)
    {
        stream.GetEntries().clear();
        stream.SetErrorText(kWebStreamDirectoryError);
    }
    return result;
}
