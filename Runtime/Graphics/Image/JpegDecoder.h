#pragma once
// JPEG decoding through libjpeg into RGB24, RGBA32, ARGB32, BGR24 or BGRA32 rows.
#include "Runtime/Graphics/Image/ImageDecoder.h"

class JpegDecoder : public ImageDecoder
{
public:
    JpegDecoder() {}
    ~JpegDecoder() override;
    void ReadHeader() override;
    void Decode(void* destination, int rowBytes, bool flip, TextureFormat format) override;

    struct State; // the library's structures, from the header until decoding ends

private:
    void Release();
    State* m_State = nullptr;
};
