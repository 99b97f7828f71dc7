#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/ParsedShader.h"

CameraRenderLoop::CameraRenderLoop()
    : opaqueObjects(kMemDynamicArray), transparentObjects(kMemDynamicArray)
{
    self = this;
}

CameraRenderLoop::~CameraRenderLoop() {}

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
