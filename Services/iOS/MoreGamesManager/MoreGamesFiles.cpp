#include "Services/iOS/MoreGamesManager/MoreGamesFiles.h"
#include <filesystem>
#include <mutex>
#include "Platform/Host/SystemLog.h"
#include "Platform/Posix/AppFolders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"

namespace MoreGamesFiles
{
namespace
{
std::mutex gLock;
std::string gOverride;

bool Exists(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}
} // namespace

std::string DocumentsFolder()
{
    std::lock_guard<std::mutex> guard(gLock);
    if (!gOverride.empty())
        return gOverride;
    const char* documents = GetDocumentsPath();
    return documents != nullptr ? documents : "";
}

std::string PageFolder()
{
    return DocumentsFolder() + "/mg";
}

std::string LocalIndexPath()
{
    return PageFolder() + "/index.html";
}

std::string LocalRenamedPath()
{
    return PageFolder() + "/index?source=" + FrameworkWrapper::GetPackageName() + "&.html";
}

bool HasContent()
{
    if (!Exists(LocalIndexPath()))
        return false;
    const std::string copy = LocalRenamedPath();
    if (!Exists(copy))
    {
        std::error_code failure;
        std::filesystem::copy_file(LocalIndexPath(), copy, failure);
        if (failure)
            SystemLog("ERROR COPYING INDEX.HTML");
    }
    return Exists(copy);
}

void DropStalePageCopy()
{
    const std::string copy = LocalRenamedPath();
    if (!Exists(LocalIndexPath()) || !Exists(copy))
        return;
    std::error_code failure;
    std::filesystem::remove(copy, failure);
    if (failure)
        SystemLog("ERROR DELETING INDEX.HTML");
}

void SetDocumentsFolderOverride(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(gLock);
    gOverride = folder;
}
} // namespace MoreGamesFiles
