#include "Classes/UI/ApplicationPackage.h"
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include "Classes/UI/ApplicationInfoFile.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/Host/MainBundle.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
std::string gPackageFolder;

bool IsFile(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
} // namespace

void InstallApplicationPackage(const std::string& dataFolder)
{
    gPackageFolder = dataFolder;
    InfoDictionary& info = GetMainBundleInfo();
    info.Clear();
    const std::string path = dataFolder + "/" + kApplicationInfoFileName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ReadApplicationInfo(text.str(), info, error))
        ErrorString((path + ": " + error + "; the application information is left empty").c_str());
}

void RemoveApplicationPackage()
{
    gPackageFolder.clear();
    GetMainBundleInfo().Clear();
}

std::string PathForPackageResource(const std::string& name, const std::string& type)
{
    if (!gPackageFolder.empty())
    {
        const std::string path = gPackageFolder + "/" + name + (type.empty() ? "" : "." + type);
        if (IsFile(path))
            return path;
    }
    return PathForResource(name, type);
}
