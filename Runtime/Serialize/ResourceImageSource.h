#pragma once
// A resource file kept beside a serialized file, from which transfer functions take large
// array payloads instead of from the object data. The serialized file owns the images
// it is opened with: they are created with ORVEX_NEW under kMemResource and deleted by
// DeleteResourceImage.
#include <cstddef>
#include <cstdint>

class ResourceImageSource
{
public:
    virtual ~ResourceImageSource() = default;
    // The whole file's bytes; null while they are not loaded.
    virtual const uint8_t* GetResourceImageData() const = 0;
    virtual size_t GetResourceImageSize() const = 0;
};

void DeleteResourceImage(ResourceImageSource* image);
