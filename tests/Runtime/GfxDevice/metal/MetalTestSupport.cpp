#include "tests/Runtime/GfxDevice/metal/MetalTestSupport.h"
#include <cstring>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

const char* const kTestVertexProgramText =
    "metal_vs\n"
    "#include <metal_stdlib>\nusing namespace metal;\n"
    "struct In { float3 p [[attribute(0)]]; float4 c [[attribute(1)]]; };\n"
    "struct Out { float4 p [[position]]; float4 c; };\n"
    "struct U { float4x4 mvp; float4 color; };\n"
    "vertex Out xlatMtlMain(In i [[stage_in]], constant U& u [[buffer(0)]]) { Out o; o.p = u.mvp * float4(i.p, 1.0);"
    " o.c = i.c * u.color; return o; }\n";
const char* const kTestFragmentProgramText =
    "metal_fs\n"
    "#include <metal_stdlib>\nusing namespace metal;\n"
    "struct Out { float4 p [[position]]; float4 c; };\n"
    "struct U { float4x4 unused; float4 color; };\n"
    "fragment half4 xlatMtlMain(Out i [[stage_in]], constant U& u [[buffer(0)]]) { return half4(i.c * u.color); }\n";

TestMetalShell::TestMetalShell() : device(std::make_shared<MTLDevice>("Recording GPU")), queue(device->newCommandQueue())
{
    MTLTextureDescriptor c;
    c.pixelFormat = MTLPixelFormatBGRA8Unorm;
    c.width = 64;
    c.height = 32;
    color.texture = device->newTextureWithDescriptor(c);
    color.width = 64;
    color.height = 32;
    MTLTextureDescriptor d = c;
    d.pixelFormat = MTLPixelFormatDepth32Float;
    depth.texture = device->newTextureWithDescriptor(d);
    d.pixelFormat = MTLPixelFormatStencil8;
    depth.secondTexture = device->newTextureWithDescriptor(d);
    depth.width = 64;
    depth.height = 32;
    depth.colorSurface = false;
    drawable = std::make_shared<MTLDrawable>(device->sharedRecorder(), color.texture);
}

TestMetalShell::~TestMetalShell()
{
}

void TestMetalShell::GetMainDisplaySize(int& width, int& height)
{
    width = 64;
    height = 32;
}

MetalDeviceTest::MetalDeviceTest() : savedCaps(GetGraphicsCaps())
{
    device = GfxDeviceMetal::Create(shell);
    blend = device->CreateBlendState(GfxBlendState());
    depthState = device->CreateDepthState(GfxDepthState());
    raster = device->CreateRasterState(GfxRasterState());
}

MetalDeviceTest::~MetalDeviceTest()
{
    delete vertex.program;
    delete fragment.program;
    delete channels;
    if (device != nullptr)
    {
        device->DeleteVertexBuffer(vertices);
        device->DeleteIndexBuffer(indices);
        ORVEX_DELETE(device, kMemGfxDevice);
    }
    GetGraphicsCaps() = savedCaps;
}

namespace
{
void FillParams(GpuProgramParameters& params, int blockSize)
{
    params.AddConstantBuffer(PropertyNameToIndex("TestBlock"), blockSize);
    params.AddMatrixParam(0, 0, PropertyNameToIndex("glstate_matrix_mvp"), 4, 4, 0, nullptr);
    params.AddVectorParam(64, 0, 4, PropertyNameToIndex("_TestColor"), 0, nullptr);
    params.MakeReady();
}
} // namespace

void MetalDeviceTest::MakePrograms(int blockSize)
{
    vertex.program = CreateGpuProgramMetalFromText(*device, kTestVertexProgramText);
    fragment.program = CreateGpuProgramMetalFromText(*device, kTestFragmentProgramText);
    FillParams(vertex.params, blockSize);
    FillParams(fragment.params, blockSize);
}

void MetalDeviceTest::MakeQuad()
{
    const float data[16] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0};
    float quad[16];
    std::memcpy(quad, data, sizeof(quad));
    const uint32_t white = 0xFFFFFFFFu;
    for (int v = 0; v < 4; ++v)
        std::memcpy(&quad[v * 4 + 3], &white, 4);
    vertices = device->CreateVertexBuffer();
    device->UpdateVertexBuffer(vertices, kGfxBufferUsageStatic, 1, sizeof(quad), quad);
    const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    indices = device->CreateIndexBuffer();
    device->UpdateIndexBuffer(indices, kGfxBufferUsageStatic, sizeof(idx), idx);
    VertexChannelsLayout layout{};
    layout.channels[0].stream = 0;
    layout.channels[0].offset = 0;
    layout.channels[0].format = 0;
    layout.channels[0].dimension = 3;
    layout.channels[2].stream = 0;
    layout.channels[2].offset = 12;
    layout.channels[2].format = 2;
    layout.channels[2].dimension = 4;
    declaration = device->GetVertexDeclaration(layout);
    channels = new ChannelAssigns;
    channels->Bind(0, 12); // generic attribute 0
    channels->Bind(2, 13); // generic attribute 1
}

void MetalDeviceTest::SetShaders(float r, float g, float b, float a)
{
    GpuProgram* programs[kShaderTypeCount] = {nullptr, vertex.program, fragment.program, nullptr, nullptr, nullptr};
    const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertex.params, &fragment.params,
                                                           nullptr, nullptr,         nullptr};
    const float color[4] = {r, g, b, a};
    uint8_t values[16];
    std::memcpy(values, color, 16);
    const uint8_t* prepared[kShaderTypeCount] = {nullptr, values, values, nullptr, nullptr, nullptr};
    device->SetShadersThreadable(programs, params, prepared);
}

void MetalDeviceTest::DrawQuad(int rangeCount, uint32_t baseVertex)
{
    VertexStreamSource stream;
    stream.buffer = vertices;
    stream.stride = 16;
    std::vector<DrawBuffersRange> ranges(static_cast<size_t>(rangeCount));
    for (DrawBuffersRange& r : ranges)
    {
        r.topology = kPrimitiveTriangles;
        r.indexCount = 6;
        r.vertexCount = 4;
        r.baseVertex = baseVertex;
    }
    device->DrawBuffers(indices, &stream, 1, ranges.data(), rangeCount, declaration, *channels);
}

void MetalDeviceTest::BeginShellFrame()
{
    MetalBeginShellFrame(&shell.color, &shell.depth);
}

void MetalDeviceTest::BeginShellFrameWithDefaultStates()
{
    BeginShellFrame();
    device->BeginFrame();
    device->SetBlendState(blend, 0);
    device->SetDepthState(depthState);
    device->SetRasterState(raster);
}

std::shared_ptr<MTLCommandBuffer> MetalDeviceTest::EndShellFrameAndPresent()
{
    std::shared_ptr<MTLCommandBuffer> buffer = MetalEndShellFrame();
    if (buffer)
    {
        buffer->presentDrawable(shell.drawable);
        buffer->commit();
    }
    return buffer;
}

std::shared_ptr<MTLCommandBuffer> MetalDeviceTest::EndShellFrameAndCommit()
{
    std::shared_ptr<MTLCommandBuffer> buffer = MetalEndShellFrame();
    if (buffer)
        buffer->commit();
    return buffer;
}

std::vector<MTLRecordEntry> MetalDeviceTest::Calls(const std::vector<std::string>& names) const
{
    std::vector<MTLRecordEntry> found;
    for (const MTLRecordEntry& e : shell.device->recorder().Entries())
        if (!e.error && std::find(names.begin(), names.end(), e.call) != names.end())
            found.push_back(e);
    return found;
}

std::vector<std::string> MetalDeviceTest::Errors() const
{
    return shell.device->recorder().Errors();
}

int MetalDeviceTest::CountCalls(const std::string& name) const
{
    return int(Calls({name}).size());
}

std::string DetailText(const MTLRecordEntry& entry, const std::string& key)
{
    const std::string needle = key + "=";
    size_t at = 0;
    while ((at = entry.detail.find(needle, at)) != std::string::npos)
    {
        if (at == 0 || entry.detail[at - 1] == ' ')
        {
            const size_t start = at + needle.size();
            return entry.detail.substr(start, entry.detail.find(' ', start) - start);
        }
        at += needle.size();
    }
    return "";
}

long long DetailValue(const MTLRecordEntry& entry, const std::string& key)
{
    const std::string text = DetailText(entry, key);
    return text.empty() ? -1 : std::stoll(text);
}
