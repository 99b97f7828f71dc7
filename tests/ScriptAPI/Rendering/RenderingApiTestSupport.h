#pragma once
// The rendering API tests: a script host over a device that keeps the state it is given and
// records the immediate-mode calls, with the temporary render texture pool; every global
// touched is restored.
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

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

class RenderingApiTest : public scripttest::ScriptHostTest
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
