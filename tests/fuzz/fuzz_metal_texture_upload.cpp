// Texture data as an asset hands it to the Metal device: a format, a size, a mip count, the
// bytes, and a sub-image written into one level. Invariants: the device reads no byte past the
// data it was given (the data is copied to a buffer of exactly its size), never makes a call the
// recording layer refuses, and a texture it makes has no more levels than were asked for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "Platform/Metal/MetalRecorder.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"
#include "tests/fuzz/MetalFuzzShell.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

namespace F = MetalTexFormat;
// Every format the device knows, and two it does not.
const int kFormats[] = {F::kAlpha8,      F::kARGB4444,    F::kRGB24,       F::kRGBA32,     F::kARGB32,
                        F::kARGBFloat,   F::kRGB565,      F::kBGR24,       F::kR16,        F::kDXT1,
                        F::kDXT3,        F::kDXT5,        F::kRGBA4444,    F::kBGRA32,     F::kRHalf,
                        F::kRGHalf,      F::kRGBAHalf,    F::kRFloat,      F::kRGFloat,    F::kRGBAFloat,
                        F::kPVRTC_RGB2,  F::kPVRTC_RGBA2, F::kPVRTC_RGB4,  F::kPVRTC_RGBA4, F::kETC_RGB4,
                        F::kATC_RGB4,    F::kATC_RGBA8,   F::kEAC_R,       F::kEAC_R_SIGNED, F::kEAC_RG,
                        F::kEAC_RG_SIGNED, F::kETC2_RGB,  F::kETC2_RGBA1,  F::kETC2_RGBA8, 0,
                        99};
const int kFormatCount = int(sizeof(kFormats) / sizeof(kFormats[0]));
} // namespace

// Header (12 bytes): format, width - 1 (mod 64), height - 1 (mod 64), mip count (mod 9), flags
// (bit 0 cube, bit 1 sRGB, bit 2 3D with depth height / 8 + 1), bytes to hold back from the end
// (2 bytes), then the sub-image: format, level (mod 8), x, y, width and height (each mod 65).
// The rest is the data; the last quarter of it feeds the sub-image.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MetalFuzzShell* shell = new MetalFuzzShell;
    static GfxDeviceMetal* device = GfxDeviceMetal::Create(*shell);
    if (size < 12)
        return 0;
    const int format = kFormats[data[0] % kFormatCount];
    const int width = data[1] % 64 + 1;
    const int height = data[2] % 64 + 1;
    const int mips = data[3] % 9;
    const bool cube = (data[4] & 1) != 0;
    const int colorSpace = (data[4] >> 1) & 1;
    const bool volume = !cube && (data[4] & 4) != 0;
    const size_t holdBack = size_t(data[5] | data[6] << 8);
    const int subFormat = kFormats[data[7] % kFormatCount];
    const int subLevel = data[8] % 8;
    const int subX = data[9] % 65, subY = data[10] % 65, subW = data[11] % 65;
    const int subH = subW == 0 ? 0 : (data[11] >> 1) % 65;
    const size_t body = size - 12;
    const size_t mainBytes = body - body / 4;
    const size_t given = holdBack < mainBytes ? mainBytes - holdBack : 0;
    std::vector<uint8_t> bytes(data + 12, data + 12 + given);
    std::vector<uint8_t> subBytes(data + 12 + mainBytes, data + size);

    const TextureID id = device->CreateTextureID();
    const uint8_t* pixels = bytes.empty() ? nullptr : bytes.data();
    if (cube)
        device->UploadTextureCube(id, pixels, int(given), int(given / 6), width, TextureFormat(format), mips, 0,
                                  colorSpace);
    else if (volume)
        device->UploadTexture3D(id, pixels, int(given), width, height, height / 8 + 1, TextureFormat(format), mips, 0);
    else
        device->UploadTexture2D(id, kTexDim2D, pixels, int(given), width, height, TextureFormat(format), mips, 0,
                                colorSpace);
    if (const std::shared_ptr<MTLTexture> texture = device->GetTexture(id))
    {
        Check(int(texture->mipmapLevelCount()) <= (mips < 1 ? 1 : mips), "no more levels than asked for");
        device->UploadTextureSubData2D(id, subBytes.empty() ? nullptr : subBytes.data(), int(subBytes.size()),
                                       subLevel, subX, subY, subW, subH, TextureFormat(subFormat), colorSpace);
    }
    device->DeleteTexture(id);
    const std::vector<std::string> errors = shell->device->recorder().Errors();
    if (!errors.empty())
        std::fprintf(stderr, "refused: %s\n", errors.front().c_str());
    Check(errors.empty(), "no call the layer refuses");
    shell->device->recorder().Clear();
    return 0;
}
