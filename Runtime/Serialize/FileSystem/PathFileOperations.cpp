#include "Runtime/Serialize/FileSystem/PathFileOperations.h"
#include <string>
#include "Runtime/Core/Utilities/AsciiCase.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"
#include "Runtime/Serialize/FileSystem/FileSystemOperations.h"

bool CreateDirectoryAtPath(const char* path)
{
    FileEntry entry(path);
    if (entry.fileSystem == nullptr)
        return false;
    if (entry.fileSystem->Exists(entry))
        return entry.fileSystem->IsDirectory(entry);
    return entry.fileSystem->MakeDirectory(entry);
}

bool CreateFileAtPath(const char* path)
{
    FileEntry entry(path);
    if (entry.fileSystem == nullptr)
        return false;
    if (entry.fileSystem->Exists(entry))
        return !entry.fileSystem->IsDirectory(entry);
    return entry.fileSystem->CreateFile(entry);
}

bool DeleteAtPath(const char* path, bool recursive)
{
    FileEntry entry(path);
    if (entry.fileSystem == nullptr || !entry.fileSystem->Exists(entry))
        return false;
    return GetFileSystem().DeleteEntry(entry, recursive);
}

bool MoveAtPath(const char* from, const char* to)
{
    std::string parent = PathParentDirectory(to);
    if (!parent.empty() && !IsDirectoryCreated(parent.c_str()))
        return false;
    if (!EqualsIgnoringCaseASCII(from, to) && IsDirectoryCreated(to))
        return false;
    FileEntry fromEntry(from);
    FileEntry toEntry(to);
    return MoveFileOrDirectory(fromEntry, toEntry);
}
