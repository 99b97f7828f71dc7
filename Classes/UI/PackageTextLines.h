#pragma once
// The lines of the application package's text files that hold something: a trailing "\r"
// is dropped, empty lines and lines starting with '#' are skipped.
#include <functional>
#include <string>

// Hands each such line to read, which answers "" when it takes the line, else the reason.
// The first reason ends the walk: false, with "line N: " and the reason.
bool ReadPackageTextLines(const std::string& text, const std::function<std::string(const std::string&)>& read,
                          std::string& error);
