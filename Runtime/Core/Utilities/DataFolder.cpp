#include <sys/stat.h>
#include "Runtime/Core/Utilities/DataPaths.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

namespace
{
bool IsDirectory(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Each missing folder from the top down; existing ones simply fail to be made again.
void CreateDirectoryWithParents(const std::string& path)
{
    std::string sofar = path.front() == '/' ? "/" : "";
    for (const std::string& component : SplitByCharacter(path, '/'))
    {
        sofar = PathAppendComponent(sofar, component);
        mkdir(sofar.c_str(), 0755);
    }
}
}

std::string GetOrCreateDataFolder(const char* platformFolder)
{
    if (platformFolder == nullptr || platformFolder[0] == '\0')
        return std::string();
    std::string folder = PathAppendComponent(platformFolder, "");
    if (!IsDirectory(folder))
    {
        CreateDirectoryWithParents(folder);
        if (!IsDirectory(folder))
            return std::string();
    }
    return folder;
}
