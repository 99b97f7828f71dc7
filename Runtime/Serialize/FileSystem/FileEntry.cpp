#include "Runtime/Serialize/FileSystem/FileEntry.h"
#include <cstring>
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"

FileEntry::FileEntry() : path(), fileSystem(nullptr), accessor(nullptr), file(nullptr), lastError(0) {}

FileEntry::FileEntry(const char* text) : FileEntry() { SetPath(text); }

FileEntry::FileEntry(const FileEntry& other) : FileEntry() { Assign(other); }

FileEntry::~FileEntry()
{
    if (fileSystem != nullptr)
        fileSystem->DetachEntry(*this);
}

void FileEntry::SetPath(const char* text)
{
    if (fileSystem != nullptr)
        fileSystem->DetachEntry(*this);
    CopyPathText(path, text);
    for (char* p = path; *p != '\0'; ++p)
        if (*p == '\\')
            *p = '/';
    file = nullptr;
    lastError = 0;
    // The lookup sees the path as given, before the slashes were turned.
    FileSystemHandler* handler = GetFileSystem().FindHandler(text != nullptr ? text : "");
    fileSystem = handler;
    accessor = handler;
    if (handler != nullptr)
        handler->AttachEntry(*this);
}

void FileEntry::Assign(const FileEntry& other)
{
    if (this == &other)
        return;
    if (fileSystem != nullptr)
        fileSystem->DetachEntry(*this);
    CopyPathText(path, other.path);
    fileSystem = other.fileSystem;
    accessor = other.accessor;
    file = nullptr;
    lastError = 0;
    if (fileSystem != nullptr)
        fileSystem->AttachEntry(*this);
}
