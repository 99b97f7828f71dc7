#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostPhotoAlbum.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/JpegDecoder.h"
#include "ScriptAPI/Texture2D.h"
#include "Services/Managed/Core/Framework.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/TextureJPEGEncoding.h"
#include "tests/Services/Managed/ManagedServicesFixture.h"

namespace servicestest
{
namespace
{
using kvutil::Framework;

// A square picture, red on top and blue below, as PNG (engine rows: bottom first). Each
// band is whole blocks of the JPEG colour subsampling, so the bands keep their colours.
const int kSide = 16;

std::vector<uint8_t> TwoBandPNG()
{
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            uint8_t* pixel = &pixels[(size_t(y) * kSide + size_t(x)) * 4];
            const bool top = y >= kSide / 2;
            pixel[0] = top ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = top ? 0 : 255;
            pixel[3] = 255;
        }
    const ImageReference image(kSide, kSide, kSide * 4, kTexFormatRGBA32, pixels.data());
    dynamic_array<uint8_t> png;
    EXPECT_TRUE(EncodeToPNG(image, png));
    return std::vector<uint8_t>(png.begin(), png.end());
}

Ref<OrvexEngine::Texture2D> TextureWith(const std::vector<uint8_t>& encoded)
{
    Ref<OrvexEngine::Texture2D> texture = NewScriptObject<OrvexEngine::Texture2D>(kSide, kSide);
    texture->SetEncodedImage(encoded);
    return texture;
}

// The decoded JPEG, first row the top of the picture.
std::vector<uint8_t> DecodeJPEG(const std::vector<uint8_t>& jpeg, int& width, int& height)
{
    JpegDecoder decoder;
    decoder.SetSourceMemory(jpeg.data(), jpeg.size());
    width = decoder.GetWidth();
    height = decoder.GetHeight();
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    decoder.Decode(rgb.data(), width * 3, false, kTexFormatRGB24);
    EXPECT_FALSE(decoder.HasError());
    return rgb;
}

void ExpectNear(const uint8_t* pixel, int r, int g, int b)
{
    // JPEG is lossy: a wide tolerance still tells red from blue.
    EXPECT_LT(std::abs(pixel[0] - r), 60) << int(pixel[0]);
    EXPECT_LT(std::abs(pixel[1] - g), 60) << int(pixel[1]);
    EXPECT_LT(std::abs(pixel[2] - b), 60) << int(pixel[2]);
}

class TextureJPEGEncodingTest : public ManagedServicesTest
{
protected:
    std::vector<std::filesystem::path> FilesIn(const std::string& path)
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            files.push_back(entry.path());
        return files;
    }
};

TEST_F(TextureJPEGEncodingTest, ATexturesPictureEncodesUprightAtTheAskedQuality)
{
    const Ref<OrvexEngine::Texture2D> texture = TextureWith(TwoBandPNG());
    const std::vector<uint8_t> jpeg = kvinternal::EncodeTextureAsJPEG(*texture, 90);
    ASSERT_GE(jpeg.size(), 3u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> rgb = DecodeJPEG(jpeg, width, height);
    ASSERT_EQ(width, kSide);
    ASSERT_EQ(height, kSide);
    ExpectNear(&rgb[0], 255, 0, 0);
    ExpectNear(&rgb[rgb.size() - 3], 0, 0, 255);
    // 0 is the engine's default quality; out-of-range qualities are clamped.
    EXPECT_EQ(kvinternal::EncodeTextureAsJPEG(*texture, 0),
              kvinternal::EncodeTextureAsJPEG(*texture, kvinternal::kDefaultJPEGQuality));
    EXPECT_EQ(kvinternal::EncodeTextureAsJPEG(*texture, 101), kvinternal::EncodeTextureAsJPEG(*texture, 100));
    EXPECT_EQ(kvinternal::EncodeTextureAsJPEG(*texture, -5), kvinternal::EncodeTextureAsJPEG(*texture, 1));
    EXPECT_NE(kvinternal::EncodeTextureAsJPEG(*texture, 100), kvinternal::EncodeTextureAsJPEG(*texture, 1));
}

TEST_F(TextureJPEGEncodingTest, AJPEGPictureIsEncodedAgain)
{
    const Ref<OrvexEngine::Texture2D> png = TextureWith(TwoBandPNG());
    const Ref<OrvexEngine::Texture2D> texture = TextureWith(kvinternal::EncodeTextureAsJPEG(*png, 100));
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> rgb = DecodeJPEG(kvinternal::EncodeTextureAsJPEG(*texture, 100), width, height);
    ASSERT_EQ(width, kSide);
    ASSERT_EQ(height, kSide);
    ExpectNear(&rgb[0], 255, 0, 0);
    ExpectNear(&rgb[rgb.size() - 3], 0, 0, 255);
}

TEST_F(TextureJPEGEncodingTest, ATextureWithoutADecodablePictureEncodesToNothing)
{
    std::vector<uint8_t> truncated = TwoBandPNG();
    truncated.resize(truncated.size() / 2);
    const std::vector<std::vector<uint8_t>> pictures = {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, truncated,
                                                        {0xFF, 0xD8, 0xFF, 0x00}};
    for (const std::vector<uint8_t>& picture : pictures)
        EXPECT_TRUE(kvinternal::EncodeTextureAsJPEG(*TextureWith(picture), 0).empty()) << picture.size();
}

TEST_F(TextureJPEGEncodingTest, SaveToGalleryStoresTheTextureAsJPEGInTheAlbum)
{
    kvutil::PluginRegistry::Startup();
    std::vector<std::string> answers;
    Framework::SaveToGallery(TextureWith(TwoBandPNG()), "g", "shot", [&answers](bool success, const std::string& link) {
        answers.push_back((success ? "true:" : "false:") + link);
    });
    Frame();
    ASSERT_EQ(answers, std::vector<std::string>{"true:assets-library://IMG_0001.jpg"});
    const std::vector<std::filesystem::path> files = FilesIn(GetHostPhotoAlbumFolder());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream file(files[0], std::ios::binary);
    const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> rgb = DecodeJPEG(saved, width, height);
    EXPECT_EQ(width, kSide);
    EXPECT_EQ(height, kSide);
}

TEST_F(TextureJPEGEncodingTest, ATextureThatCannotBeEncodedAnswersFalseAndSharesNothing)
{
    kvutil::PluginRegistry::Startup();
    TakeEngineLog();
    std::vector<std::string> answers;
    Framework::SaveToGallery(TextureWith({}), "g", "shot", [&answers](bool success, const std::string& link) {
        answers.push_back((success ? "true:" : "false:") + link);
    });
    EXPECT_TRUE(answers.empty());
    Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"false:"});
    EXPECT_TRUE(FilesIn(GetHostPhotoAlbumFolder()).empty());
    Framework::Share("t", "m", TextureWith({}));
    EXPECT_TRUE(GetOpenHostShareSheets().empty());
    EXPECT_TRUE(FilesIn(Framework::GetSharedPictureFolder()).empty());
    const std::vector<std::string> log = TakeEngineLog();
    EXPECT_EQ(log, (std::vector<std::string>{"Framework.SaveToGallery: the texture could not be encoded as JPEG",
                                             "Framework.Share: the texture could not be encoded as JPEG"}));
}

TEST_F(TextureJPEGEncodingTest, SharingATextureWritesItAsJPEG)
{
    kvutil::PluginRegistry::Startup();
    Framework::Share("t", "m", TextureWith(TwoBandPNG()));
    ASSERT_EQ(GetOpenHostShareSheets().size(), 1u);
    const std::string path = GetOpenHostShareSheets()[0].imagePath;
    ASSERT_FALSE(path.empty());
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int width = 0;
    int height = 0;
    DecodeJPEG(saved, width, height);
    EXPECT_EQ(width, kSide);
    EXPECT_EQ(height, kSide);
    ASSERT_TRUE(CloseHostShareSheet(true));
    Frame();
    EXPECT_FALSE(std::filesystem::exists(path));
}
} // namespace
} // namespace servicestest
