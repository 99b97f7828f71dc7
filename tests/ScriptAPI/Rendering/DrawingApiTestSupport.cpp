#include "tests/ScriptAPI/Rendering/DrawingApiTestSupport.h"
#include "Runtime/GI/MatrixStack.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"

void RecordingImmediateDevice::ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels)
{
    ImmediateCall call{ImmediateCall::kBegin};
    call.primitive = int(type);
    call.channels = channels;
    calls.push_back(call);
    GfxDeviceNull::ImmediateBegin(type, channels);
}

void RecordingImmediateDevice::ImmediateVertex(float x, float y, float z)
{
    calls.push_back(ImmediateCall{ImmediateCall::kVertex, x, y, z});
    GfxDeviceNull::ImmediateVertex(x, y, z);
}

void RecordingImmediateDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    calls.push_back(ImmediateCall{ImmediateCall::kTexCoord, x, y, z});
    GfxDeviceNull::ImmediateTexCoordAll(x, y, z);
}

void RecordingImmediateDevice::ImmediateEnd()
{
    calls.push_back(ImmediateCall{ImmediateCall::kEnd});
    GfxDeviceNull::ImmediateEnd();
}

void DrawingApiTest::SetUp()
{
    renderingtest::RenderingApiTest::SetUp();
    m_Caps = GetGraphicsCaps();
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.npotSupport = 2;
    caps.maxTextureSize = 4096;
    caps.hasRenderToTexture = true;
    caps.maxRenderTextureSize = 4096;
    caps.hasMultiSample = true;
    for (int i = 0; i < GraphicsCaps::kRenderTextureFormatCount; ++i)
    {
        caps.supportsRenderTextureFormat[i] = 1;
        caps.supportedColorSampleCounts[i] = caps.supportedColorSampleCountsSRGB[i] = 1 | 2 | 4 | 8;
    }
    for (uint8_t& mask : caps.supportedDepthSampleCounts)
        mask = 1 | 2 | 4 | 8;
    m_PreviousDevice = ActiveGraphicsDeviceUnchecked();
    device = new RecordingImmediateDevice();
    SetActiveGraphicsDevice(device);
    if (GetTempRenderTexturePool() == nullptr)
    {
        CreateTempRenderTexturePool();
        m_MadePool = true;
    }
    ResetMatrixStacks();
}

void DrawingApiTest::TearDown()
{
    RenderTexture::ClearActive();
    if (GetTempRenderTexturePool() != nullptr)
        GetTempRenderTexturePool()->Clear();
    if (m_MadePool)
        DestroyTempRenderTexturePool();
    ResetMatrixStacks();
    SetActiveGraphicsDevice(m_PreviousDevice);
    delete device;
    device = nullptr;
    GetGraphicsCaps() = m_Caps;
    // What the tests made goes with the fixture's own device.
    renderingtest::RenderingApiTest::TearDown();
}
