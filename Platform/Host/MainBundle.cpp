#include "Platform/Host/MainBundle.h"
#include <sys/stat.h>

namespace
{
std::string gFolder;
}

void SetMainBundleFolder(const std::string& folder)
{
    gFolder = folder;
}

const std::string& GetMainBundleFolder()
{
    return gFolder;
}

std::string PathForResource(const std::string& name, const std::string& type)
{
    if (gFolder.empty() || name.empty() || name.find('/') != std::string::npos)
        return std::string();
    const std::string path = gFolder + "/" + name + (type.empty() ? "" : "." + type);
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::string();
    return path;
}
