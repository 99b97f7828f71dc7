#pragma once
// A file's whole content in one call.
#include <string>

// False with the system error in error (a folder gives EISDIR) when the file cannot be read.
bool ReadWholeFile(const std::string& path, std::string* content, int* error);
