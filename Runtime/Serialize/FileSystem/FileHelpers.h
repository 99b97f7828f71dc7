#pragma once
// Path-level file functions over the file-system layer. Those marked "absolute" first turn the path
// into its absolute form; the others hand the path on as given.
#include <cstdint>
#include <set>
#include <string>

bool IsDirectoryCreated(const char* path);  // absolute
bool IsFileCreated(const char* path);       // absolute
bool IsAbsoluteFilePath(const char* path);
std::string PathToAbsolutePath(const char* path);
// Fails when a file is in the way or the directory could not be made (printed to the console);
// parents are not created.
bool CreateDirectory(const char* path); // absolute
bool DeleteFileOrDirectory(const char* path);
// Inserts the full path of every entry of the folder; true even when the folder cannot be listed.
bool GetFolderContentsAtPath(const char* path, std::set<std::string>& contents);
// Fails and leaves `out` unchanged when the file cannot be opened; empties it when a read falls short.
bool ReadStringFromFile(std::string& out, const char* path);
// True only when the file was opened, every byte was written and the file closed cleanly. A
// file's old content stays until the new one is whole on disk.
bool WriteBytesToFile(const void* data, uint32_t size, const char* path);
bool ReadFromFile(const char* path, void* buffer, uint64_t position, uint32_t size);
uint64_t GetFileLength(const char* path);
bool SetFileFlags(const char* path, uint32_t mask, uint32_t values);
bool IsFileOrDirectoryInUse(const char* path);
void SetCurrentDirectory(const char* path);
