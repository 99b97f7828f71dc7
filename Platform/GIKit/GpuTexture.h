#pragma once
// The textures the kit writes cube-map lighting into, obtained from the host's allocator.
#include <cstdint>

namespace Geo
{
class NonCopyable
{
public:
    NonCopyable() = default;
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};
} // namespace Geo

namespace Enlighten
{
// The kit's texel formats.
enum TextureFormat : int32_t
{
    kTextureFormatRGBA8 = 1,
    kTextureFormatRGBA16F = 2,
    kTextureFormatRGBA32F = 3,
};

class IGpuTextureUpdater
{
public:
    virtual void Release() = 0;
    virtual ~IGpuTextureUpdater() {}
    virtual void* GetFaceData(int32_t face) = 0;
    virtual int32_t GetRowPitch() const = 0;
    virtual int32_t GetSlicePitch() const = 0;
    virtual int32_t GetMipCount() const = 0;
    virtual void Commit() = 0;
    virtual void Lock() {}
    virtual void Unlock() {}
    virtual void Flush() {}
    virtual bool IsFormat(int32_t format) const = 0;
};

class IGpuTexture
{
public:
    virtual void Release() = 0;
    virtual ~IGpuTexture() {}
    virtual IGpuTextureUpdater* GetTextureUpdater() = 0;
};

class IGpuTextureAllocator : public Geo::NonCopyable
{
public:
    virtual ~IGpuTextureAllocator() {}
    virtual IGpuTexture* Create2D(int32_t width, int32_t height, int32_t format) = 0;
    virtual IGpuTexture* Create3D(int32_t width, int32_t height, int32_t depth, int32_t format) = 0;
    virtual IGpuTexture* CreateCubeMap(int32_t faceWidth, int32_t format) = 0;
    virtual IGpuTexture* CreateArray(int32_t width, int32_t height, int32_t layers, int32_t format) = 0;
};
} // namespace Enlighten
