#include "Runtime/Serialize/FileSystem/LocalFileSystemiPhone.h"
#include <cstdlib>
#include <sys/stat.h>
#include "Platform/Posix/AppFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace
{
std::string OrEmpty(const char* text) { return text != nullptr ? text : ""; }
}

std::string LocalFileSystemiPhone::BundlePath() const { return OrEmpty(GetBundlePath()); }

std::string LocalFileSystemiPhone::ApplicationPath() const { return BundlePath(); }

std::string LocalFileSystemiPhone::ManagedPath() const { return PathAppendComponent(DataPath(), "Managed"); }

std::string LocalFileSystemiPhone::DataPath() const { return PathAppendComponent(ApplicationPath(), "Data"); }

std::string LocalFileSystemiPhone::TemporaryCachePath() const { return OrEmpty(GetCachesPath()); }

std::string LocalFileSystemiPhone::UserDataFolder() const { return UserConfigFolder(); }

std::string LocalFileSystemiPhone::UserConfigFolder() const
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0')
        return std::string();
    std::string folder = PathAppendComponent(home, ".config/orvex3d");
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    {
        LogPrintf("Creating user config folder: %s\n", folder.c_str());
        ::mkdir(folder.c_str(), 0700);
    }
    return folder;
}

std::string LocalFileSystemiPhone::LastErrorText() const { return std::string(); }
