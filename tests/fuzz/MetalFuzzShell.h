#pragma once
// A Metal shell over the recording layer for the fuzz targets: a device, a queue and an 8x8
// drawable.
#include <cstdint>
#include <memory>
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/metal/MetalShell.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"

class MetalFuzzShell : public MetalShell
{
public:
    MetalFuzzShell() : device(std::make_shared<MTLDevice>("Fuzz GPU")), queue(device->newCommandQueue())
    {
        MTLTextureDescriptor d;
        d.pixelFormat = MTLPixelFormatBGRA8Unorm;
        d.width = 8;
        d.height = 8;
        color.texture = device->newTextureWithDescriptor(d);
        color.width = color.height = 8;
    }
    std::shared_ptr<MTLDevice> GetMTLDevice() override { return device; }
    std::shared_ptr<MTLCommandQueue> GetMainDisplayCommandQueue() override { return queue; }
    const RenderSurfaceMetal* GetMainDisplayColorSurface() override { return &color; }
    const RenderSurfaceMetal* GetMainDisplayDepthSurface() override { return &depth; }
    void GetMainDisplaySize(int& width, int& height) override { width = height = 8; }
    uint64_t GetPhysicalMemoryBytes() override { return 1ull << 30; }
    void StartFrameRendering() override {}
    void CallbackPresent(const MetalPresentStats&) override {}

    std::shared_ptr<MTLDevice> device;
    std::shared_ptr<MTLCommandQueue> queue;
    RenderSurfaceMetal color;
    RenderSurfaceMetal depth;
};
