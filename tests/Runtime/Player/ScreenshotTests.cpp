#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/Screenshot.h"
#include "tests/Runtime/Player/ScreenshotFile.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
// Each read-back k fills pixel (x, y) with (10 + 50 k, 8 x, 8 y, 255), so a pixel of the
// file tells which read-back it came from and where in it.
class CaptureDevice : public GfxDeviceNull
{
public:
    bool CaptureScreenshot(const RectInt& rect, uint8_t* rgba32) override
    {
        const int index = int(rects.size());
        rects.push_back(rect);
        if (onCapture)
            onCapture(index);
        if (index == failingCapture || failAll)
            return false;
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x)
            {
                uint8_t* pixel = rgba32 + (size_t(y) * size_t(rect.width) + size_t(x)) * 4;
                pixel[0] = uint8_t(10 + 50 * index);
                pixel[1] = uint8_t(8 * x);
                pixel[2] = uint8_t(8 * y);
                pixel[3] = 255;
            }
        return true;
    }

    std::vector<RectInt> rects;
    std::function<void(int)> onCapture;
    int failingCapture = -1;
    bool failAll = false;
};

void ExpectPixel(const ScreenshotFile& file, int x, int y, int r, int g, int b)
{
    const uint8_t* pixel = file.Pixel(x, y);
    EXPECT_EQ(r, pixel[0]) << x << "," << y;
    EXPECT_EQ(g, pixel[1]) << x << "," << y;
    EXPECT_EQ(b, pixel[2]) << x << "," << y;
}

int gOverlayCalls = 0;
void CountOverlay()
{
    ++gOverlayCalls;
}

class ScreenshotTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Object::InitializeAllClasses();
    }

    void SetUp() override
    {
        m_SavedDevice = ActiveGraphicsDeviceUnchecked();
        SetActiveGraphicsDevice(&device);
        m_OwnsManager = GetCameraManagerPtr() == nullptr;
        if (m_OwnsManager)
            CreateCameraManager();
        m_SavedWindow = GetCameraManager().GetWindowRect();
        GetCameraManager().SetWindowRect(Rectf(0, 0, 3, 2));
        GetGlobalAnisoLimits(m_SavedAnisoMinimum, m_SavedAnisoMaximum);
        folder = TestTempFolder("screenshot");
    }

    void TearDown() override
    {
        WaitForScreenshotThread();
        for (Orvex::GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        // A test that failed before its capture leaves nothing pending for the next.
        if (IsScreenshotRequested())
        {
            device.failAll = true;
            LogCapture quiet;
            CapturePendingScreenshot();
        }
        GetCameraManager().SetWindowRect(m_SavedWindow);
        if (m_OwnsManager)
            DestroyCameraManager();
        SetGlobalAnisoLimits(m_SavedAnisoMinimum, m_SavedAnisoMaximum);
        GetPlayerLoopCallbacks().CanvasRenderOverlay = nullptr;
        SetActiveGraphicsDevice(m_SavedDevice);
    }

    std::string Capture(const std::string& name, int superSize)
    {
        const std::string path = folder + "/" + name;
        std::filesystem::remove(path);
        RequestScreenshot(path.c_str(), superSize);
        CapturePendingScreenshot();
        WaitForScreenshotThread();
        return path;
    }

    Camera& NewCamera(bool orthographic)
    {
        Orvex::GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        m_GameObjects.push_back(&gameObject);
        Camera& camera = *static_cast<Camera*>(gameObject.GetComponentByClassID(ClassID(Camera)));
        camera.SetOrthographic(orthographic);
        return camera;
    }

    Texture2D& NewTexture(bool mipMaps, float mipBias)
    {
        Texture2D* texture =
            static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemTexture, ObjectCreationMode::Default));
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32, mipMaps ? kTexInitMipMaps : 0);
        texture->GetSettings().m_MipBias = mipBias;
        m_Objects.push_back(texture);
        return *texture;
    }

    CaptureDevice device;
    std::string folder;
    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Objects;

private:
    GfxDevice* m_SavedDevice = nullptr;
    bool m_OwnsManager = false;
    Rectf m_SavedWindow;
    int m_SavedAnisoMinimum = 1, m_SavedAnisoMaximum = 16;
};
} // namespace

TEST_F(ScreenshotTest, NothingPendingCapturesNothing)
{
    EXPECT_FALSE(IsScreenshotRequested());
    CapturePendingScreenshot();
    EXPECT_TRUE(device.rects.empty());
}

// Factor 1, 0 and negative factors all mean screen resolution.
TEST_F(ScreenshotTest, FactorsBelowTwoWriteTheWindowRectAsAnRgbPng)
{
    GetCameraManager().SetWindowRect(Rectf(1.7f, 2.2f, 4.9f, 3.5f));
    for (const int factor : {1, 0, -3})
    {
        device.rects.clear();
        const std::string path = Capture("screen" + std::to_string(factor + 3) + ".png", factor);
        EXPECT_FALSE(IsScreenshotRequested());
        ASSERT_EQ(1u, device.rects.size());
        // Each edge of the window rect truncated toward zero.
        EXPECT_EQ(1, device.rects[0].x);
        EXPECT_EQ(2, device.rects[0].y);
        EXPECT_EQ(4, device.rects[0].width);
        EXPECT_EQ(3, device.rects[0].height);
        ScreenshotFile file;
        ASSERT_TRUE(ReadScreenshotFile(path, file)) << factor;
        EXPECT_EQ(4, file.width);
        EXPECT_EQ(3, file.height);
        EXPECT_EQ(2, file.colorType) << "a PNG without alpha";
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                ExpectPixel(file, x, y, 10, 8 * x, 8 * y);
    }
}

TEST_F(ScreenshotTest, FactorTwoInterleavesFourTilesIntoTwiceTheSize)
{
    gOverlayCalls = 0;
    GetPlayerLoopCallbacks().CanvasRenderOverlay = &CountOverlay;
    const std::string path = Capture("twice.png", 2);
    ASSERT_EQ(4u, device.rects.size());
    for (const RectInt& rect : device.rects)
    {
        EXPECT_EQ(3, rect.width);
        EXPECT_EQ(2, rect.height);
    }
    // The overlay is drawn over every tile.
    EXPECT_EQ(4, gOverlayCalls);
    ScreenshotFile file;
    ASSERT_TRUE(ReadScreenshotFile(path, file));
    EXPECT_EQ(6, file.width);
    EXPECT_EQ(4, file.height);
    EXPECT_EQ(2, file.colorType);
    // Tiles are read row by row: read-back k is tile (row k / 2, column k % 2), and its pixel
    // (u, v) lands at (2u + column, 2v + row).
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ExpectPixel(file, x, y, 10 + 50 * ((y % 2) * 2 + x % 2), 8 * (x / 2), 8 * (y / 2));
    // Tile (row 0, column 1) fills the odd columns of the even rows.
    for (int y = 0; y < 4; y += 2)
        for (int x = 1; x < 6; x += 2)
            EXPECT_EQ(60, file.Pixel(x, y)[0]);
}

TEST_F(ScreenshotTest, AScreenThatCannotBeReadLogsAndWritesNoFile)
{
    device.failAll = true;
    LogCapture log;
    const std::string path = folder + "/unread.png";
    std::filesystem::remove(path);
    RequestScreenshot(path.c_str(), 1);
    EXPECT_FALSE(CapturePendingScreenshot());
    EXPECT_FALSE(WaitForScreenshotThread());
    EXPECT_TRUE(log.Contains("Failed to capture screen shot " + path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(IsScreenshotRequested());
    // The failure is told once; nothing pending is no failure.
    EXPECT_TRUE(CapturePendingScreenshot());
    EXPECT_TRUE(WaitForScreenshotThread());
}

// In a super-sized capture a tile that cannot be read is skipped without a message.
TEST_F(ScreenshotTest, AnUnreadTileOfASupersizedCaptureIsSkippedQuietly)
{
    device.failingCapture = 2;
    LogCapture log;
    const std::string path = Capture("tile.png", 2);
    EXPECT_FALSE(log.Contains("Failed to capture screen shot"));
    ScreenshotFile file;
    ASSERT_TRUE(ReadScreenshotFile(path, file));
    ExpectPixel(file, 1, 0, 60, 0, 0);
    ExpectPixel(file, 1, 1, 160, 0, 0);
}

TEST_F(ScreenshotTest, AFileThatCannotBeWrittenLogsTheStoreFailure)
{
    LogCapture log;
    const std::string path = folder + "/no such folder/shot.png";
    RequestScreenshot(path.c_str(), 1);
    EXPECT_TRUE(CapturePendingScreenshot());
    EXPECT_FALSE(WaitForScreenshotThread());
    EXPECT_TRUE(log.Contains("Failed to store screen shot " + path + ": No such file or directory"));
    EXPECT_FALSE(log.Contains("Failed to capture screen shot"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(WaitForScreenshotThread());
}

// The picture replaces the file whole: another name of the old file keeps the old bytes,
// and no temporary file stays behind.
TEST_F(ScreenshotTest, AScreenshotReplacesTheFileWhole)
{
    const std::string sub = folder + "/whole";
    std::filesystem::remove_all(sub);
    std::filesystem::create_directories(sub);
    const std::string path = sub + "/shot.png";
    {
        std::ofstream(path, std::ios::binary) << "old picture";
    }
    std::filesystem::create_hard_link(path, sub + "/other name");
    RequestScreenshot(path.c_str(), 1);
    ASSERT_TRUE(CapturePendingScreenshot());
    ASSERT_TRUE(WaitForScreenshotThread());
    ScreenshotFile file;
    EXPECT_TRUE(ReadScreenshotFile(path, file));
    std::ifstream other(sub + "/other name", std::ios::binary);
    const std::string otherText((std::istreambuf_iterator<char>(other)), std::istreambuf_iterator<char>());
    EXPECT_EQ("old picture", otherText);
    size_t entries = 0;
    for (auto it = std::filesystem::directory_iterator(sub); it != std::filesystem::directory_iterator(); ++it)
        ++entries;
    EXPECT_EQ(2u, entries);
}

TEST_F(ScreenshotTest, ANewRequestReplacesThePendingOneAndAnEmptyPathIsRefused)
{
    const std::string first = folder + "/first.png";
    const std::string second = folder + "/second.png";
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    RequestScreenshot(first.c_str(), 3);
    RequestScreenshot(second.c_str(), 1);
    {
        LogCapture log;
        RequestScreenshot("", 2);
        RequestScreenshot(nullptr, 2);
        EXPECT_EQ(2u, log.messages.size());
    }
    ASSERT_TRUE(IsScreenshotRequested());
    EXPECT_EQ(second, GetScreenshotRequest().path);
    EXPECT_EQ(1, GetScreenshotRequest().superSize);
    CapturePendingScreenshot();
    WaitForScreenshotThread();
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_FALSE(std::filesystem::exists(first));
}

// Each tile is shifted by its own fraction of a pixel: tile column c moves the picture by
// (c / s - 0.5) pixels of the camera's viewport.
TEST_F(ScreenshotTest, EachTileShiftsTheScreenCamerasProjectionAndTheCaptureRestoresIt)
{
    GetCameraManager().SetWindowRect(Rectf(0, 0, 8, 4));
    Camera& ortho = NewCamera(true);
    Camera& perspective = NewCamera(false);
    perspective.SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    const Matrix4x4f orthoBase = ortho.GetProjectionMatrix();
    const Matrix4x4f perspectiveBase = perspective.GetProjectionMatrix();
    std::vector<Matrix4x4f> orthoSeen, perspectiveSeen;
    device.onCapture = [&](int) {
        orthoSeen.push_back(ortho.GetProjectionMatrix());
        perspectiveSeen.push_back(perspective.GetProjectionMatrix());
    };
    Capture("shifted.png", 2);
    ASSERT_EQ(4u, orthoSeen.size());
    for (int tile = 0; tile < 4; ++tile)
    {
        const int row = tile / 2, column = tile % 2;
        // Orthographic: the translation column; viewport 8 x 4 pixels.
        EXPECT_FLOAT_EQ(orthoBase[12] - (column / 2.0f - 0.5f) / 4.0f, orthoSeen[tile][12]) << tile;
        EXPECT_FLOAT_EQ(orthoBase[13] - (row / 2.0f - 0.5f) / 2.0f, orthoSeen[tile][13]) << tile;
        // Perspective: the third column; viewport 4 x 4 pixels.
        EXPECT_FLOAT_EQ(perspectiveBase[8] + (column / 2.0f - 0.5f) / 2.0f, perspectiveSeen[tile][8]) << tile;
        EXPECT_FLOAT_EQ(perspectiveBase[9] + (row / 2.0f - 0.5f) / 2.0f, perspectiveSeen[tile][9]) << tile;
    }
    // Column 1 of a factor-2 capture is not shifted at all, column 0 by half a pixel.
    EXPECT_FLOAT_EQ(orthoBase[12], orthoSeen[1][12]);
    EXPECT_NE(orthoSeen[0][12], orthoSeen[1][12]);

    EXPECT_TRUE(ortho.IsProjectionImplicit());
    EXPECT_TRUE(perspective.IsProjectionImplicit());
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(orthoBase[i], ortho.GetProjectionMatrix()[i]) << i;
        EXPECT_FLOAT_EQ(perspectiveBase[i], perspective.GetProjectionMatrix()[i]) << i;
    }
    EXPECT_EQ(0.5f, perspective.GetNormalizedViewportRect().width);
}

// With a threaded device the capture runs on the render thread while the main thread goes on:
// a request made during a capture neither changes the file being written nor is lost.
TEST_F(ScreenshotTest, ARequestMadeDuringACaptureWaitsForTheNextPresent)
{
    const std::string first = folder + "/captured.png";
    const std::string second = folder + "/asked-during-capture.png";
    std::filesystem::remove(first);
    std::filesystem::remove(second);
    device.onCapture = [&](int) { RequestScreenshot(second.c_str(), 1); };
    RequestScreenshot(first.c_str(), 1);
    CapturePendingScreenshot();
    WaitForScreenshotThread();
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    ASSERT_TRUE(IsScreenshotRequested());
    device.onCapture = nullptr;
    CapturePendingScreenshot();
    WaitForScreenshotThread();
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_FALSE(IsScreenshotRequested());
}

TEST_F(ScreenshotTest, ACameraDestroyedDuringTheCaptureIsSkippedAfterwards)
{
    Camera& kept = NewCamera(true);
    Orvex::GameObject& doomed = CreateGameObjectWithComponents("Doomed", "Transform", "Camera", nullptr);
    device.onCapture = [&](int index) {
        if (index == 0)
            DestroyGameObjectHierarchy(doomed);
    };
    const std::string path = Capture("destroyed.png", 2);
    EXPECT_EQ(4u, device.rects.size());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(kept.IsProjectionImplicit());
}

// Mip-mapped 2D textures sample finer while the tiles render; every bias and the anisotropic
// limits are back afterwards, also for a texture destroyed on the way.
TEST_F(ScreenshotTest, TexturesAndAnisotropyAreSharpenedDuringTheTilesAndRestored)
{
    SetGlobalAnisoLimits(2, 9);
    Texture2D& mipMapped = NewTexture(true, 0.25f);
    Texture2D& flat = NewTexture(false, 0.5f);
    Texture2D* doomed = &NewTexture(true, 0.0f);
    m_Objects.pop_back();
    std::vector<float> mipMappedBias, flatBias;
    std::vector<int> anisoMinimum, anisoMaximum;
    device.onCapture = [&](int index) {
        mipMappedBias.push_back(mipMapped.GetSettings().m_MipBias);
        flatBias.push_back(flat.GetSettings().m_MipBias);
        int minimum = 0, maximum = 0;
        GetGlobalAnisoLimits(minimum, maximum);
        anisoMinimum.push_back(minimum);
        anisoMaximum.push_back(maximum);
        if (index == 0 && doomed != nullptr)
        {
            DestroySingleObject(doomed);
            doomed = nullptr;
        }
    };
    Capture("sharp.png", 4);
    ASSERT_EQ(16u, mipMappedBias.size());
    for (size_t i = 0; i < mipMappedBias.size(); ++i)
    {
        // -1 - log2(4) added.
        EXPECT_FLOAT_EQ(0.25f - 3.0f, mipMappedBias[i]);
        EXPECT_FLOAT_EQ(0.5f, flatBias[i]);
        EXPECT_EQ(16, anisoMinimum[i]);
        EXPECT_EQ(16, anisoMaximum[i]);
    }
    EXPECT_FLOAT_EQ(0.25f, mipMapped.GetSettings().m_MipBias);
    EXPECT_FLOAT_EQ(0.5f, flat.GetSettings().m_MipBias);
    int minimum = 0, maximum = 0;
    GetGlobalAnisoLimits(minimum, maximum);
    EXPECT_EQ(2, minimum);
    EXPECT_EQ(9, maximum);
}
