#pragma once
// Creates a directory together with its missing parents.
#include <string>

// True when the directory exists afterwards. False when a file stands in the way, a
// directory cannot be created (logged), or the path is empty.
bool CreateDirectoryRecursive(const std::string& path);
