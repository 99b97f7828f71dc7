#pragma once
// PNG decoding through libpng into RGBA32, ARGB32 or BGRA32 rows.
#include "Runtime/Graphics/Image/ImageDecoder.h"

struct png_struct_def;
struct png_info_def;

class PngDecoder : public ImageDecoder
{
public:
    PngDecoder() {}
    ~PngDecoder() override;
    void ReadHeader() override;
    void Decode(void* destination, int rowBytes, bool flip, TextureFormat format) override;
    // Off by default: damaged checksums are ignored quietly.
    void SetStrictChecksums(bool strict) { m_StrictChecksums = strict; }

private:
    void Release();
    png_struct_def* m_Png = nullptr;
    png_info_def* m_Info = nullptr;
    bool m_StrictChecksums = false;
};
