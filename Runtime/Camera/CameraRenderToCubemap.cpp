// A camera's surroundings rendered face by face into a cube texture: a readable cube map gets
// the pixels read back, a cube render texture gets each face blitted.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"

namespace
{
constexpr int kCubeDimension = 4;
constexpr int kTexFormatRGB24Code = 3;
constexpr int kTexFormatARGB32Code = 5;
constexpr int kCubemapDepthCode = 2;
constexpr int kFaceCount = 6;

// Each face's view axes x, y, z (the rows of its world-to-camera rotation).
constexpr float kFaceAxes[kFaceCount][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

Matrix4x4f FaceWorldToCamera(int face, const Vector3f& position)
{
    Matrix4x4f m = Matrix4x4f::identity;
    for (int row = 0; row < 3; ++row)
    {
        const float* axis = kFaceAxes[face][row];
        for (int column = 0; column < 3; ++column)
            m.Get(row, column) = axis[column];
        m.Get(row, 3) = -(axis[0] * position.x + axis[1] * position.y + axis[2] * position.z);
    }
    return m;
}
} // namespace

bool Camera::RenderToCubemap(Texture* texture, int faceMask,
                             void (*cullCallback)(const SceneNode*, const AABB*, IndexList&, void*), void* cullData)
{
    GfxDevice* device = ActiveGraphicsDevice();
    RenderTextureFormat format = device != nullptr ? device->GetDefaultRTFormat() : kRTFormatARGB32;
    Cubemap* cubemap = texture != nullptr && texture->IsDerivedFrom(ClassID(Cubemap)) ? static_cast<Cubemap*>(texture)
                                                                                      : nullptr;
    RenderTexture* cubeTarget = texture != nullptr && texture->IsDerivedFrom(ClassID(RenderTexture))
                                    ? static_cast<RenderTexture*>(texture)
                                    : nullptr;
    if (cubemap != nullptr)
    {
        if (!cubemap->GetIsReadable())
        {
            ErrorString("Unable to render to cubemap, make sure it's marked as'Readable'");
            return false;
        }
        const int stored = int(cubemap->GetTextureFormat());
        if (stored != kTexFormatRGB24Code && stored != kTexFormatARGB32Code)
        {
            ErrorStringObject("Unsupported cubemap format - needs to be ARGB32 or RGB24", this);
            return false;
        }
    }
    else if (cubeTarget != nullptr)
    {
        if (cubeTarget->GetDimension() != kCubeDimension)
        {
            ErrorStringObject("Render texture must be a cubemap", this);
            return false;
        }
        format = cubeTarget->GetColorFormat();
    }
    else
    {
        ErrorStringObject("A valid Cubemap texture or render texture must be provided", this);
        return false;
    }
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (device == nullptr || !caps.hasRenderToTexture || !caps.hasRenderToCubemap || !RenderTexture::IsEnabled())
        return false;

    bool beganFrame = false;
    if (!device->IsInsideFrame())
    {
        device->BeginFrame();
        beganFrame = true;
    }
    if (!device->IsValidState())
    {
        if (beganFrame)
            device->EndFrame();
        return false;
    }
    FlushRendererUpdates();
    const int size = texture->GetDataWidth();
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    RenderTexture* temporary =
        pool != nullptr ? pool->GetTempBuffer(size, size, kCubemapDepthCode, format, 0, kTempBufferReadWriteDefault, 1)
                        : nullptr;
    if (temporary == nullptr)
    {
        ErrorStringObject("Error while rendering to cubemap - failed to get temporary render texture", this);
        if (beganFrame)
            device->EndFrame();
        return false;
    }

    // The device state the faces change, and the camera fields they replace.
    CameraManager* manager = GetCameraManagerPtr();
    const InstanceID savedCamera = manager != nullptr ? manager->GetCurrentCameraID() : 0;
    const PPtr<RenderTexture> savedActive(RenderTexture::GetActive());
    const RectInt savedViewport = device->GetViewport();
    const bool savedSRGB = device->GetSRGBWrite();
    const Matrix4x4f savedWorld = device->GetWorldMatrix(), savedView = device->GetViewMatrix(),
                     savedProjection = device->GetProjectionMatrix();
    if (manager != nullptr)
        manager->SetCurrentCamera(this);
    const PPtr<RenderTexture> savedTarget = m_TargetTexture;
    const bool savedImplicitAspect = m_ImplicitAspect;
    const int32_t savedPath = m_RenderingPath;
    const float savedFieldOfView = m_FieldOfView;
    const float savedAspect = m_Aspect;
    m_TargetTexture = PPtr<RenderTexture>(temporary);
    m_ImplicitAspect = false;
    if (CalculateRenderingPath(*this) >= kRenderPathPrePass)
        m_RenderingPath = kRenderPathForward;
    m_FieldOfView = 90.0f;
    m_Aspect = 1.0f;
    SetDirtyProjection();
    m_DirtyWorldToClipMatrix = true;
    const Vector3f position = GetPosition();
    // The faces are seen mirrored.
    device->SetUserBackfaceMode(true);

    for (int face = 0; face < kFaceCount; ++face)
    {
        if ((faceMask & (1 << face)) == 0)
            continue;
        RenderTexture::SetActive(temporary);
        m_WorldToCameraMatrix = FaceWorldToCamera(face, position);
        m_ImplicitWorldToCamera = false;
        m_DirtyWorldToClipMatrix = true;
        CameraCullingResults results;
        results.sceneCullingParameters.customCullCallback = cullCallback;
        results.sceneCullingParameters.customCullUserData = cullData;
        CullWithReplacement(nullptr, "", results);
        Render(results, GetGlobalShaderState(), kRenderFlagExplicitlyRendered | kRenderFlagSetRenderTarget);
        if (cubemap != nullptr)
        {
            RenderTexture::SetActive(temporary);
            cubemap->ReadPixels(face, 0, 0, size, size, 0, 0, device->GetInvertProjectionMatrix(), false);
        }
        else
        {
            RenderTexture::SetActive(cubeTarget, 0, face);
            ImageFilters::BlitMaterial(temporary, cubeTarget, GetBlitCopyMaterial(), -1, false, face);
        }
    }

    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCameraMatrix = true;
    m_RenderingPath = savedPath;
    m_FieldOfView = savedFieldOfView;
    m_Aspect = savedAspect;
    m_ImplicitAspect = savedImplicitAspect;
    SetDirtyProjection();
    m_DirtyWorldToClipMatrix = true;
    m_TargetTexture = savedTarget;
    if (manager != nullptr)
        manager->SetCurrentCamera(PPtrToCamera(PPtr<Camera>(savedCamera)));
    RenderTexture::SetActive(savedActive.Get());
    device->SetSRGBWrite(savedSRGB);
    device->SetViewport(savedViewport);
    device->SetProjectionMatrix(savedProjection);
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
    UpdateCameraWorldClipPlanes(*device);
    device->SetUserBackfaceMode(false);
    pool->ReleaseTempBuffer(temporary);

    if (cubemap != nullptr)
    {
        cubemap->SetStoredColorSpace(1);
        cubemap->UploadTexture(false);
    }
    if (beganFrame)
        device->EndFrame();
    return true;
}
