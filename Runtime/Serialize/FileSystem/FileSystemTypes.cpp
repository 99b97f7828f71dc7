#include "Runtime/Serialize/FileSystem/FileSystemTypes.h"
#include <cstring>

void CopyPathText(char (&target)[kMaxPathLength], const char* source)
{
    size_t length = source != nullptr ? std::strlen(source) : 0;
    if (length > kMaxPathLength - 1)
        length = kMaxPathLength - 1;
    if (length != 0)
        std::memmove(target, source, length);
    target[length] = '\0';
}

bool IsFilteredOut(uint32_t filter, const char* name, bool isDirectory, bool isHidden)
{
    if (filter == 0)
        return false;
    if ((filter & kSkipDotNames) != 0 && name[0] == '.')
        return true;
    if (isDirectory)
        return (filter & (isHidden ? kSkipHiddenDirectories : kSkipVisibleDirectories)) != 0;
    return (filter & (isHidden ? kSkipHiddenFiles : kSkipVisibleFiles)) != 0;
}
