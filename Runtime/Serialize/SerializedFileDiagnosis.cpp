#include "Runtime/Serialize/SerializedFileDiagnosis.h"
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

namespace
{
// Format versions below this are no format this engine ever wrote; above the newest ones
// that exist they are taken for other data.
const uint32_t kOldestVersion = 2;
const uint32_t kHighestPlausibleVersion = 255;

std::string Unreadable(int error)
{
    return std::string("unreadable (") + std::strerror(error) + ")";
}
} // namespace

std::string DescribeUnreadableSerializedFile(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return Unreadable(errno);
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
    {
        const int error = errno;
        ::close(descriptor);
        return Unreadable(error);
    }
    if (!S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return "unreadable (not a regular file)";
    }
    uint8_t header[kSerializedFileHeaderSize];
    const ssize_t count = ::pread(descriptor, header, sizeof(header), 0);
    const int readError = errno;
    ::close(descriptor);
    if (count < 0)
        return Unreadable(readError);
    const uint64_t length = uint64_t(status.st_size);

    std::string text;
    if (size_t(count) < sizeof(header))
    {
        FormatString(text, "cut short (%llu bytes, less than the %u bytes of a serialized file's header)",
                     static_cast<unsigned long long>(length), kSerializedFileHeaderSize);
        return text;
    }
    const auto [metadataSize, fileSize, version, dataOffset] = ReadSerializedFileHeaderWords(header);
    if (version < kOldestVersion || version > kHighestPlausibleVersion)
        return "not a serialized file (its header holds no format version)";
    if (version > kNewestSerializedFileVersion)
    {
        FormatString(text, "not a serialized file this player reads (format version %u, the newest read is %u)",
                     version, kNewestSerializedFileVersion);
        return text;
    }
    const bool headerFits = version >= 9 ? fileSize >= kSerializedFileHeaderSize && dataOffset <= fileSize &&
                                               metadataSize <= fileSize - kSerializedFileHeaderSize && header[16] <= 1
                                         : metadataSize != 0 && metadataSize <= fileSize;
    if (!headerFits)
        return "not a serialized file (its header's sizes do not fit together)";
    if (fileSize > length)
    {
        FormatString(text, "cut short (%llu of the %u bytes its header announces)",
                     static_cast<unsigned long long>(length), fileSize);
        return text;
    }
    return "not a serialized file this player reads (its type and object tables could not be read)";
}
