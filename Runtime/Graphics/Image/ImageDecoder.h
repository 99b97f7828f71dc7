#pragma once
// Common base of the PNG and JPEG decoders: a byte source read through a callback (or from
// memory), the header's dimensions, and decoding into caller-owned rows.
#include <cstddef>
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"

// Copies up to size bytes into buffer and answers how many it copied (0 at the end).
typedef size_t (*ImageReadCallback)(void* userData, void* buffer, size_t size);

class ImageDecoder
{
public:
    ImageDecoder() {}
    virtual ~ImageDecoder() {}
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Stores the source and reads the header.
    virtual void SetSource(ImageReadCallback read, void* userData);
    virtual void ReadHeader() = 0;
    // Writes height rows of the format's pixels, rowBytes apart; with flip the first row of
    // the file becomes the last row in memory.
    virtual void Decode(void* destination, int rowBytes, bool flip, TextureFormat format) = 0;

    // Reads from memory the caller keeps alive; null data is an error.
    void SetSourceMemory(const void* data, size_t size);

    bool HasError() const { return m_Error; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    // Reads from the source; the libraries' input functions call it.
    size_t Read(void* buffer, size_t size) { return m_Read != nullptr ? m_Read(m_UserData, buffer, size) : 0; }

protected:
    // Sets the error flag; width and height become 0 when resetSize.
    void Fail(bool resetSize);

    bool m_Error = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;

private:
    static size_t ReadMemory(void* userData, void* buffer, size_t size);
    ImageReadCallback m_Read = nullptr;
    void* m_UserData = nullptr;
    struct MemorySource
    {
        const uint8_t* data = nullptr;
        size_t remaining = 0;
    } m_Memory;
};
