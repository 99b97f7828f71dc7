#pragma once
// Zip archives for the more-games tests, written with the zip library: plain files, folders
// and, where a test needs one, a link entry as a unix zip tool stores it.
#include <string>
#include <vector>

namespace servicestest
{
struct ZipEntry
{
    std::string name;
    std::string content;
    // Stored as a symbolic link made on a unix system (content is the target).
    bool link = false;
};

// The archive's bytes; empty when the library refused to write it.
std::string MakeZip(const std::vector<ZipEntry>& entries, const std::string& scratchFolder);
} // namespace servicestest
