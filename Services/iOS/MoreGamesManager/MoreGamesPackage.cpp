#include "Services/iOS/MoreGamesManager/MoreGamesPackage.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include "Platform/Posix/Md5Digest.h"

namespace
{
// The archive read from memory through the library's file functions.
struct MemoryArchive
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

voidpf OpenMemory(voidpf opaque, const void*, int mode)
{
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ)
        return nullptr;
    static_cast<MemoryArchive*>(opaque)->position = 0;
    return opaque;
}

uLong ReadMemory(voidpf, voidpf stream, void* buffer, uLong size)
{
    MemoryArchive& archive = *static_cast<MemoryArchive*>(stream);
    const size_t available = archive.size - archive.position;
    const size_t count = size < available ? static_cast<size_t>(size) : available;
    if (count > 0)
        std::memcpy(buffer, archive.data + archive.position, count);
    archive.position += count;
    return static_cast<uLong>(count);
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T TellMemory(voidpf, voidpf stream)
{
    return static_cast<MemoryArchive*>(stream)->position;
}

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    MemoryArchive& archive = *static_cast<MemoryArchive*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = archive.position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = archive.size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    if (offset > archive.size || base > archive.size - offset)
        return -1;
    archive.position = static_cast<size_t>(base + offset);
    return 0;
}

int CloseMemory(voidpf, voidpf)
{
    return 0;
}

int ErrorMemory(voidpf, voidpf)
{
    return 0;
}

// Every part of a relative path below the folder: no empty, "." or ".." part, no
// backslash (another system's separator) and no NUL inside the stored name.
bool IsSafeEntryName(const std::string& name, bool directory)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    const std::string path = directory ? name.substr(0, name.size() - 1) : name;
    if (path.empty())
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

constexpr int kMadeByUnix = 3;

// Entries made on a system that keeps file modes may be links or devices: only plain files
// and folders are taken.
bool IsPlainEntry(const unz_file_info64& info, bool directory)
{
    if ((info.version >> 8) != kMadeByUnix)
        return true;
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16) & S_IFMT;
    if (mode == 0)
        return true;
    return directory ? mode == S_IFDIR : mode == S_IFREG;
}

// Makes the folders of a relative path below root, each a real folder (never a link).
bool MakeFolders(const std::string& root, const std::string& relative, std::string* error)
{
    std::string path = root;
    size_t start = 0;
    while (start < relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        path += "/" + relative.substr(start, end - start);
        struct stat status;
        if (lstat(path.c_str(), &status) == 0)
        {
            if (!S_ISDIR(status.st_mode))
            {
                *error = "\"" + relative + "\" runs through a file of the package";
                return false;
            }
        }
        else if (mkdir(path.c_str(), 0755) != 0)
        {
            *error = "cannot make the folder \"" + relative.substr(0, end) + "\": " + std::strerror(errno);
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The current entry's bytes into a new file at root/name.
bool WriteEntry(unzFile archive, const std::string& root, const std::string& name, std::string* error)
{
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos && !MakeFolders(root, name.substr(0, slash), error))
        return false;
    if (unzOpenCurrentFile(archive) != UNZ_OK)
    {
        *error = "cannot read the entry \"" + name + "\"";
        return false;
    }
    const std::string path = root + "/" + name;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0)
    {
        *error = errno == EEXIST ? "the entry \"" + name + "\" is in the package twice"
                                 : "cannot write \"" + name + "\": " + std::strerror(errno);
        unzCloseCurrentFile(archive);
        return false;
    }
    std::vector<char> buffer(64 * 1024);
    bool written = true;
    for (;;)
    {
        const int count = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count == 0)
            break;
        if (count < 0)
        {
            *error = "the entry \"" + name + "\" is damaged";
            written = false;
            break;
        }
        size_t done = 0;
        while (done < static_cast<size_t>(count))
        {
            const ssize_t put = write(file, buffer.data() + done, static_cast<size_t>(count) - done);
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
            {
                *error = "cannot write \"" + name + "\": " + std::strerror(errno);
                written = false;
                break;
            }
            done += static_cast<size_t>(put);
        }
        if (!written)
            break;
    }
    if (close(file) != 0 && written)
    {
        *error = "cannot write \"" + name + "\": " + std::strerror(errno);
        written = false;
    }
    // The library checks the entry's CRC here, once all of it was read.
    if (unzCloseCurrentFile(archive) != UNZ_OK && written)
    {
        *error = "the entry \"" + name + "\" fails its checksum";
        written = false;
    }
    return written;
}

MoreGamesUnpackResult UnpackEntries(unzFile archive, const std::string& folder, std::string* error)
{
    bool hasIndex = false;
    int step = unzGoToFirstFile(archive);
    while (step == UNZ_OK)
    {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        {
            *error = "an entry's header is damaged";
            return MoreGamesUnpackResult::kUnpackFailed;
        }
        std::string name(static_cast<size_t>(info.size_filename), '\0');
        if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size() + 1), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
        {
            *error = "an entry's header is damaged";
            return MoreGamesUnpackResult::kUnpackFailed;
        }
        const bool directory = !name.empty() && name.back() == '/';
        if (!IsSafeEntryName(name, directory))
        {
            *error = "the entry \"" + name + "\" leaves the page's folder";
            return MoreGamesUnpackResult::kUnpackFailed;
        }
        if (!IsPlainEntry(info, directory))
        {
            *error = "the entry \"" + name + "\" is a link or special file";
            return MoreGamesUnpackResult::kUnpackFailed;
        }
        if ((info.flag & 1) != 0)
        {
            *error = "the entry \"" + name + "\" is encrypted";
            return MoreGamesUnpackResult::kUnpackFailed;
        }
        if (directory)
        {
            if (!MakeFolders(folder, name.substr(0, name.size() - 1), error))
                return MoreGamesUnpackResult::kUnpackFailed;
        }
        else
        {
            if (!WriteEntry(archive, folder, name, error))
                return MoreGamesUnpackResult::kUnpackFailed;
            hasIndex = hasIndex || name == "index.html";
        }
        step = unzGoToNextFile(archive);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE)
    {
        *error = "the archive's directory is damaged";
        return MoreGamesUnpackResult::kUnpackFailed;
    }
    if (!hasIndex)
    {
        *error = "the package has no \"index.html\" at its top";
        return MoreGamesUnpackResult::kUnpackFailed;
    }
    return MoreGamesUnpackResult::kUnpacked;
}
} // namespace

MoreGamesUnpackResult UnpackMoreGamesPackage(const uint8_t* data, size_t size, const std::string& folder,
                                             std::string* error)
{
    std::string reason;
    MemoryArchive memory;
    memory.data = data;
    memory.size = data != nullptr ? size : 0;
    zlib_filefunc64_def functions;
    functions.zopen64_file = &OpenMemory;
    functions.zread_file = &ReadMemory;
    functions.zwrite_file = &WriteMemory;
    functions.ztell64_file = &TellMemory;
    functions.zseek64_file = &SeekMemory;
    functions.zclose_file = &CloseMemory;
    functions.zerror_file = &ErrorMemory;
    functions.opaque = &memory;
    unzFile archive = unzOpen2_64("package", &functions);
    if (archive == nullptr)
    {
        if (error != nullptr)
            *error = "not a zip archive";
        return MoreGamesUnpackResult::kOpenFailed;
    }
    MoreGamesUnpackResult result = MoreGamesUnpackResult::kUnpackFailed;
    if (mkdir(folder.c_str(), 0755) != 0)
        reason = "cannot make the folder \"" + folder + "\": " + std::strerror(errno);
    else
    {
        result = UnpackEntries(archive, folder, &reason);
        if (result != MoreGamesUnpackResult::kUnpacked)
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    unzClose(archive);
    if (error != nullptr)
        *error = reason;
    return result;
}

std::string MoreGamesPackageMd5(const uint8_t* data, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    uint8_t digest[kMd5DigestLength];
    ComputeMd5Digest(data, size, digest);
    std::string text;
    for (uint8_t byte : digest)
    {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

bool MoreGamesChecksumMatches(const std::string& checksumText, const uint8_t* data, size_t size)
{
    const std::string md5 = MoreGamesPackageMd5(data, size);
    if (checksumText.size() != md5.size())
        return false;
    for (size_t i = 0; i < md5.size(); ++i)
    {
        char c = checksumText[i];
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != md5[i])
            return false;
    }
    return true;
}
