#pragma once
// The shell's copy of an off-screen game surface onto the platform framebuffer before
// presenting: one textured quad drawn by a program of its own, through the device so the
// device's state cache follows the state changes.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceStencilState;
struct DeviceRasterState;

class BlitProgramGLES
{
public:
    // True when the program exists (made on the first call).
    bool Init(GfxDevice& device);
    bool IsInitialized() const { return m_Program != 0; }
    // Draws the texture over the whole current target, alpha 1.
    void Draw(GfxDevice& device, TextureID texture);
    void Release();

private:
    uint32_t m_Program = 0;
    uint32_t m_VertexBuffer = 0;
    uint32_t m_IndexBuffer = 0;
    int32_t m_TextureLocation = -1;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
};

// The process's one instance.
BlitProgramGLES& GetBlitProgramGLES();
