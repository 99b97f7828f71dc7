#include "Runtime/Player/WebService/CreateDirectoryRecursive.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Player/WebService/WebServiceFiles.h"

namespace
{
// The parent is known to be a directory.
bool CreateLastLevel(const std::string& path)
{
    if (IsFileCreated(path))
        return false;
    return CreateDirectory(path);
}
} // namespace

bool CreateDirectoryRecursive(const std::string& path)
{
    if (path.empty())
        return false;
    if (IsDirectoryCreated(path))
        return true;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        // A single relative component lives in the working directory; it is created there
        // rather than answered as done without anything on disk.
        return CreateLastLevel(path);
    }
    // The parent of "/name" is the root.
    const std::string parent = slash == 0 ? std::string(1, '/') : PathParentDirectory(path);
    if (IsDirectoryCreated(parent))
        return CreateLastLevel(path);
    if (!CreateDirectoryRecursive(parent))
        return false;
    return CreateLastLevel(path);
}
