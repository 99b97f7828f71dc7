#pragma once
// The Metal device over the recording layer: a shell with a device, a queue and a 64x32 drawable
// with depth and stencil; programs with a constant block; and reading the record back.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Platform/Metal/MetalRecorder.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalShell.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"
#include "tests/TestSupport/LogCapture.h"

class MTLCommandQueue;
class MTLDevice;
class GpuProgramMetal;

class TestMetalShell : public MetalShell
{
public:
    TestMetalShell();
    ~TestMetalShell() override;

    std::shared_ptr<MTLDevice> GetMTLDevice() override { return device; }
    std::shared_ptr<MTLCommandQueue> GetMainDisplayCommandQueue() override { return queue; }
    const RenderSurfaceMetal* GetMainDisplayColorSurface() override { return &color; }
    const RenderSurfaceMetal* GetMainDisplayDepthSurface() override { return &depth; }
    void GetMainDisplaySize(int& width, int& height) override;
    uint64_t GetPhysicalMemoryBytes() override { return 3000ull * 1024 * 1024; }
    void StartFrameRendering() override { ++frameStarts; }
    void CallbackPresent(const MetalPresentStats& stats) override { presents.push_back(stats); }

    std::shared_ptr<MTLDevice> device;
    std::shared_ptr<MTLCommandQueue> queue;
    // The display's drawable over the colour surface's texture, presented at the end of a frame.
    std::shared_ptr<class MTLDrawable> drawable;
    RenderSurfaceMetal color;
    RenderSurfaceMetal depth;
    int frameStarts = 0;
    std::vector<MetalPresentStats> presents;
};

// A program of a stage with its parameter record: the MVP matrix at offset 0 and a colour vector
// at offset 64 of a block of blockSize bytes.
struct TestProgram
{
    GpuProgramMetal* program = nullptr;
    GpuProgramParameters params;
};

class MetalDeviceTest : public ::testing::Test
{
protected:
    MetalDeviceTest();
    ~MetalDeviceTest() override;

    void MakePrograms(int blockSize = 128);
    // A quad: four vertices of position and colour (16 bytes), six indices.
    void MakeQuad();
    // Binds the programs with the colour (r, g, b, a) as their prepared value.
    void SetShaders(float r, float g, float b, float a);
    void DrawQuad(int rangeCount = 1, uint32_t baseVertex = 0);
    void BeginShellFrame();
    // The shell frame, the device frame and the fixture's blend, depth and raster states.
    void BeginShellFrameWithDefaultStates();
    std::shared_ptr<class MTLCommandBuffer> EndShellFrameAndCommit();

    // As the shell ends a frame: the device hands over its command buffer, the shell presents
    // the drawable on it and commits it.
    std::shared_ptr<class MTLCommandBuffer> EndShellFrameAndPresent();
    // The record's calls (errors excluded) whose names pass the filter, in order.
    std::vector<MTLRecordEntry> Calls(const std::vector<std::string>& names) const;
    std::vector<std::string> Errors() const;
    int CountCalls(const std::string& name) const;

    GraphicsCaps savedCaps;
    LogCapture log;
    TestMetalShell shell;
    GfxDeviceMetal* device = nullptr;
    TestProgram vertex;
    TestProgram fragment;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;
    ChannelAssigns* channels = nullptr;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depthState = nullptr;
    const DeviceRasterState* raster = nullptr;
};

// The integer argument "key=" of a record entry's detail, or -1.
long long DetailValue(const MTLRecordEntry& entry, const std::string& key);
std::string DetailText(const MTLRecordEntry& entry, const std::string& key);

extern const char* const kTestVertexProgramText;
extern const char* const kTestFragmentProgramText;
