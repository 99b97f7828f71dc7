#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"
#include <cstring>

const char* FileNameOfPath(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (slash != nullptr)
        return slash + 1;
    const char* backslash = std::strrchr(path, '\\');
    if (backslash != nullptr)
        return backslash + 1;
    return path;
}
