#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include <algorithm>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureQualitySettings.h"

namespace
{
RecordedUpload Record(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                      int depth, TextureFormat format, int mipCount, uint32_t flags, int colorSpace)
{
    RecordedUpload upload;
    upload.texture = texture;
    upload.dimension = dimension;
    upload.width = width;
    upload.height = height;
    upload.depth = depth;
    upload.format = format;
    upload.mipCount = mipCount;
    upload.flags = flags;
    upload.colorSpace = colorSpace;
    upload.bytes.assign(data, data + dataSize);
    return upload;
}
} // namespace

void RecordingTextureDevice::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data,
                                             int dataSize, int width, int height, TextureFormat format, int mipCount,
                                             uint32_t uploadFlags, int colorSpace)
{
    uploads.push_back(Record(texture, dim, data, dataSize, width, height, 1, format, mipCount, uploadFlags, colorSpace));
}

void RecordingTextureDevice::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize,
                                               int faceDataSize, int size, TextureFormat format, int mipCount,
                                               uint32_t uploadFlags, int colorSpace)
{
    uploads.push_back(
        Record(texture, kTexDimCUBE, data, dataSize, size, size, 1, format, mipCount, uploadFlags, colorSpace));
    uploads.back().faceDataSize = faceDataSize;
}

void RecordingTextureDevice::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width,
                                             int height, int depth, TextureFormat format, int mipCount,
                                             uint32_t uploadFlags)
{
    uploads.push_back(Record(texture, kTexDim3D, data, dataSize, width, height, depth, format, mipCount, uploadFlags, 0));
}

void RecordingTextureDevice::DeleteTexture(TextureID texture)
{
    deleted.push_back(texture);
}

void RecordingTextureDevice::SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap,
                                              int anisoLevel, bool hasMipMaps, int)
{
    params.push_back(RecordedParams{texture, dim, filter, wrap, anisoLevel, hasMipMaps});
}

void RecordingTextureDevice::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    ++releasedData;
    GfxDeviceNull::ReleaseSharedTextureData(data);
}

void RecordingTextureDevice::SetTextureName(TextureID texture, const char* name)
{
    names.emplace_back(texture, name != nullptr ? name : "");
}

void SetUpTextureClasses()
{
    Object::InitializeAllClasses();
    Texture::InitializeClass();
}

bool RecordingTextureDevice::ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY)
{
    readbacks.push_back(rect);
    ImageReference target = ImageReference::ClipImage(image, destX, destY, rect.width, rect.height);
    target.ClearImage(ColorRGBA32(10, 20, 30, 255));
    return true;
}

void TextureTest::SetUp()
{
    m_Caps = GetGraphicsCaps();
    m_Previous = ActiveGraphicsDeviceUnchecked();
    GetGlobalAnisoLimits(m_MinAniso, m_MaxAniso);
    m_AnisoMode = GetAnisotropicFilteringMode();
    m_MipLimit = GetGlobalMipLevelLimit();
    device = new RecordingTextureDevice();
    SetActiveGraphicsDevice(device);
    SetCaps(2);
}

void TextureTest::TearDown()
{
    for (Object* object : m_Objects)
        DestroySingleObject(object);
    m_Objects.clear();
    SetActiveGraphicsDevice(m_Previous);
    delete device;
    device = nullptr;
    GetGraphicsCaps() = m_Caps;
    SetAnisotropicFilteringMode(m_AnisoMode);
    SetGlobalAnisoLimits(m_MinAniso, m_MaxAniso);
    SetGlobalMipLevelLimit(m_MipLimit, false);
}

void TextureTest::SetCaps(int npotSupport, int maxTextureSize, bool volumeTextures)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.npotSupport = npotSupport;
    caps.maxTextureSize = maxTextureSize;
    caps.compressedTexturesNeedPowerOfTwo = false;
    caps.has3DTextures = volumeTextures;
}

void TextureTest::DestroyTexture(Object& texture)
{
    auto found = std::find(m_Objects.begin(), m_Objects.end(), &texture);
    if (found != m_Objects.end())
        m_Objects.erase(found);
    DestroySingleObject(&texture);
}
