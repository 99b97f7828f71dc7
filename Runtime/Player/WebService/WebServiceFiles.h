#pragma once
// The file operations of the web service, on the local file system. Failures are silent
// unless stated.
#include <cstdint>
#include <string>

bool IsDirectoryCreated(const std::string& path);
// Something that is not a directory exists at the path.
bool IsFileCreated(const std::string& path);
// One directory, mode 0755; a failure is logged with the system's error text.
bool CreateDirectory(const std::string& path);
// When nothing exists, creates one directory; otherwise true exactly for a directory.
bool EnsureDirectoryExists(const std::string& path);
// When nothing exists, creates an empty file; otherwise true exactly for a non-directory.
bool EnsureFileExists(const std::string& path);
// False when nothing exists at the path.
bool DeleteFileOrDirectory(const std::string& path, bool recursive);
// Keeps the file or folder out of device backups.
void ExcludeFromBackup(const std::string& path);
// Replaces the file's whole content; the file is kept out of device backups.
bool WriteWholeFile(const std::string& path, const void* data, size_t length);
// The first entry of the folder that is a directory, in the order the system lists them.
bool FirstSubfolderName(const std::string& folder, std::string& name);
