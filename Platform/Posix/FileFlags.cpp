#include "Platform/Posix/FileFlags.h"
#include <sys/xattr.h>

const char* const kExcludedFromBackupAttribute = "user.com.apple.MobileBackup";

bool SetExcludedFromBackup(const char* path, bool exclude)
{
    if (exclude)
    {
        const unsigned char value = 1;
        return setxattr(path, kExcludedFromBackupAttribute, &value, sizeof(value), 0) == 0;
    }
    return removexattr(path, kExcludedFromBackupAttribute) == 0;
}

bool PlatformSetFileFlags(const char* path, uint32_t mask, uint32_t values)
{
    const uint32_t kBackupBits = (1u << 0) | (1u << 3);
    if ((mask & kBackupBits) == 0)
        return true;
    return SetExcludedFromBackup(path, (values & kBackupBits) != 0);
}
