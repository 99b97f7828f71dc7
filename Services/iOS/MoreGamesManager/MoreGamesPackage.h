#pragma once
// The more-games page's package: a zip archive whose top level holds "index.html" and the
// page's other files, checked against the server's MD5 text and unpacked into a fresh
// folder. A package is taken whole or not at all.
#include <cstddef>
#include <cstdint>
#include <string>

enum class MoreGamesUnpackResult
{
    kUnpacked,
    // Not a zip archive the library can open.
    kOpenFailed,
    // An entry was refused or could not be written; nothing of the package is kept.
    kUnpackFailed,
};

// Unpacks the archive in memory into folder, which must not exist yet and is created. Any
// entry whose name leaves the folder ("..", an absolute path, a backslash, a NUL), a link or
// other special file, an encrypted or damaged entry, a repeated name, or a package without
// "index.html" at its top refuses the whole package: the folder is removed again and error
// says why.
MoreGamesUnpackResult UnpackMoreGamesPackage(const uint8_t* data, size_t size, const std::string& folder,
                                             std::string* error);

// The MD5 of the bytes as 32 lower-case hex digits.
std::string MoreGamesPackageMd5(const uint8_t* data, size_t size);
// True when the checksum text (white space around it already trimmed) names the package's
// MD5, in either case.
bool MoreGamesChecksumMatches(const std::string& checksumText, const uint8_t* data, size_t size);
