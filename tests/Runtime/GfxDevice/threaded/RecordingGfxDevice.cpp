#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"
#include <cstdio>
#include <cstring>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
class LoggedDeclaration : public VertexDeclaration
{
};

struct RecordedPose : GPUSkinPoseBuffer
{
    int bones = 0;
};

std::string F(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return text;
}

std::string I(long long value)
{
    return std::to_string(value);
}

std::string Color(const ColorRGBAf& c)
{
    return "(" + F(c.r) + "," + F(c.g) + "," + F(c.b) + "," + F(c.a) + ")";
}

std::string Rect(const RectInt& r)
{
    return "[" + I(r.x) + "," + I(r.y) + "," + I(r.width) + "," + I(r.height) + "]";
}
} // namespace

std::string HashBytes(const void* data, size_t size)
{
    uint64_t hash = 1469598103934665603ull;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    char text[32];
    std::snprintf(text, sizeof(text), "%zu:%016llx", size, static_cast<unsigned long long>(hash));
    return text;
}

RecordingGfxDevice::RecordingGfxDevice(std::vector<std::string>* log) : m_Log(log)
{
    m_BackColor.backBuffer = true;
    m_BackColor.width = 640;
    m_BackColor.height = 480;
    m_BackDepth.backBuffer = true;
    m_BackDepth.colorSurface = false;
    SetBackBufferColorSurface(&m_BackColor);
    SetBackBufferDepthSurface(&m_BackDepth);
    m_Names[&m_BackColor] = "backcolor";
    m_Names[&m_BackDepth] = "backdepth";
}

RecordingGfxDevice::~RecordingGfxDevice()
{
    WaitAllBufferFillJobs();
    ReleaseBaseResources();
    SetBackBufferColorSurface(nullptr);
    SetBackBufferDepthSurface(nullptr);
    for (VertexDeclaration* declaration : m_Declarations)
        delete declaration;
}

std::vector<std::string> RecordingGfxDevice::WithoutThreadCalls(const std::vector<std::string>& log)
{
    std::vector<std::string> result;
    for (const std::string& line : log)
        if (line.empty() || line[0] != '~')
            result.push_back(line);
    return result;
}

const std::vector<uint8_t>& RecordingGfxDevice::BufferBytes(const GfxBuffer* buffer)
{
    if (const MemoryVertexBuffer* vertices = dynamic_cast<const MemoryVertexBuffer*>(buffer))
        return vertices->bytes;
    return dynamic_cast<const MemoryIndexBuffer*>(buffer)->bytes;
}

void RecordingGfxDevice::Log(const std::string& line)
{
    m_Log->push_back(line);
}

std::string RecordingGfxDevice::Name(const void* object) const
{
    if (object == nullptr)
        return "null";
    auto it = m_Names.find(object);
    return it != m_Names.end() ? it->second : "unknown";
}

std::string RecordingGfxDevice::NameNew(const char* kind, const void* object)
{
    std::string name = kind + I(++m_Counts[kind]);
    m_Names[object] = name;
    return name;
}

void RecordingGfxDevice::InvalidateState()
{
    Log("InvalidateState");
    GfxDeviceNull::InvalidateState();
}

void RecordingGfxDevice::StoreDeviceSettingA(int value)
{
    Log("StoreDeviceSettingA " + I(value));
    GfxDeviceNull::StoreDeviceSettingA(value);
}

void RecordingGfxDevice::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    Log("Clear " + I(clearFlags) + " " + Color(color) + " " + F(depth) + " " + I(stencil));
}

void RecordingGfxDevice::SetInvertProjectionMatrix(bool enable)
{
    Log("SetInvertProjectionMatrix " + I(enable));
    GfxDeviceNull::SetInvertProjectionMatrix(enable);
}

void RecordingGfxDevice::BlendBarrier()
{
    Log("BlendBarrier");
}

DeviceBlendState* RecordingGfxDevice::CreateBlendState(const GfxBlendState& state)
{
    DeviceBlendState* made = GfxDeviceNull::CreateBlendState(state);
    Log("CreateBlendState " + HashBytes(&state, sizeof(state)) + " -> " +
        (m_Names.count(made) ? Name(made) : NameNew("blend", made)));
    return made;
}

DeviceDepthState* RecordingGfxDevice::CreateDepthState(const GfxDepthState& state)
{
    DeviceDepthState* made = GfxDeviceNull::CreateDepthState(state);
    Log("CreateDepthState " + HashBytes(&state, sizeof(state)) + " -> " +
        (m_Names.count(made) ? Name(made) : NameNew("depth", made)));
    return made;
}

DeviceStencilState* RecordingGfxDevice::CreateStencilState(const GfxStencilState& state)
{
    DeviceStencilState* made = GfxDeviceNull::CreateStencilState(state);
    Log("CreateStencilState " + HashBytes(&state, sizeof(state)) + " -> " +
        (m_Names.count(made) ? Name(made) : NameNew("stencil", made)));
    return made;
}

DeviceRasterState* RecordingGfxDevice::CreateRasterState(const GfxRasterState& state)
{
    DeviceRasterState* made = GfxDeviceNull::CreateRasterState(state);
    Log("CreateRasterState " + HashBytes(&state, sizeof(state)) + " -> " +
        (m_Names.count(made) ? Name(made) : NameNew("raster", made)));
    return made;
}

void RecordingGfxDevice::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    Log("SetBlendState " + Name(state) + " " + F(alphaRef));
    GfxDeviceNull::SetBlendState(state, alphaRef);
}

void RecordingGfxDevice::SetRasterState(const DeviceRasterState* state)
{
    Log("SetRasterState " + Name(state));
    GfxDeviceNull::SetRasterState(state);
}

void RecordingGfxDevice::SetDepthState(const DeviceDepthState* state)
{
    Log("SetDepthState " + Name(state));
    GfxDeviceNull::SetDepthState(state);
}

void RecordingGfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    Log("SetStencilState " + Name(state) + " " + I(stencilRef));
    GfxDeviceNull::SetStencilState(state, stencilRef);
}

void RecordingGfxDevice::SetStencilReference(int stencilRef)
{
    Log("SetStencilReference " + I(stencilRef));
    GfxDeviceNull::SetStencilReference(stencilRef);
}

void RecordingGfxDevice::SetSRGBWrite(bool enable)
{
    Log("SetSRGBWrite " + I(enable));
    GfxDeviceNull::SetSRGBWrite(enable);
}

void RecordingGfxDevice::SetUserBackfaceMode(bool enable)
{
    Log("SetUserBackfaceMode " + I(enable));
}

void RecordingGfxDevice::SetForceCullMode(CullMode mode)
{
    Log("SetForceCullMode " + I(mode));
}

void RecordingGfxDevice::SetWireframe(bool wire)
{
    Log("SetWireframe " + I(wire));
    GfxDeviceNull::SetWireframe(wire);
}

void RecordingGfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    Log("SetWorldMatrix " + HashBytes(&matrix, sizeof(matrix)));
    GfxDeviceNull::SetWorldMatrix(matrix);
}

void RecordingGfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    Log("SetViewMatrix " + HashBytes(&matrix, sizeof(matrix)));
    GfxDeviceNull::SetViewMatrix(matrix);
}

void RecordingGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    Log("SetProjectionMatrix " + HashBytes(&matrix, sizeof(matrix)));
    GfxDeviceNull::SetProjectionMatrix(matrix);
}

void RecordingGfxDevice::SetLODFade(float value)
{
    Log("SetLODFade " + F(value));
    GfxDeviceNull::SetLODFade(value);
}

void RecordingGfxDevice::SetLightmapScaleOffset(const Vector4f& v)
{
    Log("SetLightmapScaleOffset " + F(v.x) + "," + F(v.y) + "," + F(v.z) + "," + F(v.w));
}

void RecordingGfxDevice::SetOddNegativeScale(bool negative)
{
    Log("SetOddNegativeScale " + I(negative));
}

void RecordingGfxDevice::SetFixedFunctionLighting(bool on, bool separateSpecular, int colorMaterial)
{
    Log("SetFixedFunctionLighting " + I(on) + " " + I(separateSpecular) + " " + I(colorMaterial));
}

void RecordingGfxDevice::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                     const ColorRGBAf& emissive, float shininess)
{
    Log("SetMaterial " + Color(ambient) + Color(diffuse) + Color(specular) + Color(emissive) + " " + F(shininess));
}

void RecordingGfxDevice::SetColor(const ColorRGBAf& color)
{
    Log("SetColor " + Color(color));
}

void RecordingGfxDevice::EnableFog(const GfxFogParams& fog)
{
    Log("EnableFog " + I(fog.mode) + " " + Color(fog.color) + " " + F(fog.start) + " " + F(fog.end) + " " +
        F(fog.density));
    GfxDeviceNull::EnableFog(fog);
}

void RecordingGfxDevice::DisableFog()
{
    Log("DisableFog");
    GfxDeviceNull::DisableFog();
}

void RecordingGfxDevice::SetViewport(const RectInt& rect)
{
    Log("SetViewport " + Rect(rect));
    GfxDeviceNull::SetViewport(rect);
}

void RecordingGfxDevice::SetScissorRect(const RectInt& rect)
{
    Log("SetScissorRect " + Rect(rect));
    GfxDeviceNull::SetScissorRect(rect);
}

void RecordingGfxDevice::DisableScissor()
{
    Log("DisableScissor");
    GfxDeviceNull::DisableScissor();
}

void RecordingGfxDevice::SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture,
                                    TextureDimension dim, float mipBias)
{
    Log("SetTexture " + I(stage) + " " + I(unit) + " " + I(samplerUnit) + " " + I(texture) + " " + I(dim) + " " +
        F(mipBias));
}

void RecordingGfxDevice::SetTextureParams(TextureID texture, TextureDimension dim, int filter, int wrap,
                                          int anisoLevel, bool hasMipMaps, int colorSpace)
{
    Log("SetTextureParams " + I(texture) + " " + I(dim) + " " + I(filter) + " " + I(wrap) + " " + I(anisoLevel) +
        " " + I(hasMipMaps) + " " + I(colorSpace));
}

void RecordingGfxDevice::DestroySubProgram(Veltrace::SubProgram* subProgram)
{
    Log("DestroySubProgram " + I(reinterpret_cast<intptr_t>(subProgram) != 0));
}

void RecordingGfxDevice::DisableLights(int startLight)
{
    Log("DisableLights " + I(startLight));
}

void RecordingGfxDevice::SetLight(int light, const GfxVertexLight& data)
{
    Log("SetLight " + I(light) + " " + HashBytes(&data, sizeof(data)));
    GfxDeviceNull::SetLight(light, data);
}

void RecordingGfxDevice::SetAmbient(const Vector4f& a)
{
    Log("SetAmbient " + F(a.x) + "," + F(a.y) + "," + F(a.z) + "," + F(a.w));
    GfxDeviceNull::SetAmbient(a);
}

IndexBuffer* RecordingGfxDevice::CreateIndexBuffer()
{
    MemoryIndexBuffer* buffer = new MemoryIndexBuffer;
    LinkIndexBuffer(buffer);
    Log("CreateIndexBuffer -> " + NameNew("ib", buffer));
    return buffer;
}

void RecordingGfxDevice::UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data)
{
    Log("UpdateIndexBuffer " + Name(buffer) + " " + I(usage) + " " + I(long(size)) + " " +
        (data != nullptr ? HashBytes(data, size) : "nodata"));
    MemoryIndexBuffer* memory = static_cast<MemoryIndexBuffer*>(buffer);
    memory->Resize(size);
    if (data != nullptr)
        std::memcpy(memory->bytes.data(), data, size);
}

void* RecordingGfxDevice::BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size)
{
    Log("BeginWriteIndices " + Name(buffer) + " " + I(long(offset)) + " " + I(long(size)));
    MemoryIndexBuffer* memory = static_cast<MemoryIndexBuffer*>(buffer);
    return offset + size <= memory->bytes.size() ? memory->bytes.data() + offset : nullptr;
}

void RecordingGfxDevice::EndWriteIndices(IndexBuffer* buffer, size_t bytesWritten)
{
    const MemoryIndexBuffer* memory = static_cast<const MemoryIndexBuffer*>(buffer);
    Log("EndWriteIndices " + Name(buffer) + " " + I(long(bytesWritten)) + " " +
        HashBytes(memory->bytes.data(), memory->bytes.size()));
}

void RecordingGfxDevice::DeleteIndexBuffer(IndexBuffer* buffer)
{
    Log("DeleteIndexBuffer " + Name(buffer));
    if (buffer == nullptr)
        return;
    UnlinkIndexBuffer(buffer);
    m_Names.erase(buffer);
    delete buffer;
}

VertexBuffer* RecordingGfxDevice::CreateVertexBuffer()
{
    MemoryVertexBuffer* buffer = new MemoryVertexBuffer;
    LinkVertexBuffer(buffer);
    Log("CreateVertexBuffer -> " + NameNew("vb", buffer));
    return buffer;
}

void RecordingGfxDevice::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                                            const void* data)
{
    Log("UpdateVertexBuffer " + Name(buffer) + " " + I(usage) + " " + I(streamCount) + " " + I(long(size)) + " " +
        (data != nullptr ? HashBytes(data, size) : "nodata"));
    MemoryVertexBuffer* memory = static_cast<MemoryVertexBuffer*>(buffer);
    memory->Resize(size);
    if (data != nullptr)
        std::memcpy(memory->bytes.data(), data, size);
}

void* RecordingGfxDevice::BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size)
{
    Log("BeginWriteVertices " + Name(buffer) + " " + I(long(offset)) + " " + I(long(size)));
    MemoryVertexBuffer* memory = static_cast<MemoryVertexBuffer*>(buffer);
    return offset + size <= memory->bytes.size() ? memory->bytes.data() + offset : nullptr;
}

void RecordingGfxDevice::EndWriteVertices(VertexBuffer* buffer, size_t bytesWritten)
{
    const MemoryVertexBuffer* memory = static_cast<const MemoryVertexBuffer*>(buffer);
    Log("EndWriteVertices " + Name(buffer) + " " + I(long(bytesWritten)) + " " +
        HashBytes(memory->bytes.data(), memory->bytes.size()));
}

void RecordingGfxDevice::DeleteVertexBuffer(VertexBuffer* buffer)
{
    Log("DeleteVertexBuffer " + Name(buffer));
    if (buffer == nullptr)
        return;
    UnlinkVertexBuffer(buffer);
    m_Names.erase(buffer);
    delete buffer;
}

VertexDeclaration* RecordingGfxDevice::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    // One declaration per layout, kept for the device's life.
    for (auto& entry : m_Names)
        if (entry.second.rfind("decl:" + HashBytes(&layout, sizeof(layout)), 0) == 0)
        {
            Log("GetVertexDeclaration -> " + entry.second);
            return static_cast<VertexDeclaration*>(const_cast<void*>(entry.first));
        }
    LoggedDeclaration* declaration = new LoggedDeclaration;
    m_Declarations.push_back(declaration);
    m_Names[declaration] = "decl:" + HashBytes(&layout, sizeof(layout));
    Log("GetVertexDeclaration -> " + m_Names[declaration]);
    return declaration;
}

void RecordingGfxDevice::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                     const ChannelAssigns& channels)
{
    std::string line = "DrawBuffers " + Name(indexBuffer) + " [";
    for (int i = 0; i < streamCount; ++i)
        line += Name(streams[i].buffer) + "/" + I(streams[i].stride) + " ";
    line += "] " + HashBytes(ranges, sizeof(DrawBuffersRange) * size_t(rangeCount)) + " " + Name(declaration) + " " +
            HashBytes(&channels, sizeof(channels));
    Log(line);
    GfxDeviceNull::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channels);
}

void RecordingGfxDevice::DrawCustomIndexed(const uint16_t* indices, uint32_t indexCount,
                                           const VertexStreamSource* streams, int streamCount,
                                           GfxPrimitiveType topology, uint32_t firstVertex, uint32_t vertexCount,
                                           VertexDeclaration* declaration, const ChannelAssigns& channels)
{
    GfxDevice::DrawCustomIndexed(indices, indexCount, streams, streamCount, topology, firstVertex, vertexCount,
                                 declaration, channels);
}

void RecordingGfxDevice::AddDrawCallStats(int primitives, int vertices, int drawItems)
{
    Log("AddDrawCallStats " + I(primitives) + " " + I(vertices) + " " + I(drawItems));
    GfxDeviceNull::AddDrawCallStats(primitives, vertices, drawItems);
}

void RecordingGfxDevice::IncrementPassCount()
{
    Log("IncrementPassCount");
    GfxDeviceNull::IncrementPassCount();
}

GPUSkinPoseBuffer* RecordingGfxDevice::CreateGPUSkinPoseBuffer()
{
    RecordedPose* pose = new RecordedPose;
    Log("CreateGPUSkinPoseBuffer -> " + NameNew("pose", pose));
    return pose;
}

void RecordingGfxDevice::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    Log("DeleteGPUSkinPoseBuffer " + Name(buffer));
    m_Names.erase(buffer);
    delete buffer;
}

void RecordingGfxDevice::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount)
{
    Log("UpdateSkinPoseBuffer " + Name(buffer) + " " + I(boneCount) + " " +
        HashBytes(bones, sizeof(Matrix4x4f) * size_t(boneCount)));
}

void RecordingGfxDevice::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                                   VertexBuffer* destination, int vertexCount, int bonesPerVertex,
                                   uint32_t channelMask, bool flush)
{
    Log("SkinOnGPU " + Name(source.buffer) + "/" + I(source.stride) + " " + Name(skinBuffer) + " " + Name(pose) +
        " " + Name(destination) + " " + I(vertexCount) + " " + I(bonesPerVertex) + " " + I(channelMask) + " " +
        I(flush));
}

RenderSurfaceBase* RecordingGfxDevice::CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                                TextureDimension dim, RenderTextureFormat format,
                                                                uint32_t flags)
{
    RenderSurfaceBase* surface = GfxDeviceNull::CreateRenderColorSurface(texture, desc, dim, format, flags);
    Log("CreateRenderColorSurface " + I(texture) + " " + I(desc.width) + "x" + I(desc.height) + " " + I(dim) + " " +
        I(format) + " " + I(flags) + " -> " + NameNew("surface", surface));
    return surface;
}

RenderSurfaceBase* RecordingGfxDevice::CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                                TextureDimension dim, int depthFormat, uint32_t flags)
{
    RenderSurfaceBase* surface = new RenderSurfaceBase;
    surface->textureID = texture;
    surface->width = desc.width;
    surface->height = desc.height;
    surface->colorSurface = false;
    Log("CreateRenderDepthSurface " + I(texture) + " " + I(desc.width) + "x" + I(desc.height) + " " + I(dim) + " " +
        I(depthFormat) + " " + I(flags) + " -> " + NameNew("surface", surface));
    return surface;
}

void RecordingGfxDevice::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    Log("DestroyRenderSurface " + Name(surface));
    m_Names.erase(surface);
    GfxDeviceNull::DestroyRenderSurface(surface);
}

void RecordingGfxDevice::SetRenderTargets(const GfxRenderTargetSetup& setup)
{
    std::string line = "SetRenderTargets";
    for (int i = 0; i < setup.colorCount; ++i)
        line += " " + Name(setup.color[i]);
    line += " depth " + Name(setup.depth) + " " + I(setup.colorCount) + " " + I(setup.mipLevel) + " " +
            I(setup.cubemapFace) + " " + I(setup.flags);
    Log(line);
    GfxDeviceNull::SetRenderTargets(setup);
}

void RecordingGfxDevice::DiscardContents(RenderSurfaceBase* surface)
{
    Log("DiscardContents " + Name(surface));
}

void RecordingGfxDevice::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    Log("ResolveColorSurface " + Name(source) + " " + Name(destination));
}

void RecordingGfxDevice::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                         int width, int height, TextureFormat format, int mipCount,
                                         uint32_t uploadFlags, int colorSpace)
{
    Log("UploadTexture2D " + I(texture) + " " + I(dim) + " " + HashBytes(data, size_t(dataSize)) + " " + I(width) +
        "x" + I(height) + " " + I(format) + " " + I(mipCount) + " " + I(uploadFlags) + " " + I(colorSpace));
}

GfxTextureQueryResult RecordingGfxDevice::QueryTexture(TextureID texture, const uint32_t arguments[5])
{
    Log("QueryTexture " + I(texture) + " " + I(arguments[0]) + " " + I(arguments[1]) + " " + I(arguments[2]) + " " +
        I(arguments[3]) + " " + I(arguments[4]));
    GfxTextureQueryResult result;
    result.values[0] = texture;
    result.values[1] = int32_t(arguments[4]);
    return result;
}

void RecordingGfxDevice::UploadTextureData(TextureID texture, const uint32_t arguments[3], const uint8_t* data,
                                           uint32_t dataSize, uint32_t uploadFlags)
{
    Log("UploadTextureData " + I(texture) + " " + I(arguments[0]) + " " + I(arguments[1]) + " " + I(arguments[2]) +
        " " + (data != nullptr ? HashBytes(data, dataSize) : "null " + I(dataSize)) + " " + I(uploadFlags));
}

void RecordingGfxDevice::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                                int x, int y, int width, int height, TextureFormat format,
                                                int colorSpace)
{
    Log("UploadTextureSubData2D " + I(texture) + " " + HashBytes(data, size_t(dataSize)) + " " + I(mipLevel) + " " +
        I(x) + "," + I(y) + " " + I(width) + "x" + I(height) + " " + I(format) + " " + I(colorSpace));
}

void RecordingGfxDevice::DeleteTexture(TextureID texture)
{
    Log("DeleteTexture " + I(texture));
}

void RecordingGfxDevice::SetTextureName(TextureID texture, const char* name)
{
    Log("SetTextureName " + I(texture) + " " + name);
}

void RecordingGfxDevice::SetVertexBufferName(VertexBuffer* buffer, const char* name)
{
    Log("SetVertexBufferName " + Name(buffer) + " " + name);
}

void RecordingGfxDevice::BeginFrame()
{
    Log("BeginFrame");
    GfxDeviceNull::BeginFrame();
}

void RecordingGfxDevice::EndFrame()
{
    Log("EndFrame");
    GfxDeviceNull::EndFrame();
}

void RecordingGfxDevice::PresentFrame()
{
    Log("PresentFrame");
}

void RecordingGfxDevice::PresentFrameForTarget(const GfxPresentTarget* target)
{
    if (target == nullptr)
        Log("PresentFrameForTarget null");
    else
        Log("PresentFrameForTarget " + I(target->display) + " " + Rect(target->sourceRect) + " " +
            Rect(target->destinationRect));
}

bool RecordingGfxDevice::IsValidState()
{
    return validState;
}

bool RecordingGfxDevice::HandleInvalidState()
{
    Log("HandleInvalidState");
    validState = recovers;
    return recovers;
}

void RecordingGfxDevice::SendPluginEvent(int eventID)
{
    Log("SendPluginEvent " + I(eventID));
    GfxDeviceNull::SendPluginEvent(eventID);
}

void RecordingGfxDevice::DeviceEventHook(int value)
{
    Log("DeviceEventHook " + I(value));
}

void RecordingGfxDevice::ForwardToDeviceModuleA(int value)
{
    Log("ForwardToDeviceModuleA " + I(value));
}

void RecordingGfxDevice::ForwardToDeviceModuleB(int value)
{
    Log("ForwardToDeviceModuleB " + I(value));
}

void RecordingGfxDevice::ForwardToDeviceModuleC(int value)
{
    Log("ForwardToDeviceModuleC " + I(value));
}

void RecordingGfxDevice::FinishRendering()
{
    Log("FinishRendering");
}

bool RecordingGfxDevice::CaptureScreenshot(const RectInt& rect, uint8_t* rgba32)
{
    Log("CaptureScreenshot " + Rect(rect));
    for (int i = 0; i < rect.width * rect.height * 4; ++i)
        rgba32[i] = uint8_t(i);
    return true;
}

void RecordingGfxDevice::AcquireThreadOwnership()
{
    Log("~AcquireThreadOwnership");
}

void RecordingGfxDevice::ReleaseThreadOwnership()
{
    Log("~ReleaseThreadOwnership");
}

void RecordingGfxDevice::OnClientAttached(int value)
{
    Log("~OnClientAttached " + I(value));
}

void RecordingGfxDevice::ResetStats()
{
    Log("ResetStats");
    GfxDeviceNull::ResetStats();
}

void RecordingGfxDevice::SetGlobalDepthBias(float factor, float units)
{
    Log("SetGlobalDepthBias " + F(factor) + " " + F(units));
    GfxDeviceNull::SetGlobalDepthBias(factor, units);
}

void RecordingGfxDevice::SetComputeBufferData(ComputeBufferID id, const void* data, size_t size)
{
    Log("SetComputeBufferData " + I(id) + " " + HashBytes(data, size));
}

ComputeProgramHandle RecordingGfxDevice::CreateComputeProgram(const uint8_t* code, size_t size)
{
    ComputeProgramHandle handle;
    handle.object = new int(0);
    Log("CreateComputeProgram " + HashBytes(code, size) + " -> " + NameNew("compute", handle.object));
    return handle;
}

void RecordingGfxDevice::DestroyComputeProgram(ComputeProgramHandle& program)
{
    Log("DestroyComputeProgram " + Name(program.object));
    m_Names.erase(program.object);
    delete static_cast<int*>(program.object);
    program = ComputeProgramHandle();
}

void RecordingGfxDevice::DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z)
{
    Log("DispatchComputeProgram " + Name(program.object) + " " + I(x) + " " + I(y) + " " + I(z));
}

void RecordingGfxDevice::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    Log("DrawNullGeometry " + I(topology) + " " + I(vertexCount) + " " + I(instanceCount));
}

void RecordingGfxDevice::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                              const GpuProgramParameters* const params[kShaderTypeCount],
                                              const uint8_t* const values[kShaderTypeCount])
{
    std::string line = "SetShadersThreadable";
    for (int stage = 0; stage < kShaderTypeCount; ++stage)
    {
        const size_t size = params[stage] != nullptr && values[stage] != nullptr ? size_t(params[stage]->GetValuesSize()) : 0;
        lastValues[stage].assign(values[stage], values[stage] + size);
        line += " " + I(programs[stage] != nullptr) + ":" + HashBytes(values[stage], size);
    }
    Log(line);
    GfxDeviceNull::SetShadersThreadable(programs, params, values);
}

class RecordingDynamicVBO : public DynamicVBO
{
public:
    explicit RecordingDynamicVBO(RecordingGfxDevice& device) : m_Device(device) {}

    // The maxima are not logged: the worker asks for exactly what the main thread released.
    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                  void** outVertices, uint16_t** outIndices) override
    {
        m_Device.Log("DynamicVBO::GetChunk " + I(stride) + " " + I(int(topology)) + (maxIndices != 0 ? " indexed" : ""));
        m_Stride = stride;
        m_Vertices.assign(size_t(stride) * maxVertices, 0);
        m_Indices.assign(maxIndices, 0);
        *outVertices = m_Vertices.data();
        if (outIndices != nullptr)
            *outIndices = maxIndices != 0 ? m_Indices.data() : nullptr;
        return true;
    }
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override
    {
        m_Device.Log("DynamicVBO::ReleaseChunk " + I(vertexCount) + " " + I(indexCount) + " " +
                     HashBytes(m_Vertices.data(), size_t(vertexCount) * m_Stride) + " " +
                     HashBytes(m_Indices.data(), size_t(indexCount) * 2));
    }
    void DrawChunk(const ChannelAssigns& channels, VertexDeclaration* declaration) override
    {
        m_Device.Log("DynamicVBO::DrawChunk " + HashBytes(&channels, sizeof(channels)) + " " +
                     m_Device.Name(declaration));
    }

private:
    RecordingGfxDevice& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    uint32_t m_Stride = 0;
};

DynamicVBO* RecordingGfxDevice::CreateDynamicVBO()
{
    return new RecordingDynamicVBO(*this);
}

void RecordingGfxDevice::ImmediateVertex(float x, float y, float z)
{
    Log("ImmediateVertex " + F(x) + " " + F(y) + " " + F(z));
    GfxDeviceNull::ImmediateVertex(x, y, z);
}

void RecordingGfxDevice::ImmediateNormal(float x, float y, float z)
{
    Log("ImmediateNormal " + F(x) + " " + F(y) + " " + F(z));
    GfxDeviceNull::ImmediateNormal(x, y, z);
}

void RecordingGfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    Log("ImmediateColor " + Color(ColorRGBAf(r, g, b, a)));
    GfxDeviceNull::ImmediateColor(r, g, b, a);
}

void RecordingGfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    Log("ImmediateTexCoordAll " + F(x) + " " + F(y) + " " + F(z));
    GfxDeviceNull::ImmediateTexCoordAll(x, y, z);
}

void RecordingGfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    Log("ImmediateTexCoord " + I(unit) + " " + F(x) + " " + F(y) + " " + F(z));
    GfxDeviceNull::ImmediateTexCoord(unit, x, y, z);
}

void RecordingGfxDevice::ImmediateBegin(GfxPrimitiveType type, const ChannelAssigns* channels)
{
    Log("ImmediateBegin " + I(int(type)) + " " +
        (channels != nullptr ? HashBytes(channels, sizeof(*channels)) : std::string("default")));
    GfxDeviceNull::ImmediateBegin(type, channels);
}

void RecordingGfxDevice::ImmediateEnd()
{
    Log("ImmediateEnd");
    GfxDeviceNull::ImmediateEnd();
}

GpuProgram* RecordingGfxDevice::CreateGpuProgram(const char* source, CreateGpuProgramOutput& output)
{
    Log(std::string("CreateGpuProgram ") + source);
    return GfxDeviceNull::CreateGpuProgram(source, output);
}
