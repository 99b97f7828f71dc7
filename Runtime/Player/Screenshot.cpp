#include "Runtime/Player/Screenshot.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Platform/Posix/DurableFile.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Serialize/EngineHooks.h"

namespace
{
// Asked for on the main thread, taken by the present, which runs on the render thread when
// the device is threaded: under the lock.
ScreenshotRequest gRequest = {nullptr, 0};
Mutex gRequestMutex;
// Lives from program start to exit; writes one file at a time.
Thread gScreenshotThread;

constexpr int kCaptureAnisoLimit = 16;

struct RecordedCamera
{
    InstanceID id;
    Rectf viewport;
};

struct RecordedTexture
{
    InstanceID id;
    float mipBias;
};

Object* LiveObjectOf(InstanceID id, int classID)
{
    Object* object = Object::IDToPointer(id);
    return object != nullptr && object->IsDerivedFrom(classID) ? object : nullptr;
}

Camera* LiveCamera(InstanceID id)
{
    return static_cast<Camera*>(LiveObjectOf(id, ClassID(Camera)));
}

Texture* LiveTexture(InstanceID id)
{
    return static_cast<Texture*>(LiveObjectOf(id, ClassID(Texture)));
}

Image* NewImage(int width, int height)
{
    return ORVEX_NEW(Image, kMemTexture)(width, height, kTexFormatRGBA32);
}

void DeleteImage(Image* image)
{
    ORVEX_DELETE(image, kMemTexture);
}

char* CopyPath(const char* path)
{
    const size_t size = std::strlen(path) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy != nullptr)
        std::memcpy(copy, path, size);
    return copy;
}

bool CaptureInto(GfxDevice* device, const RectInt& rect, Image& image)
{
    return device != nullptr && image.GetImageData() != nullptr && device->CaptureScreenshot(rect, image.GetImageData());
}

// The sub-pixel shift of tile (row, column) of an s x s capture, in clip units of the
// camera's viewport. The fractions are taken in floating point: an integer c / s would be
// 0 for every tile and all tiles would be the same picture.
void ShiftProjection(Camera& camera, int row, int column, int superSize)
{
    camera.ResetProjectionMatrix();
    const Rectf viewport = camera.GetScreenViewportRect();
    Matrix4x4f projection = camera.GetProjectionMatrix();
    const float s = float(superSize);
    const float dx = (float(column) / s - 0.5f) / (viewport.width * 0.5f);
    const float dy = (float(row) / s - 0.5f) / (viewport.height * 0.5f);
    if (camera.GetOrthographic())
    {
        projection[12] -= dx;
        projection[13] -= dy;
    }
    else
    {
        projection[8] += dx;
        projection[9] += dy;
    }
    camera.SetProjectionMatrix(projection);
}

// Tile pixel (u, v) goes to (u * s + column, v * s + row) of the result.
void InterleaveTile(const Image& tile, Image& result, int row, int column, int superSize)
{
    const int width = tile.GetWidth();
    const int height = tile.GetHeight();
    for (int v = 0; v < height; ++v)
    {
        const uint32_t* source = reinterpret_cast<const uint32_t*>(tile.GetRowPtr(v));
        uint32_t* target = reinterpret_cast<uint32_t*>(result.GetRowPtr(v * superSize + row));
        for (int u = 0; u < width; ++u)
            target[u * superSize + column] = source[u];
    }
}

Image* CaptureSupersized(GfxDevice* device, const RectInt& rect, int superSize)
{
    Image* result = NewImage(rect.width * superSize, rect.height * superSize);
    Image tile(rect.width, rect.height, kTexFormatRGBA32);
    if (result->GetImageData() == nullptr || tile.GetImageData() == nullptr)
    {
        DeleteImage(result);
        return nullptr;
    }

    CameraManager& manager = GetCameraManager();
    dynamic_array<RecordedCamera> cameras(kMemTempAlloc);
    for (InstanceID id : manager.GetOnscreenCameraIDs())
        if (Camera* camera = LiveCamera(id))
            cameras.push_back(RecordedCamera{id, camera->GetNormalizedViewportRect()});

    dynamic_array<Object*> found(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(Texture), &found, false);
    dynamic_array<RecordedTexture> textures(kMemTempAlloc);
    const float extraBias = -1.0f - std::log2(float(superSize));
    for (Object* object : found)
    {
        Texture& texture = *static_cast<Texture*>(object);
        textures.push_back(RecordedTexture{texture.GetInstanceID(), texture.GetSettings().m_MipBias});
        if (texture.HasMipMap() && texture.GetDimension() == kTexDim2D)
            texture.GetSettings().m_MipBias += extraBias;
        texture.ApplySettings();
    }

    int anisoMinimum = 0, anisoMaximum = 0;
    GetGlobalAnisoLimits(anisoMinimum, anisoMaximum);
    SetGlobalAnisoLimits(kCaptureAnisoLimit, kCaptureAnisoLimit);

    for (int row = 0; row < superSize; ++row)
        for (int column = 0; column < superSize; ++column)
        {
            for (const RecordedCamera& recorded : cameras)
                if (Camera* camera = LiveCamera(recorded.id))
                    ShiftProjection(*camera, row, column, superSize);
            manager.RenderOnscreenCameras();
            if (PlayerLoopCallback overlay = GetPlayerLoopCallbacks().CanvasRenderOverlay)
                overlay();
            // A tile that cannot be read leaves its pixels of the result as they were.
            if (CaptureInto(device, rect, tile))
                InterleaveTile(tile, *result, row, column, superSize);
        }

    SetGlobalAnisoLimits(anisoMinimum, anisoMaximum);
    for (const RecordedTexture& recorded : textures)
        if (Texture* texture = LiveTexture(recorded.id))
        {
            texture->GetSettings().m_MipBias = recorded.mipBias;
            texture->ApplySettings();
        }
    for (const RecordedCamera& recorded : cameras)
        if (Camera* camera = LiveCamera(recorded.id))
        {
            camera->SetNormalizedViewportRect(recorded.viewport);
            camera->ResetProjectionMatrix();
        }
    return result;
}

void* ScreenshotThreadMain(void* job)
{
    StoreScreenshot(static_cast<ScreenshotJob*>(job));
    return nullptr;
}

// A capture or store failed since the last wait; set on either thread.
std::atomic<bool> gScreenshotFailed{false};
} // namespace

ScreenshotRequest GetScreenshotRequest()
{
    Mutex::AutoLock lock(gRequestMutex);
    return gRequest;
}

void RequestScreenshot(const char* path, int superSize)
{
    if (path == nullptr || *path == '\0')
    {
        ErrorString("A screenshot needs the path of the file to write");
        return;
    }
    char* copy = CopyPath(path);
    if (copy == nullptr)
        return;
    Mutex::AutoLock lock(gRequestMutex);
    std::free(gRequest.path);
    gRequest.path = copy;
    gRequest.superSize = superSize;
}

bool IsScreenshotRequested()
{
    Mutex::AutoLock lock(gRequestMutex);
    return gRequest.path != nullptr;
}

bool CapturePendingScreenshot()
{
    // Taken whole: a request made while this one is captured waits for the next present.
    ScreenshotRequest request;
    {
        Mutex::AutoLock lock(gRequestMutex);
        request = gRequest;
        gRequest.path = nullptr;
    }
    if (request.path == nullptr)
        return true;
    // Present runs on the render thread when the device is threaded: there the capture goes
    // to the real device, since the client would wait for a reply from this very thread.
    GfxDevice* device = IsRealGfxDeviceThread() && RealGraphicsDeviceUnchecked() != nullptr
                            ? RealGraphicsDeviceUnchecked()
                            : (HasActiveGraphicsDevice() ? ActiveGraphicsDevice() : nullptr);
    const Rectf window = GetCameraManagerPtr() != nullptr ? GetCameraManager().GetWindowRect() : Rectf();
    const RectInt rect{int(window.x), int(window.y), int(window.width), int(window.height)};
    const int superSize = request.superSize;

    Image* image = nullptr;
    if (rect.width > 0 && rect.height > 0)
    {
        if (superSize < 2)
        {
            image = NewImage(rect.width, rect.height);
            if (!CaptureInto(device, rect, *image))
            {
                DeleteImage(image);
                image = nullptr;
            }
        }
        else if (GetCameraManagerPtr() != nullptr)
            image = CaptureSupersized(device, rect, superSize);
    }

    if (image != nullptr)
    {
        ScreenshotJob* job = ORVEX_NEW(ScreenshotJob, kMemDefault)();
        job->path = request.path;
        job->image = image;
        // The job takes the path.
        request.path = nullptr;
        gScreenshotThread.WaitForExit(false);
        // The engine's shutdown waits for the file being written; the failure stays for the
        // caller's own wait.
        GetEngineHooks().stopScreenshotWorker = [] { gScreenshotThread.WaitForExit(false); };
        gScreenshotThread.SetName("Screenshot");
        gScreenshotThread.Run(&ScreenshotThreadMain, job);
    }
    else
    {
        gScreenshotFailed.store(true);
        const std::string message = std::string("Failed to capture screen shot ") + request.path;
        DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
    }
    std::free(request.path);
    return image != nullptr;
}

bool StoreScreenshot(ScreenshotJob* job)
{
    Image& image = *job->image;
    image.ReformatImage(image.GetWidth(), image.GetHeight(), kTexFormatRGB24);
    // RGB24 has no alpha, so the file is a PNG without alpha.
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    buffer.reserve(4096);
    const bool encoded = EncodeToPNG(image, buffer) && !buffer.empty();
    int error = 0;
    // Replaced whole: a reader never sees half a picture, nor a crash leaves one.
    const bool stored = encoded && WriteFileDurably(job->path, buffer.data(), buffer.size(), 0666, &error);
    if (!stored)
    {
        gScreenshotFailed.store(true);
        const std::string message = std::string("Failed to store screen shot ") + job->path + ": " +
                                    (encoded ? std::strerror(error) : "the picture could not be encoded");
        DebugLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
    }
    DeleteImage(job->image);
    std::free(job->path);
    ORVEX_DELETE(job, kMemDefault);
    return stored;
}

bool WaitForScreenshotThread()
{
    gScreenshotThread.WaitForExit(false);
    return !gScreenshotFailed.exchange(false);
}
