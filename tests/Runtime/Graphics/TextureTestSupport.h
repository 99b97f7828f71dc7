#pragma once
// A device that records the texture calls it receives, and a fixture that installs it with
// chosen capabilities and restores every global the texture code reads.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

struct RecordedUpload
{
    TextureID texture = 0;
    int dimension = 0;
    int width = 0, height = 0, depth = 0;
    TextureFormat format = kTexFormatNone;
    int mipCount = 0;
    uint32_t flags = 0;
    int colorSpace = 0;
    int faceDataSize = 0;
    std::vector<uint8_t> bytes;
};

struct RecordedParams
{
    TextureID texture = 0;
    int dimension = 0, filter = 0, wrap = 0, aniso = 0;
    bool hasMipMaps = false;
};

class RecordingTextureDevice : public GfxDeviceNull
{
public:
    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags,
                         int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    void ReleaseSharedTextureData(ThreadSharedObject* data) override;
    void SetTextureName(TextureID texture, const char* name) override;
    // Records the rectangle and fills it with a pixel value of its own.
    bool ReadbackImage(ImageReference& image, const RectInt& rect, int destX, int destY) override;

    std::vector<RecordedUpload> uploads;
    std::vector<TextureID> deleted;
    std::vector<RecordedParams> params;
    std::vector<std::pair<TextureID, std::string>> names;
    int releasedData = 0;
    std::vector<RectInt> readbacks;
};

// Registers the texture classes for the suite (the registry is restored after it).
void SetUpTextureClasses();

class TextureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpTextureClasses(); }
    void SetUp() override;
    void TearDown() override;
    // Non-power-of-two support 0, 1 or 2 and the maximum texture size.
    void SetCaps(int npotSupport, int maxTextureSize = 16384, bool volumeTextures = true);

    template <class T> T& NewTexture()
    {
        m_Objects.push_back(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
        return *static_cast<T*>(m_Objects.back());
    }
    void DestroyTexture(Object& texture);

    RecordingTextureDevice* device = nullptr;

private:
    std::vector<Object*> m_Objects;
    GraphicsCaps m_Caps;
    GfxDevice* m_Previous = nullptr;
    int m_MinAniso = 1, m_MaxAniso = 16, m_AnisoMode = 1, m_MipLimit = 0;
};
