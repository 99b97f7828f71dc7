#include "tests/Runtime/IMGUI/GUIPictureSupport.h"
#include <gtest/gtest.h>
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/IMGUI/GUIManager.h"

std::vector<uint8_t> RepaintGUIPicture(GfxDevice& device, int width, int height)
{
    RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(width, height, kDepthFormat24, kRTFormatARGB32);
    std::vector<uint8_t> pixels;
    if (!RenderTexture::SetActive(target))
    {
        ADD_FAILURE() << "the picture's target cannot be made active";
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        return pixels;
    }
    device.SetViewport(RectInt(0, 0, width, height));
    device.Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    GUIEvent repaint;
    repaint.type = GUIEvent::Repaint;
    repaint.mousePosition = Vector2f(-100, -100);
    GetGUIBehaviourManager().DoGUI(repaint, false);
    pixels.assign(size_t(width) * size_t(height) * 4, 0);
    EXPECT_TRUE(device.CaptureScreenshot(RectInt{0, 0, width, height}, pixels.data()));
    GetTempRenderTexturePool()->ReleaseTempBuffer(target);
    return pixels;
}
