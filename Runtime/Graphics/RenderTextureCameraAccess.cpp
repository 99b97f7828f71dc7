#include "Runtime/Graphics/RenderTextureCameraAccess.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/TextureDevice.h"

namespace
{
CurrentCameraPixelRectFunction gCurrentCameraRect = nullptr;
BackBufferViewportFunction gBackBufferViewport = nullptr;
} // namespace

void SetRenderTextureCameraAccess(CurrentCameraPixelRectFunction currentCameraRect,
                                  BackBufferViewportFunction backBufferViewport)
{
    gCurrentCameraRect = currentCameraRect;
    gBackBufferViewport = backBufferViewport;
}

bool GetCurrentCameraPixelRect(RectInt& rect)
{
    return gCurrentCameraRect != nullptr && gCurrentCameraRect(rect);
}

RectInt GetBackBufferViewportRect()
{
    RectInt rect;
    if (gBackBufferViewport != nullptr && gBackBufferViewport(rect))
        return rect;
    GfxDevice* device = GetTextureDevice();
    const RenderSurfaceBase* back = device != nullptr ? device->GetBackBufferColorSurface() : nullptr;
    if (back != nullptr)
    {
        rect.width = back->width;
        rect.height = back->height;
    }
    return rect;
}
