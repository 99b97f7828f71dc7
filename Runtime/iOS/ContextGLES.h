#pragma once
// What the engine's OpenGL ES device asks of the platform about contexts, presenting and
// frame validity, answered with the shell's displays and surfaces; and the record of the
// two contexts involved (the shell's main one and the main display's surface context).
#include <cstdint>
#include <memory>

class GfxDeviceStats;
class GLContext;
struct FrameTimingStats;

// The frame statistics the present callback receives, in this order. From the device:
// deviceCounts the batching time and render-texture bytes, deviceCount32 the draw calls,
// deviceCount64a the vertices drawn, deviceCounts32a the draw items, primitives and passes,
// deviceCount64b the screen's bytes, deviceCounts32b the dynamic then static batches,
// objects and vertices, then the skinned meshes and their vertices.
struct OrvexFrameStats
{
    uint64_t timing[7];
    uint64_t deviceCounts[2];
    int32_t fixedStepCount;
    int32_t deviceCount32;
    uint64_t deviceCount64a;
    int32_t deviceCounts32a[3];
    uint64_t deviceCount64b;
    int32_t deviceCounts32b[8];
};
// The record from the player loop's timing and the device's counters (none: zero).
OrvexFrameStats MakeOrvexFrameStats(const FrameTimingStats& timing, const GfxDeviceStats* device);

// The resources of the present step's copy of an off-screen target onto the screen: a
// framebuffer to read the target through, made on first use.
struct BackBufferBlit
{
    uint32_t readFramebuffer = 0;
};

bool InitializeContextGLES();
bool IsContextStateValid();
// Never asks for a reset on this platform.
bool HandleInvalidContextState(bool* resetNeeded);
bool AcquireContext();
void ReleaseContext();
void PresentFrameGLES();
void ReleaseBackBufferBlit();
BackBufferBlit& GetBackBufferBlit();
std::shared_ptr<GLContext> GetShellContext();
std::shared_ptr<GLContext> CurrentContextForEngine();
// Forgets both contexts and the blit (the device is gone; tests).
void ResetContextGLES();
