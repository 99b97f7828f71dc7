#pragma once
// The resource images of a serialized file opened by its path: the files beside it named
// after it with "." and "resG", "res" or "resS" (groups 0, 1 and 2). Groups 0 and 1 are read
// whole when the file is opened; the streamed group 2 is read on its first use.
#include <cstddef>
#include <cstdint>
#include <string>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/ResourceImageSource.h"

class ResourceImageFile : public ResourceImageSource
{
public:
    ResourceImageFile(const char* path, bool streamed);
    ResourceImageFile(const ResourceImageFile&) = delete;
    ResourceImageFile& operator=(const ResourceImageFile&) = delete;

    // A streamed image reads its file here the first time; null when it cannot be read.
    const uint8_t* GetResourceImageData() const override;
    size_t GetResourceImageSize() const override;

    bool IsStreamed() const { return m_Streamed; }
    // Whether the file's bytes are in memory (a streamed image before its first use: not).
    bool IsLoaded() const;
    const std::string& GetPath() const { return m_Image.GetPath(); }

private:
    void LoadOnce() const;

    mutable ResourceImage m_Image;
    mutable Mutex m_LoadLock;
    mutable bool m_LoadTried;
    bool m_Streamed;
};

// The file-name extensions of the three groups, in group order.
extern const char* const kResourceImageExtensions[3];

// Creates, under kMemResource, the image of each group whose file exists beside the
// serialized file at path; the others stay null. The serialized file takes them over.
void CreateResourceImagesBeside(const std::string& path, ResourceImageSource* images[3]);
