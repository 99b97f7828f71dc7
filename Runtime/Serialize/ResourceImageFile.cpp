#include "Runtime/Serialize/ResourceImageFile.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"

const char* const kResourceImageExtensions[3] = {"resG", "res", "resS"};

namespace
{
constexpr int kStreamedGroup = 2;
}

ResourceImageFile::ResourceImageFile(const char* path, bool streamed)
    : m_Image(path, true), m_LoadTried(false), m_Streamed(streamed)
{
    if (!streamed)
        LoadOnce();
}

void ResourceImageFile::LoadOnce() const
{
    Mutex::AutoLock lock(m_LoadLock);
    if (m_LoadTried)
        return;
    // One attempt: a file that cannot be read now is reported by every fetch, not re-read.
    m_LoadTried = true;
    m_Image.Load();
}

const uint8_t* ResourceImageFile::GetResourceImageData() const
{
    LoadOnce();
    return m_Image.GetData();
}

size_t ResourceImageFile::GetResourceImageSize() const
{
    LoadOnce();
    return m_Image.GetSize();
}

bool ResourceImageFile::IsLoaded() const
{
    Mutex::AutoLock lock(m_LoadLock);
    return m_Image.GetData() != nullptr;
}

void CreateResourceImagesBeside(const std::string& path, ResourceImageSource* images[3])
{
    for (int group = 0; group < 3; ++group)
    {
        images[group] = nullptr;
        const std::string imagePath = path + "." + kResourceImageExtensions[group];
        if (IsFileCreated(imagePath.c_str()))
            images[group] = ORVEX_NEW(ResourceImageFile, kMemResource)(imagePath.c_str(), group == kStreamedGroup);
    }
}
