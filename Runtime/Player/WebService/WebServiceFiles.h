#pragma once
// The file operations of the web service, on the local file system. Failures are silent
// unless stated.
#include <cstdint>
#include <cstdio>
#include <string>

bool IsDirectoryCreated(const std::string& path);
// Something that is not a directory exists at the path.
bool IsFileCreated(const std::string& path);
// One directory, mode 0755; a failure is logged with the system's error text.
bool CreateDirectory(const std::string& path);
// When nothing exists, creates one directory; otherwise true exactly for a directory.
bool EnsureDirectoryExists(const std::string& path);
// False when nothing exists at the path.
bool DeleteFileOrDirectory(const std::string& path, bool recursive);
// Keeps the file or folder out of device backups.
void ExcludeFromBackup(const std::string& path);
// Puts the file's whole content into the stream; false when it could not.
typedef bool (*FileContentWriter)(FILE* file, const void* context);
// Replaces the file's whole content with what write puts into the stream, in one step: the
// path holds the old content until the new one is complete on disk (and never a mix). The
// file is kept out of device backups; a directory at the path is not replaced.
bool ReplaceWholeFile(const std::string& path, FileContentWriter write, const void* context);
// ReplaceWholeFile with the given bytes.
bool WriteWholeFile(const std::string& path, const void* data, size_t length);
// The first entry of the folder that is a directory, in the order the system lists them.
bool FirstSubfolderName(const std::string& folder, std::string& name);
