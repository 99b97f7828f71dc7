#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/ParsedShader.h"

CameraRenderLoop::CameraRenderLoop()
    : opaqueObjects(kMemDynamicArray), transparentObjects(kMemDynamicArray)
{
    self = this;
}

CameraRenderLoop::~CameraRenderLoop() {}

void CameraRenderLoop::Prepare(uint8_t flags, bool replacementShader)
{
    worldToCamera = camera->GetWorldToCameraMatrix();
    cameraRect = camera->GetCameraRect();
    cameraPosition = camera->GetPosition();
    // Sort mode 0 follows the projection: orthographic cameras sort by view depth.
    const int sortMode = camera->GetTransparencySortMode();
    orthographicSort = sortMode == 2 || (sortMode == 0 && camera->GetOrthographic());
    renderFlags = flags;
    hasReplacementShader = replacementShader;
    // Emptied, keeping their storage for the next render.
    opaqueObjects.resize_uninitialized(0);
    transparentObjects.resize_uninitialized(0);
    for (RenderTexture*& texture : builtinTextures)
        texture = nullptr;
}

void CameraRenderLoop::SetBuiltinTexture(int index, RenderTexture* texture)
{
    if (index >= 0 && index < kBuiltinRenderTextureCount)
        builtinTextures[index] = texture;
}

RenderTexture* CameraRenderLoop::GetBuiltinTexture(int index) const
{
    if (index == kBuiltinRenderTextureCurrentActive)
        return RenderTexture::GetActive();
    return index >= 0 && index < kBuiltinRenderTextureCount ? builtinTextures[index] : nullptr;
}

void CameraRenderLoop::ReleaseTemporaryTextures()
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    for (RenderTexture*& texture : builtinTextures)
    {
        if (texture != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(texture);
        texture = nullptr;
    }
    Veltrace::ReleaseGrabTextures();
}

CameraRenderLoop* CreateRenderLoop(Camera& camera)
{
    CameraRenderLoop* loop = ORVEX_NEW(CameraRenderLoop, kMemRenderer)();
    loop->camera = &camera;
    loop->imageFilters = ORVEX_NEW(ImageFilters, kMemRenderer)();
    return loop;
}

void DeleteRenderLoop(CameraRenderLoop* loop)
{
    if (loop == nullptr)
        return;
    ORVEX_DELETE(loop->imageFilters, kMemRenderer);
    ORVEX_DELETE(loop, kMemRenderer);
}
