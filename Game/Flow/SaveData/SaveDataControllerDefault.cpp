#include "Game/Flow/SaveData/SaveDataControllerDefault.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include "Game/Flow/SaveData/SaveDataXml.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace Game
{
namespace
{
std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The whole text to a new file, synced; false with the reason.
bool WriteSynced(const std::string& path, const std::string& text, std::string* reason)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        *reason = Reason(errno);
        return false;
    }
    size_t written = 0;
    while (written < text.size())
    {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            *reason = n < 0 ? Reason(errno) : "nothing written";
            ::close(fd);
            return false;
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0)
    {
        *reason = Reason(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0)
    {
        *reason = Reason(errno);
        return false;
    }
    return true;
}

// The rename itself reaches the disk only with its folder.
void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

bool ReadWhole(const std::string& path, std::string* text, std::string* reason)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        *reason = Reason(errno);
        return false;
    }
    char buffer[16384];
    for (;;)
    {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            *reason = Reason(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        text->append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}
} // namespace

bool (*SaveDataControllerDefault::s_BeforeReplaceHook)(const std::string&) = nullptr;

void SaveDataControllerDefault::Save(const SaveDataContainer* container, const std::string& path)
{
    if (container == nullptr || path.empty())
        return;
    const std::string temporary = path + ".tmp";
    std::string reason;
    bool saved = WriteSynced(temporary, WriteSaveDataXml(*container), &reason);
    if (saved && s_BeforeReplaceHook != nullptr && !s_BeforeReplaceHook(temporary))
        return;
    if (saved && ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        reason = Reason(errno);
        saved = false;
    }
    if (!saved)
    {
        ::unlink(temporary.c_str());
        DebugQRT::LogError(ScriptString("Could not save \"" + path + "\": " + reason));
        OnFailure();
        return;
    }
    SyncFolder(FolderOf(path));
    OnSuccess();
}

std::optional<SaveDataContainer> SaveDataControllerDefault::Load(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    std::string text, reason;
    SaveDataContainer container;
    if (ReadWhole(path, &text, &reason) && ReadSaveDataXml(text.data(), text.size(), &container, &reason))
        return container;
    // Kept for a look, not overwritten by the fresh state that follows.
    const std::string damaged = path + ".damaged";
    if (::rename(path.c_str(), damaged.c_str()) == 0)
        DebugQRT::LogError(ScriptString("Could not read the save file \"" + path + "\" (" + reason +
                                        "); it was moved aside as \"" + damaged + "\""));
    else
        DebugQRT::LogError(ScriptString("Could not read the save file \"" + path + "\" (" + reason +
                                        ") nor move it aside: " + Reason(errno)));
    return std::nullopt;
}
} // namespace Game
