#pragma once
// Text operations on engine paths ("/" is the only separator). None touches the file system.
#include <string>
#include <string_view>
#include <vector>

std::string PathAppendComponent(std::string_view a, std::string_view b);
std::string PathAppendExtension(std::string_view path, std::string_view extension);
// The text after the last "." of the last component; empty when it has none.
std::string PathGetExtension(std::string_view path);
std::string PathStripExtension(std::string_view path);
std::string PathParentDirectory(std::string_view path);
std::string PathLastComponent(std::string_view path);
std::string StripLeadingSlash(std::string_view path);

void ConvertBackslashesToSlashes(std::string& text);
void ConvertBackslashesToSlashes(char* text);

// The non-empty pieces between separators, in order.
std::vector<std::string> SplitByCharacter(std::string_view text, char separator);

// Drops drive letters and long-path, device and network prefixes: C:/dir and
// //server/share/dir become /dir and /dir.
std::string StripDriveAndUNCPrefix(std::string_view path);
// Removes prefixes, doubled slashes, "." and ".." components. Relative mode drops the
// leading "/" and any ".." that has nothing left to remove.
std::string NormalizePath(std::string_view path, bool relative);

// The text behind the prefix (at the start when anchored, else at its first occurrence;
// the whole text when it is not found), past any "/" that follows.
std::string SkipPathPrefix(std::string_view text, std::string_view prefix, bool anchored);

// True when path is the directory itself or lies below it; letters A-Z compare as a-z.
bool IsPathInDirectory(std::string_view path, std::string_view directory);
