#include "Platform/Host/HostPhotoAlbum.h"
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
std::string& AlbumFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

void SetHostPhotoAlbumFolder(const std::string& folder)
{
    AlbumFolder() = folder;
}

const std::string& GetHostPhotoAlbumFolder()
{
    return AlbumFolder();
}

void SaveToHostPhotoAlbum(const std::vector<uint8_t>& encodedPicture, const std::string& extension,
                          const std::function<void(const HostPhotoAlbumResult&)>& completion)
{
    HostPhotoAlbumResult result;
    const std::string& folder = AlbumFolder();
    std::error_code error;
    if (folder.empty())
        result.error = "The photo album is not available";
    else if (!std::filesystem::create_directories(folder, error) && error)
        result.error = "The photo album folder cannot be made: " + error.message();
    else
    {
        // The first free number: pictures never overwrite each other.
        for (int number = 1; result.assetLink.empty() && result.error.empty(); ++number)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "IMG_%04d.%s", number, extension.c_str());
            const std::filesystem::path path = std::filesystem::path(folder) / name;
            if (std::filesystem::exists(path, error))
                continue;
            FILE* file = std::fopen(path.c_str(), "wbx");
            if (file == nullptr)
            {
                if (number > 100000)
                    result.error = "The photo album is full";
                continue;
            }
            const bool written = std::fwrite(encodedPicture.data(), 1, encodedPicture.size(), file) ==
                                 encodedPicture.size();
            const bool closed = std::fclose(file) == 0;
            if (!written || !closed)
            {
                std::filesystem::remove(path, error);
                result.error = "The picture could not be written";
                break;
            }
            result.success = true;
            result.assetLink = std::string("assets-library://") + name;
        }
    }
    if (completion)
        completion(result);
}
