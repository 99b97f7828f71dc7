#pragma once
// The photo album: pictures written as files into a folder (a setting; none until set).
// Each saved picture gets an asset link naming its file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

void SetHostPhotoAlbumFolder(const std::string& folder);
const std::string& GetHostPhotoAlbumFolder();

struct HostPhotoAlbumResult
{
    bool success = false;
    // "assets-library://" + file name on success, else empty.
    std::string assetLink;
    // Why it failed, for the log.
    std::string error;
};
// Writes the encoded picture (its extension, such as "jpg", names the format) as a new file
// of the album; the completion runs before this returns.
void SaveToHostPhotoAlbum(const std::vector<uint8_t>& encodedPicture, const std::string& extension,
                          const std::function<void(const HostPhotoAlbumResult&)>& completion);
