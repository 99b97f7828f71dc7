#include "Platform/Posix/DurableFile.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::atomic<unsigned> s_TemporaryCounter{0};
std::atomic<bool> s_FolderExchangeEnabled{true};

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool FlushDescriptorOf(const std::string& path, int flags)
{
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool flushed = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return flushed;
}
// A writer killed before its rename leaves its temporary file behind; the next write of the
// same target removes those whose process is gone, so crashes do not pile them up. Files of
// live writers (this process, or another run writing the same target) are left alone.
void RemoveAbandonedTemporaries(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp-";
    DIR* directory = ::opendir(ParentFolder(path).c_str());
    if (directory == nullptr)
        return;
    const pid_t self = ::getpid();
    while (dirent* entry = ::readdir(directory))
    {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0)
            continue;
        const char* digits = entry->d_name + prefix.size();
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '-' || pid <= 0 || pid == self)
            continue;
        const char* counter = end + 1;
        static_cast<void>(std::strtoul(counter, &end, 10));
        if (end == counter || *end != '\0')
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

void RemoveTree(const std::string& path)
{
    ::nftw(path.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}
} // namespace

DurableFileWriter::~DurableFileWriter()
{
    Abandon();
}

bool DurableFileWriter::Begin(const std::string& path, mode_t mode)
{
    Abandon();
    m_Error = 0;
    m_Path = path;
    // A rename would put a plain file in place of a device or a pipe.
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
    {
        m_Error = EINVAL;
        return false;
    }
    RemoveAbandonedTemporaries(path);
    // Unique per process and call; a name left by a killed run is skipped.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string candidate = path + ".tmp-" + std::to_string(::getpid()) + "-" +
                                std::to_string(s_TemporaryCounter.fetch_add(1));
        const int descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0)
        {
            if (errno == EEXIST)
                continue;
            m_Error = errno;
            return false;
        }
        m_File = ::fdopen(descriptor, "wb");
        if (m_File == nullptr)
        {
            m_Error = errno;
            ::close(descriptor);
            ::unlink(candidate.c_str());
            return false;
        }
        m_TemporaryPath = candidate;
        return true;
    }
    m_Error = EEXIST;
    return false;
}

bool DurableFileWriter::Commit()
{
    if (m_File == nullptr)
    {
        if (m_Error == 0)
            m_Error = EBADF;
        return false;
    }
    bool written = std::fflush(m_File) == 0 && std::ferror(m_File) == 0;
    if (!written)
        m_Error = errno != 0 ? errno : EIO;
    else if (::fsync(::fileno(m_File)) != 0)
    {
        written = false;
        m_Error = errno;
    }
    const int closeError = std::fclose(m_File) == 0 ? 0 : errno;
    m_File = nullptr;
    if (written && closeError != 0)
    {
        written = false;
        m_Error = closeError;
    }
    if (written && ::rename(m_TemporaryPath.c_str(), m_Path.c_str()) != 0)
    {
        written = false;
        m_Error = errno;
    }
    if (!written)
    {
        ::unlink(m_TemporaryPath.c_str());
        m_TemporaryPath.clear();
        return false;
    }
    m_TemporaryPath.clear();
    FlushParentFolder(m_Path);
    return true;
}

void DurableFileWriter::Abandon()
{
    if (m_File != nullptr)
    {
        std::fclose(m_File);
        m_File = nullptr;
    }
    if (!m_TemporaryPath.empty())
    {
        ::unlink(m_TemporaryPath.c_str());
        m_TemporaryPath.clear();
    }
}

bool WriteFileDurably(const std::string& path, const void* data, size_t length, mode_t mode, int* error)
{
    DurableFileWriter writer;
    bool written = writer.Begin(path, mode);
    if (written && length != 0 && std::fwrite(data, 1, length, writer.GetFile()) != length)
        written = false;
    written = written && writer.Commit();
    if (!written && error != nullptr)
        *error = writer.GetError() != 0 ? writer.GetError() : EIO;
    return written;
}

void FlushParentFolder(const std::string& path)
{
    // Best effort: the rename is visible already; this only hastens it to disk.
    FlushDescriptorOf(ParentFolder(path), O_RDONLY | O_DIRECTORY);
}

bool FlushFolderTree(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return false;
    bool flushed = true;
    while (dirent* entry = ::readdir(directory))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string child = folder + "/" + entry->d_name;
        struct stat status;
        if (::lstat(child.c_str(), &status) != 0)
            flushed = false;
        else if (S_ISDIR(status.st_mode))
            flushed = FlushFolderTree(child) && flushed;
        else if (S_ISREG(status.st_mode))
            flushed = FlushDescriptorOf(child, O_RDONLY) && flushed;
    }
    ::closedir(directory);
    return FlushDescriptorOf(folder, O_RDONLY | O_DIRECTORY) && flushed;
}

bool ReplaceFolderDurably(const std::string& from, const std::string& to, bool* displaced)
{
    if (displaced != nullptr)
        *displaced = false;
    if (!FlushFolderTree(from))
        return false;
    // An earlier replacement cut short puts its old copy back first.
    RecoverFolderReplacement(to);
    if (s_FolderExchangeEnabled.load())
    {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0)
        {
            FlushParentFolder(to);
            FlushParentFolder(from);
            if (displaced != nullptr)
                *displaced = true;
            return true;
        }
        if (errno == ENOENT)
        {
            if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
                return false;
            FlushParentFolder(to);
            return true;
        }
        if (errno != EINVAL && errno != ENOSYS)
            return false;
    }

    // Without the exchange "to" is missing between the two renames; the old copy then waits
    // under a name derived from "to", where RecoverFolderReplacement finds it.
    const std::string aside = FolderSetAsideName(to);
    const bool hadOld = ::rename(to.c_str(), aside.c_str()) == 0;
    if (!hadOld && errno != ENOENT)
        return false;
    if (hadOld)
        FlushParentFolder(to);
    if (::rename(from.c_str(), to.c_str()) != 0)
    {
        const int error = errno;
        if (hadOld)
            ::rename(aside.c_str(), to.c_str());
        errno = error;
        return false;
    }
    FlushParentFolder(to);
    if (!hadOld)
        return true;
    // The old copy goes where the caller expects it; failing that it is deleted here.
    if (::rename(aside.c_str(), from.c_str()) == 0)
    {
        FlushParentFolder(from);
        if (displaced != nullptr)
            *displaced = true;
    }
    else
        RemoveTree(aside);
    FlushParentFolder(to);
    return true;
}

std::string FolderSetAsideName(const std::string& to)
{
    return to + ".displaced";
}

bool RecoverFolderReplacement(const std::string& to)
{
    const std::string aside = FolderSetAsideName(to);
    struct stat status;
    const bool present = ::lstat(to.c_str(), &status) == 0;
    if (::lstat(aside.c_str(), &status) != 0)
        return present;
    if (present)
    {
        // The new copy had arrived: the old one is no longer wanted.
        RemoveTree(aside);
        return true;
    }
    if (::rename(aside.c_str(), to.c_str()) != 0)
        return false;
    FlushParentFolder(to);
    return true;
}

void SetFolderExchangeEnabled(bool enabled)
{
    s_FolderExchangeEnabled.store(enabled);
}

bool MoveAsideAsDamaged(const std::string& path, std::string* aside)
{
    for (int number = 0; number < 10000; ++number)
    {
        const std::string candidate = path + ".damaged" + (number == 0 ? std::string() : "." + std::to_string(number));
        int moved = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS))
        {
            // No such rename here: a second link never replaces an existing name either.
            moved = ::link(path.c_str(), candidate.c_str());
            if (moved == 0)
                ::unlink(path.c_str());
        }
        if (moved == 0)
        {
            FlushParentFolder(path);
            if (aside != nullptr)
                *aside = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}
