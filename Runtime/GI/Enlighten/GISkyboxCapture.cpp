#include "Runtime/GI/Enlighten/GISkyboxCapture.h"
#include <vector>
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/SkyboxRendering.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"

namespace
{
struct FaceAxes
{
    float right[3], up[3], forward[3];
};

const FaceAxes kFaces[6] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};
const int kSixSidedPass[6] = {2, 3, 4, 5, 0, 1};
// The built-in main-light colour vector.
constexpr int kVecLightColor0 = 34;

Matrix4x4f FaceView(const FaceAxes& axes)
{
    Matrix4x4f view;
    view.SetIdentity();
    for (int column = 0; column < 3; ++column)
    {
        view.Get(0, column) = axes.right[column];
        view.Get(1, column) = axes.up[column];
        view.Get(2, column) = axes.forward[column];
    }
    return view;
}

int PassCount(Material& material)
{
    return material.GetPassCount();
}
} // namespace

bool CaptureSkyboxEnvironment(Material& skybox, int resolution, float* output)
{
    GfxDevice* device = ActiveGraphicsDevice();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    if (device == nullptr || pool == nullptr || !RenderTexture::IsEnabled())
        return false;
    const bool beganFrame = !device->IsInsideFrame();
    if (beganFrame)
    {
        device->BeginFrame();
        if (!device->IsValidState())
        {
            device->EndFrame();
            return false;
        }
    }
    RenderTexture* target = nullptr;
    TextureFormat readFormat = kTexFormatARGBFloat;
    if (GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf])
        target = pool->GetTempBuffer(resolution, resolution, 1, kRTFormatARGBHalf, 0, kTempBufferReadWriteDefault, 1);
    if (target == nullptr)
    {
        readFormat = kTexFormatARGB32;
        target = pool->GetTempBuffer(resolution, resolution, 1, kRTFormatARGB32, 0, kTempBufferReadWriteDefault, 1);
    }
    if (target == nullptr)
    {
        if (beganFrame)
            device->EndFrame();
        return false;
    }

    RenderTexture* previous = RenderTexture::GetActive();
    const int texelBytes = readFormat == kTexFormatARGBFloat ? 16 : 4;
    std::vector<uint8_t> pixels(size_t(resolution) * size_t(resolution) * size_t(texelBytes));
    ImageReference image(resolution, resolution, resolution * texelBytes, readFormat, pixels.data());
    const RenderSettings* settings = GetRenderSettingsPtr();
    const GIEnvironmentConversion context = {output, settings ? settings->GetAmbientIntensity() : 1.0f};
    {
        DeviceMVPMatricesSaver saved(*device);
        RenderTexture::SetActive(target, 0, -1);
        device->SetUserBackfaceMode(true);
        Matrix4x4f projection;
        projection.SetPerspective(90.0f, 1.0f, 0.1f, 10.0f);
        device->SetProjectionMatrix(projection);
        // The sun's direction as skies read it, without its light.
        SetupSkyboxLight(*device);
        device->GetBuiltinParamValues().SetVectorParam(kVecLightColor0, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        const int passes = PassCount(skybox);
        Matrix4x4f identity;
        identity.SetIdentity();
        for (int face = 0; face < 6; ++face)
        {
            device->SetViewMatrix(FaceView(kFaces[face]));
            device->SetWorldMatrix(identity);
            device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
            if (passes == 6)
                DrawSkyboxFace(skybox, kSixSidedPass[face]);
            else
                DrawSkyboxPasses(skybox);
            device->ReadbackImage(image, RectInt{0, 0, resolution, resolution}, 0, 0);
            ConvertGIEnvironmentFace(context, image, face);
        }
        device->SetUserBackfaceMode(false);
        RenderTexture::SetActive(previous, 0, -1);
    }
    pool->ReleaseTempBuffer(target);
    if (beganFrame)
        device->EndFrame();
    return true;
}
