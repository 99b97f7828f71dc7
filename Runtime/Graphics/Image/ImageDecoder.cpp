#include "Runtime/Graphics/Image/ImageDecoder.h"
#include <algorithm>
#include <cstring>

void ImageDecoder::SetSource(ImageReadCallback read, void* userData)
{
    m_Read = read;
    m_UserData = userData;
    ReadHeader();
}

void ImageDecoder::SetSourceMemory(const void* data, size_t size)
{
    if (data == nullptr)
    {
        Fail(true);
        return;
    }
    m_Memory.data = static_cast<const uint8_t*>(data);
    m_Memory.remaining = size;
    SetSource(&ImageDecoder::ReadMemory, &m_Memory);
}

void ImageDecoder::Fail(bool resetSize)
{
    m_Error = true;
    if (resetSize)
        m_Width = m_Height = 0;
}

size_t ImageDecoder::ReadMemory(void* userData, void* buffer, size_t size)
{
    MemorySource& source = *static_cast<MemorySource*>(userData);
    const size_t n = std::min(size, source.remaining);
    if (n != 0)
        std::memcpy(buffer, source.data, n);
    source.data += n;
    source.remaining -= n;
    return n;
}
