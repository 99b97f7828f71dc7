#pragma once
// What the Metal device takes from the platform shell: the device and command queue of the main
// display, its drawable surfaces, and the shell's frame and present callbacks.
#include <cstddef>
#include <cstdint>
#include <memory>

class MTLCommandQueue;
class MTLDevice;
struct RenderSurfaceMetal;

// The bytes of the frame loop's timing record (phase times and fixed-step count) that the
// present hands on.
constexpr size_t kMetalFrameTimingBytes = 64;

// The statistics the device hands over at present.
struct MetalPresentStats
{
    unsigned char frameTiming[kMetalFrameTimingBytes] = {};
    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
    int batches = 0;
    int renderTargetChanges = 0;
    double frameStartTime = 0.0;
    float mainThreadRenderTime = 0.0f;
    int windowWidth = 0;
    int windowHeight = 0;
};

class MetalShell
{
public:
    virtual ~MetalShell() {}
    // Null when the system has no Metal device.
    virtual std::shared_ptr<MTLDevice> GetMTLDevice() = 0;
    virtual std::shared_ptr<MTLCommandQueue> GetMainDisplayCommandQueue() = 0;
    // The main display's colour and depth surfaces; the device copies them.
    virtual const RenderSurfaceMetal* GetMainDisplayColorSurface() = 0;
    virtual const RenderSurfaceMetal* GetMainDisplayDepthSurface() = 0;
    virtual void GetMainDisplaySize(int& width, int& height) = 0;
    virtual uint64_t GetPhysicalMemoryBytes() = 0;
    // The display manager's start of a frame's rendering.
    virtual void StartFrameRendering() = 0;
    // The application delegate's callbackPresent:.
    virtual void CallbackPresent(const MetalPresentStats& stats) = 0;
};

// What the Metal device reaches of the engine above it; the player fills it when it
// registers. Empty entries are skipped.
struct MetalEngineHooks
{
    // Copies the frame loop's timing record of the frame being presented into out (bytes
    // long); without it the present hands on zero timing.
    void (*copyFrameTiming)(void* out, size_t bytes) = nullptr;
    // The camera manager's window rectangle, which the device sets to the main display's size
    // when it is created.
    void (*setWindowRect)(float x, float y, float width, float height) = nullptr;
};

MetalEngineHooks& GetMetalEngineHooks();
