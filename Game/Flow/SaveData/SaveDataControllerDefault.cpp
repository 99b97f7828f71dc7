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
#include "Platform/Posix/DurableFile.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace Game
{
namespace
{
std::string Reason(int error) { return std::strerror(error); }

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

void SaveDataControllerDefault::Save(const SaveDataContainer* container, const std::string& path)
{
    if (container == nullptr || path.empty())
        return;
    const std::string text = WriteSaveDataXml(*container);
    // A temporary file of this process beside the target, renamed over it once on disk: an
    // interrupted save leaves the old file whole, and two runs never share the new one.
    int error = 0;
    if (!WriteFileDurably(path, text.data(), text.size(), 0644, &error))
    {
        DebugQRT::LogError(ScriptString("Could not save \"" + path + "\": " + Reason(error)));
        OnFailure();
        return;
    }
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
    // Kept for a look, not overwritten by the fresh state that follows; numbered after the
    // earlier copies, which stay.
    std::string damaged;
    if (MoveAsideAsDamaged(path, &damaged))
        DebugQRT::LogError(ScriptString("Could not read the save file \"" + path + "\" (" + reason +
                                        "); it was moved aside as \"" + damaged + "\""));
    else
        DebugQRT::LogError(ScriptString("Could not read the save file \"" + path + "\" (" + reason +
                                        ") nor move it aside: " + Reason(errno)));
    return std::nullopt;
}
} // namespace Game
