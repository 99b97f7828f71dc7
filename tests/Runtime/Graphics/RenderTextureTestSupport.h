#pragma once
// A device that records the render-surface calls it receives, and a fixture that installs it
// with render-texture capabilities and restores every global render textures read or write.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class RenderTexture;

struct RecordedSurface
{
    bool color = true;
    TextureID texture = 0;
    int width = 0, height = 0, depth = 0, samples = 0;
    int dimension = 0;
    int format = 0; // colour format or depth format
    uint32_t flags = 0;
    RenderSurfaceBase* surface = nullptr;
};

class RecordingSurfaceDevice : public GfxDeviceNull
{
public:
    RecordingSurfaceDevice();
    ~RecordingSurfaceDevice() override;
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc, TextureDimension dim,
                                                RenderTextureFormat format, uint32_t flags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc, TextureDimension dim,
                                                int depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceBase* surface) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, const RectInt& rect) override;
    void SetViewport(const RectInt& rect) override;
    using GfxDevice::SetUsesOpenGLClipConventions;

    std::vector<RecordedSurface> created;
    std::vector<RenderSurfaceBase*> destroyed;
    std::vector<RenderSurfaceBase*> discarded;
    std::vector<std::pair<RenderSurfaceBase*, RenderSurfaceBase*>> resolved;
    std::vector<RectInt> grabs;
    std::vector<RectInt> viewports;
    // When set, colour surfaces are refused.
    bool refuseColor = false;

private:
    bool m_InDepth = false;
    RenderSurfaceBase m_BackColor;
    RenderSurfaceBase m_BackDepth;
};

// Registers the texture classes for the suite.
void SetUpRenderTextureClasses();

class RenderTextureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpRenderTextureClasses(); }
    void SetUp() override;
    void TearDown() override;

    RenderTexture& NewRenderTexture(int width = 256, int height = 256);
    void DestroyRenderTexture(RenderTexture& texture);
    // The surfaces made since the last call.
    std::vector<RecordedSurface> TakeCreated();

    RecordingSurfaceDevice* device = nullptr;

private:
    std::vector<RenderTexture*> m_Textures;
    GraphicsCaps m_Caps;
    GfxDevice* m_Previous = nullptr;
};
