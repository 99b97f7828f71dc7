#include "tests/Services/iOS/MoreGamesManager/MoreGamesZip.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <minizip/zip.h>
#include <sys/stat.h>

namespace servicestest
{
std::string MakeZip(const std::vector<ZipEntry>& entries, const std::string& scratchFolder)
{
    std::filesystem::create_directories(scratchFolder);
    const std::string path = scratchFolder + "/made.zip";
    std::filesystem::remove(path);
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr)
        return std::string();
    bool ok = true;
    for (const ZipEntry& entry : entries)
    {
        zip_fileinfo info = {};
        const bool folder = !entry.name.empty() && entry.name.back() == '/';
        const unsigned mode = entry.link ? (S_IFLNK | 0777) : folder ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        info.external_fa = static_cast<uLong>(mode) << 16;
        ok = ok && zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                           Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                           Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0, 0) == ZIP_OK;
        if (ok && !entry.content.empty())
            ok = zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) ==
                 ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    if (!ok)
        return std::string();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace servicestest
