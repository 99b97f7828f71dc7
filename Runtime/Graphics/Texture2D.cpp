#include "Runtime/Graphics/Texture2D.h"
#include <algorithm>
#include <cstdio>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/NextPowerOfTwo.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture2DTransfer.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Graphics/TextureUpload.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/PersistentManager.h"

IMPLEMENT_SERIALIZED_CLASS(Texture2D)

namespace
{
constexpr int kMaxTextureSide = 16384;

// Textures read on the loading thread wait here for the main thread's upload.
Mutex& UploadQueueMutex()
{
    static Mutex mutex;
    return mutex;
}
std::vector<Texture2D*>& UploadQueue()
{
    static std::vector<Texture2D*> queue;
    return queue;
}


void ReleaseReference(SharedTextureData*& data)
{
    if (data != nullptr)
        data->Release(kMemTexture);
    data = nullptr;
}

// Hands a reference to the device, which drops it once its pending uploads are done.
void ReleaseAfterUse(SharedTextureData* data)
{
    if (GfxDevice* device = GetTextureDevice())
        device->ReleaseSharedTextureData(data);
    else
        data->Release(kMemTexture);
}
} // namespace

Texture2D::Texture2D(MemoryLabel label) : Texture(label)
{
    if (GfxDevice* device = GetTextureDevice())
        m_UnscaledTexID = device->CreateTextureID();
}

Texture2D::~Texture2D()
{
    ReleasePixelData();
}

void Texture2D::CleanupBeforeDelete()
{
    DeleteDeviceTextures();
    if (m_UnscaledTexID != 0)
    {
        TextureObjectMapErase(m_UnscaledTexID);
        if (GfxDevice* device = GetTextureDevice())
            device->FreeTextureID(m_UnscaledTexID);
        m_UnscaledTexID = 0;
    }
    {
        Mutex& mutex = UploadQueueMutex();
        mutex.Lock();
        for (Texture2D*& queued : UploadQueue())
            if (queued == this)
                queued = nullptr;
        mutex.Unlock();
    }
    Super::CleanupBeforeDelete();
}

void Texture2D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

size_t Texture2D::GetMemoryUsage() const
{
    return sizeof(*this);
}

TextureFormat Texture2D::GetTextureFormat() const
{
    return m_TexData != nullptr ? m_TexData->GetFormat() : kTexFormatNone;
}

int Texture2D::GetImageCount() const
{
    return m_TexData != nullptr ? m_TexData->GetImageCount() : 0;
}

bool Texture2D::InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                            intptr_t nativeTexture)
{
    if (width < 0 || width > kMaxTextureSide || height < 0 || height > kMaxTextureSide)
    {
        ErrorStringObject("Texture has out of range width / height", this);
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", this);
        return false;
    }
    const uint64_t imageSize = (flags & kTexInitMipMaps) != 0 ? CalculateImageSizeWithMipMaps(width, height, format)
                                                              : CalculateImageSize(width, height, format);
    const uint64_t total = imageSize * uint64_t(imageCount < 0 ? 0 : imageCount);
    if (imageCount < 0 || total > UINT32_MAX || total + uint64_t(GetPixelPaddingBytes(format)) > UINT32_MAX)
        return false;
    if (nativeTexture != 0)
    {
        // No device here registers outside textures; the texture keeps no pixels of its own.
        flags |= kTexInitNoPixelData;
    }
    InitTextureInternal(width, height, format, uint32_t(imageSize), flags, imageCount);
    return true;
}

void Texture2D::InitTextureInternal(int width, int height, TextureFormat format, uint32_t imageSize, int flags,
                                    int imageCount)
{
    if ((flags & kTexInitKeepDeviceTextures) != 0)
        ReleaseReference(m_TexData);
    else
        ReleasePixelData();
    if ((flags & kTexInitNoPixelData) == 0)
    {
        const MemoryLabel label = GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
        m_TexData = ORVEX_NEW(SharedTextureData, kMemTexture)(label, width, height, format, imageSize, imageCount,
                                                              (flags & kTexInitMipMaps) != 0,
                                                              (flags & kTexInitDontFill) == 0);
    }
    m_InitFlags = flags;
    m_TextureDimension = kTexDim2D;
    m_DataWidth = width;
    m_DataHeight = height;
    m_MipMap = (flags & kTexInitMipMaps) != 0;
    m_GLWidth = ComputeUploadSize(width, m_MipMap, format);
    m_GLHeight = ComputeUploadSize(height, m_MipMap, format);
    SetTexelSize(1.0f / float(std::max(m_GLWidth, 1)), 1.0f / float(std::max(m_GLHeight, 1)));
    UpdatePowerOfTwoState();
}

int Texture2D::ComputeUploadSize(int size, bool hasMipMap, TextureFormat format) const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int alignment = GetTextureFormatBlockAlignment(format);
    size = (size + alignment - 1) / alignment * alignment;
    if (caps.compressedTexturesNeedPowerOfTwo && IsAnyCompressedTextureFormat(format) && caps.npotSupport != 2)
        size = int(NextPowerOfTwo(size_t(size)));
    const bool allowed = hasMipMap ? caps.npotSupport == 2 : caps.npotSupport > 0;
    if (!allowed)
        size = int(NextPowerOfTwo(size_t(size)));
    return size;
}

void Texture2D::UpdatePowerOfTwoState()
{
    m_PowerOfTwo = IsPowerOfTwoSide(m_DataWidth) && IsPowerOfTwoSide(m_DataHeight);
    if (!m_PowerOfTwo && GetGraphicsCaps().npotSupport == 1 && !m_MipMap)
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

bool Texture2D::IsNonPowerOfTwoAllowed() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.npotSupport == 0)
        return false;
    if (caps.npotSupport == 1 && caps.compressedTexturesNeedPowerOfTwo && m_TexData != nullptr &&
        IsAnyCompressedTextureFormat(m_TexData->GetFormat()))
        return false;
    return HasMipMap() ? caps.npotSupport == 2 : caps.npotSupport > 0;
}

int Texture2D::GetMipMapCount() const
{
    return HasMipMap() ? CalculateMipMapCount(m_GLWidth, m_GLHeight, 1) : 1;
}

int Texture2D::GetDataMipMapCount() const
{
    return HasMipMap() ? CalculateMipMapCount(m_DataWidth, m_DataHeight, 1) : 1;
}

void Texture2D::UnshareTextureData()
{
    if (m_TexData == nullptr || m_TexData->GetRefCount() == 1)
        return;
    SharedTextureData* copy = SharedTextureData::Clone(*m_TexData);
    ReleaseReference(m_TexData);
    m_TexData = copy;
}

bool Texture2D::GetWriteImageReference(ImageReference& view, int image, int mip)
{
    if (m_TexData == nullptr)
        return false;
    UnshareTextureData();
    return m_TexData->GetImageReference(view, image, mip);
}

void Texture2D::DeleteDeviceTextures()
{
    GfxDevice* device = GetTextureDevice();
    if (m_TextureUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(m_TexID);
        m_TextureUploaded = false;
    }
    if (m_UnscaledTextureUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(m_UnscaledTexID);
        m_UnscaledTextureUploaded = false;
    }
}

void Texture2D::ReleasePixelDataKeepDeviceTextures()
{
    ReleaseReference(m_TexData);
}

void Texture2D::ReleasePixelData()
{
    ReleaseReference(m_TexData);
    DeleteDeviceTextures();
}

SharedTextureData* Texture2D::CreateUploadCopy(TextureFormat format) const
{
    const int width = ComputeUploadSize(m_DataWidth, m_MipMap, format);
    const int height = ComputeUploadSize(m_DataHeight, m_MipMap, format);
    const uint32_t imageSize =
        m_MipMap ? CalculateImageSizeWithMipMaps(width, height, format) : CalculateImageSize(width, height, format);
    return ORVEX_NEW(SharedTextureData, kMemTexture)(kMemTexture, width, height, format, imageSize,
                                                     m_TexData->GetImageCount(), m_MipMap, true);
}

void Texture2D::PrepareUploadData(SharedTextureData*& main, SharedTextureData*& unscaled)
{
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;
    const TextureFormat format = m_TexData->GetFormat();
    const int alignment = GetTextureFormatBlockAlignment(format);
    if (m_DataWidth % alignment == 0 && m_DataHeight % alignment == 0 && (m_PowerOfTwo || IsNonPowerOfTwoAllowed()))
    {
        m_TexData->AddRef();
        m_TexData->AddRef();
        main = unscaled = m_TexData;
        SetTexelSize(1.0f / float(std::max(m_DataWidth, 1)), 1.0f / float(std::max(m_DataHeight, 1)));
        return;
    }
    const bool noResize = m_UsageMode == kTexUsageNoResize;
    main = nullptr;
    if (!noResize)
        main = CreateUploadCopy(IsAnyCompressedTextureFormat(format) ? kTexFormatRGBA32 : format);
    unscaled = CreateUploadCopy(format);
    const int levels = GetMipMapCount();
    for (int image = 0; image < m_TexData->GetImageCount(); ++image)
        for (int level = 0; level < levels; ++level)
        {
            if (!noResize)
                m_TexData->CopyMipTo(*main, image, level, false, true);
            m_TexData->CopyMipTo(*unscaled, image, level, true, false);
        }
    if (noResize)
    {
        main = unscaled;
        m_TexData->AddRef();
        unscaled = m_TexData;
    }
}

void Texture2D::UploadTexture(bool forceFull)
{
    if (m_TexData == nullptr)
    {
        ErrorStringObject("No texture data available to upload", this);
        return;
    }
    if (m_DataWidth == 0 || m_DataHeight == 0)
        return;
    SharedTextureData* main = nullptr;
    SharedTextureData* unscaled = nullptr;
    PrepareUploadData(main, unscaled);
    if (m_UsageMode == kTexUsageNoResize)
    {
        m_GLWidth = main->GetWidth();
        m_GLHeight = main->GetHeight();
        SetTexelSize(1.0f / float(m_GLWidth), 1.0f / float(m_GLHeight));
    }
    uint32_t flags = (!forceFull && m_TextureUploaded) ? 1u : 3u;
    if ((m_InitFlags & kTexInitUploadFlag4) != 0)
        flags |= 4;
    if (m_IsReadable)
        flags |= 16;
    const int mipCount = GetMipMapCount();
    const int colorSpace = GetUploadColorSpace();
    const int mipLimit = GetGlobalMipLevelLimit();
    // A copy whose pixels could not be allocated is not uploaded short: the device gets nothing.
    if (main->HasData())
        UploadTexture2DData(m_TexID, main->GetData(), main->GetImageSize(), main->GetWidth(), main->GetHeight(),
                            mipCount, main->GetFormat(), flags, m_UsageMode, colorSpace, mipLimit);
    TextureObjectMapInsert(m_TexID, this);
    m_TextureSettings.Apply(m_TexID, kTexDim2D, main->HasMipMap(), colorSpace);
    m_TextureUploaded = true;
    ReleaseAfterUse(main);

    if (unscaled == m_TexData || m_UsageMode == kTexUsageNoResize)
        ReleaseReference(unscaled);
    else
    {
        uint32_t unscaledFlags = m_UnscaledTextureUploaded ? 1u : 3u;
        if ((m_InitFlags & kTexInitUploadFlag4) != 0)
            unscaledFlags |= 4;
        if (unscaled->HasData())
            UploadTexture2DData(GetUnscaledTextureID(), unscaled->GetData(), unscaled->GetImageSize(),
                                unscaled->GetWidth(), unscaled->GetHeight(), mipCount, unscaled->GetFormat(),
                                unscaledFlags, m_UsageMode, colorSpace, mipLimit);
        m_UnscaledTextureUploaded = true;
        TextureObjectMapInsert(GetUnscaledTextureID(), this);
        m_TextureSettings.Apply(GetUnscaledTextureID(), kTexDim2D, unscaled->HasMipMap(), colorSpace);
        ReleaseAfterUse(unscaled);
    }
    if (GfxDevice* device = GetTextureDevice())
        device->SetTextureName(m_TexID, GetName());
    if (!m_IsReadable)
        ReleaseReference(m_TexData);
}


void Texture2D::ApplySettings()
{
    const int colorSpace = GetUploadColorSpace();
    m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), colorSpace);
    if (m_UnscaledTextureUploaded)
        m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), HasMipMap(), colorSpace);
    NotifyTexEnvUsersOfMipBias();
}

void Texture2D::UnloadFromGfxDevice(bool forceUnloadAll)
{
    if (m_DataDiscarded && !forceUnloadAll)
        return;
    DeleteDeviceTextures();
}

void Texture2D::UploadToGfxDevice()
{
    if (m_DataDiscarded)
        return;
    if (m_TexData != nullptr || m_IsReadable)
    {
        UploadTexture(true);
        return;
    }
    // Not readable: the device texture was the only copy, so the file is read again.
    const GLTextureSettings settings = m_TextureSettings;
    if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
    m_TextureSettings = settings;
    ApplySettings();
}

void Texture2D::UpdateImageData()
{
    RebuildMipMap();
    UploadTexture(false);
}

void Texture2D::UpdateImageDataDontTouchMipmap()
{
    UploadTexture(false);
}

void Texture2D::RebuildMipMap()
{
    if (m_TexData == nullptr || !HasMipMap() || !m_TexData->HasMipMap())
        return;
    if (IsAnyCompressedTextureFormat(m_TexData->GetFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", this);
        return;
    }
    UnshareTextureData();
    for (int image = 0; image < m_TexData->GetImageCount(); ++image)
        CreateMipMap(m_TexData->GetImageData(image), m_TexData->GetWidth(), m_TexData->GetHeight(), 1,
                     m_TexData->GetFormat());
}

bool Texture2D::ExtractImage(ImageReference& destination, int imageIndex)
{
    if (m_TexData == nullptr)
    {
        ErrorStringObject("Texture is not accessible.", this);
        return false;
    }
    return m_TexData->BlitTo(destination, true, imageIndex);
}

void Texture2D::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    const int bits = int(mode);
    if ((bits & 32) != 0 || m_TexData == nullptr || ((bits & 2) != 0 && m_TextureUploaded))
        return;
    UploadTexture(false);
}

void Texture2D::LoadHook()
{
    // A read on the main thread is uploaded by AfterLoad; queueing it too would upload twice.
    if (!Thread::CurrentThreadIsMainThread())
        AfterLoadOnLoadingThread();
}

void Texture2D::AfterLoadOnLoadingThread()
{
    Mutex& mutex = UploadQueueMutex();
    mutex.Lock();
    UploadQueue().push_back(this);
    mutex.Unlock();
    Thread::Sleep(0.001);
}

void UploadQueuedTextures()
{
    Mutex& mutex = UploadQueueMutex();
    mutex.Lock();
    std::vector<Texture2D*> queued;
    queued.swap(UploadQueue());
    uint64_t bytes = 0;
    for (Texture2D* texture : queued)
        if (texture != nullptr && texture->GetPixelData() != nullptr)
            bytes += texture->GetPixelData()->GetImageSize();
    const bool holdLock = bytes > kUploadQueueUnlockedBytes;
    if (!holdLock)
        mutex.Unlock();
    for (Texture2D* texture : queued)
        if (texture != nullptr && texture->GetPixelData() != nullptr)
            texture->UploadTexture(false);
    if (holdLock)
        mutex.Unlock();
}

bool Texture2D::RebuildPixelDataForRead(int width, int height, uint32_t imageSize, TextureFormat format,
                                        bool hasMipMap, int imageCount, unsigned storedBytes)
{
    ReleasePixelData();
    if (width == 0 && height == 0 && imageCount == 0 && storedBytes == 0)
    {
        // Written without pixels.
        m_DataWidth = m_DataHeight = m_GLWidth = m_GLHeight = 0;
        m_MipMap = hasMipMap;
        return false;
    }
    char message[256];
    if (!IsValidTextureFormat(format))
    {
        std::snprintf(message, sizeof(message), "Texture '%s' has an unknown texture format (%d) and keeps no pixels",
                      GetName(), int(format));
        ErrorStringObject(message, this);
        return false;
    }
    const bool sizesValid = width > 0 && width <= kMaxTextureSide && height > 0 && height <= kMaxTextureSide &&
                            imageCount > 0 && imageCount <= 6;
    const uint32_t expectedImageSize = !sizesValid ? 0
                                       : hasMipMap ? CalculateImageSizeWithMipMaps(width, height, format)
                                                   : CalculateImageSize(width, height, format);
    if (!sizesValid || expectedImageSize != imageSize ||
        uint64_t(imageSize) * uint64_t(imageCount) != uint64_t(storedBytes))
    {
        std::snprintf(message, sizeof(message),
                      "Texture '%s' stores %u bytes of image data, which do not match %d x %d, format %d, %s and %d "
                      "image(s); it keeps no pixels",
                      GetName(), storedBytes, width, height, int(format), hasMipMap ? "with mip maps" : "no mip maps",
                      imageCount);
        ErrorStringObject(message, this);
        return false;
    }
    const MemoryLabel label = GetMemoryLabel() == kMemTextureCache ? kMemTextureCache : kMemTexture;
    m_TexData = ORVEX_NEW(SharedTextureData, kMemTexture)(label, width, height, format, imageSize, imageCount,
                                                          hasMipMap, true);
    if (!m_TexData->HasData())
    {
        ReleaseReference(m_TexData);
        return false;
    }
    m_DataWidth = width;
    m_DataHeight = height;
    m_MipMap = hasMipMap;
    m_GLWidth = ComputeUploadSize(width, hasMipMap, format);
    m_GLHeight = ComputeUploadSize(height, hasMipMap, format);
    SetTexelSize(1.0f / float(m_GLWidth), 1.0f / float(m_GLHeight));
    UpdatePowerOfTwoState();
    return true;
}

void Texture2D::SwapPixelBytesForFormat()
{
    if (m_TexData == nullptr)
        return;
    const TextureFormat format = m_TexData->GetFormat();
    uint8_t* bytes = m_TexData->GetData();
    const size_t size = m_TexData->GetDataSize();
    if (format == kTexFormatARGB4444 || format == kTexFormatRGB565 || format == kTexFormatRGBA4444)
    {
        for (size_t i = 0; i + 1 < size; i += 2)
            std::swap(bytes[i], bytes[i + 1]);
    }
    else if (format == kTexFormatARGBFloat)
    {
        for (size_t i = 0; i + 3 < size; i += 4)
        {
            std::swap(bytes[i], bytes[i + 3]);
            std::swap(bytes[i + 1], bytes[i + 2]);
        }
    }
}
