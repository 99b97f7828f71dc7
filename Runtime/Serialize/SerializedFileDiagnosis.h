#pragma once
// Why a file that the loader refused cannot be read as a serialized file, in words for the
// person who has to mend it.
#include <string>

// "unreadable (<system error>)", "cut short (...)" or "not a serialized file (...)", from the
// file's header and length.
std::string DescribeUnreadableSerializedFile(const std::string& path);
