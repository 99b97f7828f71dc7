#include "Classes/PlayerOutputs.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// File times come from a coarse clock that may stand behind the wall clock.
const long long kFileTimeSlackNs = 1000000000ll;

long long ModifiedNs(const struct stat& status)
{
    return (long long)status.st_mtim.tv_sec * 1000000000ll + status.st_mtim.tv_nsec;
}

// The folder a file goes into: "." for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

bool IsWritableFolder(const std::string& folder, std::string& reason)
{
    struct stat status;
    if (stat(folder.c_str(), &status) != 0)
    {
        reason = "the folder " + folder + " does not exist";
        return false;
    }
    if (!S_ISDIR(status.st_mode))
    {
        reason = folder + " is not a folder";
        return false;
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0)
    {
        reason = "the folder " + folder + " is not writable (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}
} // namespace

void PlayerOutputs::AddFile(const char* what, const std::string& path)
{
    Output output;
    output.what = what;
    output.path = path;
    m_Outputs.push_back(output);
}

void PlayerOutputs::AddFolder(const char* what, const std::string& path)
{
    Output output;
    output.what = what;
    output.path = path;
    output.folder = true;
    m_Outputs.push_back(output);
}

bool PlayerOutputs::CheckWritable()
{
    m_Start = (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count() -
              kFileTimeSlackNs;
    bool writable = true;
    for (Output& output : m_Outputs)
    {
        std::string reason;
        if (output.folder)
        {
            std::error_code error;
            if (!std::filesystem::is_directory(output.path) &&
                !std::filesystem::create_directories(output.path, error))
                reason = "the folder cannot be made (" + error.message() + ")";
            else
                IsWritableFolder(output.path, reason);
        }
        else
        {
            struct stat status;
            output.existed = stat(output.path.c_str(), &status) == 0;
            output.modified = output.existed ? ModifiedNs(status) : 0;
            output.inode = output.existed ? (unsigned long long)status.st_ino : 0;
            if (output.existed && S_ISDIR(status.st_mode))
                reason = "it is a folder";
            else
                IsWritableFolder(FolderOf(output.path), reason);
        }
        if (!reason.empty())
        {
            LogPrintf("OrvexPlayer: cannot write %s %s: %s\n", output.what.c_str(), output.path.c_str(),
                      reason.c_str());
            writable = false;
        }
    }
    return writable;
}

bool PlayerOutputs::CheckWritten(const std::vector<std::string>& folderFiles) const
{
    bool written = true;
    for (const Output& output : m_Outputs)
    {
        if (output.folder)
            continue;
        struct stat status;
        const bool there = stat(output.path.c_str(), &status) == 0;
        // Truncated or replaced by this run, or made by it.
        const bool fresh = there && (!output.existed || ModifiedNs(status) != output.modified ||
                                     (unsigned long long)status.st_ino != output.inode);
        if (!fresh)
        {
            LogPrintf("OrvexPlayer: %s %s was not written\n", output.what.c_str(), output.path.c_str());
            written = false;
        }
    }
    // The first missing picture names the fault; a count tells how far it went.
    size_t missing = 0;
    for (const std::string& path : folderFiles)
    {
        struct stat status;
        if (stat(path.c_str(), &status) == 0 && ModifiedNs(status) >= m_Start)
            continue;
        if (missing++ == 0)
            LogPrintf("OrvexPlayer: the picture %s was not written\n", path.c_str());
    }
    if (missing > 1)
        LogPrintf("OrvexPlayer: %zu of the run's %zu pictures were not written\n", missing, folderFiles.size());
    return written && missing == 0;
}
