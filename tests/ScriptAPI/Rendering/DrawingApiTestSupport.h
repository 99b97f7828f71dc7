#pragma once
// The texture and drawing API tests: the rendering API fixture over a device that keeps the
// state it is given and records the immediate-mode calls, with render-texture capabilities
// and the temporary render texture pool; every global touched is restored.
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"

struct ImmediateCall
{
    enum Kind
    {
        kBegin,
        kVertex,
        kTexCoord,
        kEnd,
    } kind;
    float x = 0, y = 0, z = 0;
    int primitive = -1;
    const void* channels = nullptr;
};

class RecordingImmediateDevice : public GfxDeviceNull
{
public:
    void ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateEnd() override;

    std::vector<ImmediateCall> calls;
};

class DrawingApiTest : public renderingtest::RenderingApiTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingImmediateDevice* device = nullptr;

private:
    GfxDevice* m_PreviousDevice = nullptr;
    GraphicsCaps m_Caps;
    bool m_MadePool = false;
};
