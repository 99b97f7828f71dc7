#include "Runtime/Camera/RenderingCommandBuffer.h"
#include <cstring>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/DepthTextures.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

namespace
{
uint8_t gCommandBufferFlag = 0;

bool CurrentCameraBuiltinTexture(int type, RenderTexture*& texture)
{
    CameraManager* manager = GetCameraManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCameraPtr() : nullptr;
    if (camera == nullptr)
        return false;
    if (type == kBuiltinRTCurrentActive)
        texture = RenderTexture::GetActive();
    else if (type == kBuiltinRTCameraTarget)
        texture = camera->GetTargetTexture();
    else
        texture = camera->GetRenderLoop() != nullptr ? camera->GetRenderLoop()->GetBuiltinTexture(type) : nullptr;
    return true;
}

CommandBufferBuiltinTextureFunction gBuiltinTextureFunction = &CurrentCameraBuiltinTexture;

constexpr int kMessageModeScriptingError = 256;
constexpr int kMessageModeScriptingWarning = 512;

// Reads the stream record by record; a value that would pass the end makes the reader fail,
// so a short record ends the replay instead of reading past the stream.
class CommandReader
{
public:
    CommandReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    bool AtEnd() const { return m_Position >= m_Size; }
    bool Failed() const { return m_Failed; }
    size_t Remaining() const { return m_Size - m_Position; }

    template <class T> T Read()
    {
        T value{};
        if (m_Failed || Remaining() < sizeof(T))
        {
            m_Failed = true;
            return value;
        }
        std::memcpy(&value, m_Data + m_Position, sizeof(T));
        m_Position += sizeof(T);
        return value;
    }
    void ReadBytes(void* destination, size_t size)
    {
        if (m_Failed || Remaining() < size)
        {
            m_Failed = true;
            std::memset(destination, 0, size);
            return;
        }
        std::memcpy(destination, m_Data + m_Position, size);
        m_Position += size;
    }
    // A view of the next bytes (4-byte aligned in the stream), or null when they are not there.
    const uint8_t* Skip(size_t size)
    {
        if (m_Failed || Remaining() < size)
        {
            m_Failed = true;
            return nullptr;
        }
        const uint8_t* view = m_Data + m_Position;
        m_Position += size;
        return view;
    }
    // Records start at 4-byte boundaries.
    void Align()
    {
        m_Position = (m_Position + 3) & ~size_t(3);
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Failed = false;
};

RenderTargetRef ReadTargetRef(CommandReader& reader)
{
    RenderTargetRef reference;
    reference.instanceID = reader.Read<int32_t>();
    reference.builtinType = reader.Read<int32_t>();
    reference.nameID = reader.Read<int32_t>();
    return reference;
}

// The inline property data of the draw records: P descriptors then V values, present only when
// both counts are non-zero.
struct InlineProperties
{
    const ShaderPropertyDescriptor* descriptors = nullptr;
    const float* values = nullptr;
    size_t descriptorCount = 0;
    size_t valueCount = 0;
};

bool ReadInlineProperties(CommandReader& reader, InlineProperties& out)
{
    const int32_t propertyCount = reader.Read<int32_t>();
    const int32_t valueCount = reader.Read<int32_t>();
    if (reader.Failed() || propertyCount < 0 || valueCount < 0)
        return false;
    if (propertyCount == 0 || valueCount == 0)
        return true;
    const uint8_t* descriptors = reader.Skip(size_t(propertyCount) * sizeof(ShaderPropertyDescriptor));
    const uint8_t* values = reader.Skip(size_t(valueCount) * sizeof(float));
    if (descriptors == nullptr || values == nullptr)
        return false;
    // Every descriptor must address values inside the block.
    for (int32_t i = 0; i < propertyCount; ++i)
    {
        ShaderPropertyDescriptor descriptor;
        std::memcpy(&descriptor, descriptors + size_t(i) * sizeof(descriptor), sizeof(descriptor));
        const int64_t count = int64_t(descriptor.rows) * descriptor.columns * std::max<int32_t>(descriptor.arraySize, 1);
        if (descriptor.offset < 0 || int64_t(descriptor.offset) + count > valueCount)
            return false;
    }
    out.descriptors = reinterpret_cast<const ShaderPropertyDescriptor*>(descriptors);
    out.values = reinterpret_cast<const float*>(values);
    out.descriptorCount = size_t(propertyCount);
    out.valueCount = size_t(valueCount);
    return true;
}

template <class T> T* ResolveObject(int32_t instanceID)
{
    return PPtr<T>(InstanceID(instanceID)).Get();
}

Matrix4x4f ReadMatrix(CommandReader& reader)
{
    Matrix4x4f matrix;
    reader.ReadBytes(matrix.m_Data, sizeof(matrix.m_Data));
    return matrix;
}

void LogOnceFormatted(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogOnceFormatted(int mode, const char* format, ...)
{
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    LogMessageOnce(text, mode);
}

// The passes a draw record asks for: all for -1, else the one pass when it exists.
bool PassRange(int pass, int passCount, const char* commandName, int& first, int& last)
{
    if (pass == -1)
    {
        first = 0;
        last = passCount;
        return true;
    }
    if (pass < 0 || pass >= passCount)
    {
        LogOnceFormatted(kMessageModeScriptingError, "RenderingCommandBuffer: invalid pass index %i in %s", pass,
                         commandName);
        return false;
    }
    first = pass;
    last = pass + 1;
    return true;
}


// The surfaces a multi-target setup binds for a resolved texture (null: the back buffer's).
RenderTexture* PrepareMultiTarget(RenderTexture* texture)
{
    if (texture == nullptr || !RenderTexture::IsEnabled())
        return nullptr;
    if (!texture->IsCreated())
        texture->Create();
    return texture;
}
} // namespace

uint8_t GetCommandBufferFlag()
{
    return gCommandBufferFlag;
}

void SetCommandBufferFlag(uint8_t value)
{
    gCommandBufferFlag = value;
}

void SetCommandBufferBuiltinTextureFunction(CommandBufferBuiltinTextureFunction function)
{
    gBuiltinTextureFunction = function != nullptr ? function : &CurrentCameraBuiltinTexture;
}

RenderingCommandBuffer* RenderingCommandBuffer::Create(const char* name)
{
    return ORVEX_NEW(RenderingCommandBuffer, kMemRenderer)(name);
}

RenderingCommandBuffer::RenderingCommandBuffer(const char* name)
    : m_Commands(kMemRenderer), m_Temporaries(kMemRenderer), m_Name(name != nullptr ? name : ""), m_RefCount(1)
{
}

RenderingCommandBuffer::~RenderingCommandBuffer()
{
    // Temporaries still borrowed would otherwise stay taken in the pool for good.
    ReleaseTemporaries();
}

void RenderingCommandBuffer::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    this->~RenderingCommandBuffer();
    ORVEX_FREE(kMemRenderer, this);
}

void RenderingCommandBuffer::ReleaseTemporaries()
{
    TempRenderTexturePool* pool = GetTempRenderTexturePool();
    for (const CommandBufferTemporary& temporary : m_Temporaries)
        if (pool != nullptr)
            pool->ReleaseTempBuffer(temporary.texture);
    m_Temporaries.clear();
}

bool RenderingCommandBuffer::ResolveTarget(const RenderTargetRef& reference, const char* commandName,
                                           RenderTexture*& texture)
{
    const int type = reference.builtinType;
    if (type >= kBuiltinRTFirst && type <= kBuiltinRTLast)
    {
        RenderTexture* builtin = nullptr;
        if (!gBuiltinTextureFunction(type, builtin))
            builtin = nullptr;
        texture = builtin;
        if (builtin != nullptr || type == kBuiltinRTCurrentActive || type == kBuiltinRTCameraTarget)
            return true;
        LogOnceFormatted(kMessageModeScriptingWarning,
                         "CommandBuffer: built-in render texture type %i not found while executing %s (%s)", type,
                         m_Name.c_str(), commandName);
        return false;
    }
    if (reference.nameID == -1)
        return true;
    for (const CommandBufferTemporary& temporary : m_Temporaries)
    {
        if (temporary.nameID != reference.nameID)
            continue;
        if (temporary.texture == nullptr)
            break;
        texture = temporary.texture;
        return true;
    }
    FastPropertyName name;
    name.index = reference.nameID;
    LogOnceFormatted(kMessageModeScriptingWarning,
                     "CommandBuffer: temporary render texture %s not found while executing %s (%s)", name.GetName(),
                     m_Name.c_str(), commandName);
    return false;
}

void RenderingCommandBuffer::Execute(GlobalShaderState& context)
{
    if (m_Commands.empty())
        return;
    GfxDevice* devicePointer = ActiveGraphicsDeviceUnchecked();
    if (devicePointer == nullptr)
        return;
    GfxDevice& device = *devicePointer;

    DeviceMVPMatricesSaver savedMatrices(device);
    RenderTexture* savedTexture = RenderTexture::GetActive();
    const GfxRenderTargetSetup& activeSetup = device.GetActiveRenderSurfaceSetup();
    RenderSurfaceBase* savedColors[kMaxSupportedRenderTargets] = {};
    int savedColorCount = std::min<int>(std::max<int>(activeSetup.colorCount, 1), kMaxSupportedRenderTargets);
    for (int i = 0; i < savedColorCount; ++i)
        savedColors[i] = device.GetActiveRenderColorSurface(i);
    RenderSurfaceBase* savedDepth = device.GetActiveRenderDepthSurface();
    const int savedFace = activeSetup.cubemapFace;

    const uint8_t savedFlag = gCommandBufferFlag;
    gCommandBufferFlag = 1;
    bool targetChanged = false;
    Veltrace::PropertySheet* globals = context.properties;

    CommandReader reader(m_Commands.data(), m_Commands.size());
    int32_t previous = -1;
    while (!reader.AtEnd())
    {
        const int32_t code = reader.Read<int32_t>();
        if (reader.Failed())
            break;
        switch (code)
        {
        case kRenderCommandDrawRenderer:
        {
            const int32_t rendererID = reader.Read<int32_t>();
            const int32_t materialID = reader.Read<int32_t>();
            const int16_t subMesh = reader.Read<int16_t>();
            const int16_t pass = reader.Read<int16_t>();
            if (reader.Failed())
                break;
            Material* material = ResolveObject<Material>(materialID);
            if (material == nullptr)
                break;
            Renderer* renderer = ResolveObject<Renderer>(rendererID);
            if (renderer == nullptr || material->GetShaderPPtr().Get() == nullptr)
                break;
            const RendererTransformInfo& info = renderer->GetTransformInfo();
            device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
            int first = 0, last = 0;
            if (!PassRange(pass, material->GetPassCount(), "DrawRenderer", first, last))
                break;
            for (int p = first; p < last; ++p)
                if (const ChannelAssigns* channels = material->SetPass(p, context))
                    renderer->Render(renderer->GetSubsetIndex(subMesh), *channels);
            break;
        }
        case kRenderCommandDrawMesh:
        {
            const Matrix4x4f matrix = ReadMatrix(reader);
            const int32_t meshID = reader.Read<int32_t>();
            const int32_t materialID = reader.Read<int32_t>();
            const int16_t subMesh = reader.Read<int16_t>();
            const int16_t pass = reader.Read<int16_t>();
            InlineProperties inlineData;
            if (!ReadInlineProperties(reader, inlineData) || reader.Failed())
            {
                reader.Skip(reader.Remaining());
                break;
            }
            Material* material = ResolveObject<Material>(materialID);
            Mesh* mesh = ResolveObject<Mesh>(meshID);
            if (material == nullptr || mesh == nullptr)
                break;
            ShaderPropertyBlock properties(inlineData.descriptors, inlineData.descriptorCount, inlineData.values,
                                           inlineData.valueCount);
            device.SetWorldMatrixAndType(matrix, UniformScale);
            int first = 0, last = 0;
            if (!PassRange(pass, material->GetPassCount(), "DrawMesh", first, last))
                break;
            for (int p = first; p < last; ++p)
            {
                const ChannelAssigns* channels = material->SetPass(p, context);
                if (channels == nullptr)
                    continue;
                device.SetShaderProperties(properties);
                DrawMeshRaw(*channels, *mesh, subMesh, nullptr, nullptr);
            }
            break;
        }
        case kRenderCommandDrawProcedural:
        case kRenderCommandDrawProceduralIndirect:
        {
            const bool indirect = code == kRenderCommandDrawProceduralIndirect;
            const Matrix4x4f matrix = ReadMatrix(reader);
            const int32_t materialID = reader.Read<int32_t>();
            const int32_t pass = reader.Read<int32_t>();
            const int32_t topology = reader.Read<int32_t>();
            const int32_t second = reader.Read<int32_t>();
            const int32_t third = reader.Read<int32_t>();
            InlineProperties inlineData;
            if (!ReadInlineProperties(reader, inlineData) || reader.Failed())
            {
                reader.Skip(reader.Remaining());
                break;
            }
            Material* material = ResolveObject<Material>(materialID);
            if (material == nullptr)
                break;
            if (topology < kPrimitiveTriangles || topology > kPrimitivePoints)
                break;
            ShaderPropertyBlock properties(inlineData.descriptors, inlineData.descriptorCount, inlineData.values,
                                           inlineData.valueCount);
            device.SetWorldMatrixAndType(matrix, UniformScale);
            int first = 0, last = 0;
            if (!PassRange(pass, material->GetPassCount(), indirect ? "DrawProceduralIndirect" : "DrawProcedural",
                           first, last))
                break;
            for (int p = first; p < last; ++p)
            {
                if (material->SetPass(p, context) == nullptr)
                    continue;
                device.SetShaderProperties(properties);
                if (indirect)
                    DrawProceduralIndirect(GfxPrimitiveType(topology), uint32_t(second), uint32_t(third));
                else
                    DrawProcedural(GfxPrimitiveType(topology), second, third);
            }
            break;
        }
        case kRenderCommandSetRenderTarget:
        {
            const RenderTargetRef target = ReadTargetRef(reader);
            if (reader.Failed())
                break;
            RenderTexture* texture = ResolveObject<RenderTexture>(target.instanceID);
            if (!ResolveTarget(target, "SetRenderTarget", texture))
                break;
            RenderTexture::SetActive(texture, 0, -1, 0);
            targetChanged = true;
            break;
        }
        case kRenderCommandSetRenderTargetMulti:
        {
            RenderTargetRef colors[kMaxSupportedRenderTargets];
            const int32_t count = reader.Read<int32_t>();
            for (RenderTargetRef& color : colors)
                color.instanceID = reader.Read<int32_t>();
            for (RenderTargetRef& color : colors)
                color.builtinType = reader.Read<int32_t>();
            for (RenderTargetRef& color : colors)
                color.nameID = reader.Read<int32_t>();
            const RenderTargetRef depth = ReadTargetRef(reader);
            if (reader.Failed() || count < 1 || count > kMaxSupportedRenderTargets)
                break;
            bool resolved = true;
            RenderSurfaceBase* colorSurfaces[kMaxSupportedRenderTargets] = {};
            RenderTexture* firstTexture = nullptr;
            for (int i = 0; i < count; ++i)
            {
                RenderTexture* texture = ResolveObject<RenderTexture>(colors[i].instanceID);
                if (!ResolveTarget(colors[i], "SetRenderTarget color buffer", texture))
                    resolved = false;
                texture = PrepareMultiTarget(texture);
                colorSurfaces[i] = texture != nullptr ? texture->GetColorSurface() : device.GetBackBufferColorSurface();
                if (i == 0)
                    firstTexture = texture;
            }
            RenderTexture* depthTexture = ResolveObject<RenderTexture>(depth.instanceID);
            if (!ResolveTarget(depth, "SetRenderTarget depth buffer", depthTexture))
                resolved = false;
            depthTexture = PrepareMultiTarget(depthTexture);
            RenderSurfaceBase* depthSurface =
                depthTexture != nullptr ? depthTexture->GetDepthSurface() : device.GetBackBufferDepthSurface();
            if (!resolved)
                break;
            RenderTexture::SetActiveSurfaces(count, colorSurfaces, depthSurface, firstTexture, 0, -1, 0);
            targetChanged = true;
            break;
        }
        case kRenderCommandBlit:
        {
            const RenderTargetRef sourceRef = ReadTargetRef(reader);
            const RenderTargetRef destRef = ReadTargetRef(reader);
            const int32_t materialID = reader.Read<int32_t>();
            const int16_t pass = reader.Read<int16_t>();
            reader.Read<int16_t>();
            if (reader.Failed())
                break;
            Texture* source = ResolveObject<Texture>(sourceRef.instanceID);
            RenderTexture* sourceTarget = ResolveObject<RenderTexture>(sourceRef.instanceID);
            const bool sourceResolved = ResolveTarget(sourceRef, "Blit source", sourceTarget);
            if (sourceResolved && sourceTarget != nullptr)
                source = sourceTarget;
            RenderTexture* dest = ResolveObject<RenderTexture>(destRef.instanceID);
            const bool destResolved = ResolveTarget(destRef, "Blit destination", dest);
            if (!sourceResolved || !destResolved)
                break;
            Material* material = materialID != 0 ? ResolveObject<Material>(materialID) : nullptr;
            if (material == nullptr)
                ImageFilters::Blit(source, dest);
            else
                ImageFilters::BlitMaterial(source, dest, material, pass, true, -1);
            targetChanged = true;
            break;
        }
        case kRenderCommandClearRenderTarget:
        {
            ColorRGBAf color;
            color.r = reader.Read<float>();
            color.g = reader.Read<float>();
            color.b = reader.Read<float>();
            color.a = reader.Read<float>();
            const int32_t flags = reader.Read<int32_t>();
            const float depth = reader.Read<float>();
            const int32_t stencil = reader.Read<int32_t>();
            if (reader.Failed())
                break;
            device.Clear(uint32_t(flags), color, depth, stencil);
            break;
        }
        case kRenderCommandGetTemporaryRT:
        {
            int32_t values[8];
            for (int32_t& value : values)
                value = reader.Read<int32_t>();
            if (reader.Failed())
                break;
            const int32_t nameID = values[0];
            const int32_t format = values[3];
            TempRenderTexturePool* pool = GetTempRenderTexturePool();
            if (pool == nullptr || format < 0 || format >= kRTFormatCount)
                break;
            RenderTexture* texture = pool->GetTempBuffer(values[1], values[2], values[4], RenderTextureFormat(format),
                                                         0, values[6], values[7]);
            if (texture == nullptr)
                break;
            texture->SetFilterMode(values[5]);
            if (globals != nullptr)
                SetSheetTexture(*globals, nameID, texture);
            m_Temporaries.push_back(CommandBufferTemporary{nameID, texture});
            break;
        }
        case kRenderCommandReleaseTemporaryRT:
        {
            const int32_t nameID = reader.Read<int32_t>();
            if (reader.Failed())
                break;
            for (size_t i = 0; i < m_Temporaries.size(); ++i)
            {
                if (m_Temporaries[i].nameID != nameID)
                    continue;
                if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
                    pool->ReleaseTempBuffer(m_Temporaries[i].texture);
                m_Temporaries[i] = m_Temporaries[m_Temporaries.size() - 1];
                m_Temporaries.pop_back();
                break;
            }
            break;
        }
        case kRenderCommandSetGlobalFloat:
        {
            const int32_t nameID = reader.Read<int32_t>();
            const float value = reader.Read<float>();
            if (!reader.Failed() && globals != nullptr)
                globals->SetFloat(nameID, value);
            break;
        }
        case kRenderCommandSetGlobalVector:
        {
            const int32_t nameID = reader.Read<int32_t>();
            float value[4];
            reader.ReadBytes(value, sizeof(value));
            if (!reader.Failed() && globals != nullptr)
                globals->SetVector(nameID, value[0], value[1], value[2], value[3]);
            break;
        }
        case kRenderCommandSetGlobalMatrix:
        {
            const int32_t nameID = reader.Read<int32_t>();
            float value[16];
            reader.ReadBytes(value, sizeof(value));
            if (!reader.Failed() && globals != nullptr)
                globals->SetMatrix(nameID, value);
            break;
        }
        case kRenderCommandSetGlobalTexture:
        {
            const int32_t nameID = reader.Read<int32_t>();
            const RenderTargetRef target = ReadTargetRef(reader);
            if (reader.Failed())
                break;
            RenderTexture* texture = ResolveObject<RenderTexture>(target.instanceID);
            if (ResolveTarget(target, "SetGlobalTexture", texture) && globals != nullptr)
                SetSheetTexture(*globals, nameID, texture);
            break;
        }
        default:
            LogOnceFormatted(kMessageModeScriptingError,
                             "Unknown RenderingCommandBuffer command: %d (previous command: %d) in %s", code, previous,
                             m_Name.c_str());
            reader.Skip(reader.Remaining());
            break;
        }
        if (reader.Failed())
            break;
        previous = code;
        reader.Align();
    }

    if (targetChanged)
        RenderTexture::SetActiveSurfaces(savedColorCount, savedColors, savedDepth, savedTexture, 0, savedFace, 0);
    gCommandBufferFlag = savedFlag;
}

void RenderingCommandBuffer::AppendRecord(int32_t code, const void* payload, size_t payloadSize)
{
    const size_t start = m_Commands.size();
    const size_t padded = (payloadSize + 3) & ~size_t(3);
    if (!m_Commands.resize(start + sizeof(code) + padded, uint8_t(0)))
        return;
    std::memcpy(m_Commands.data() + start, &code, sizeof(code));
    if (payloadSize != 0)
        std::memcpy(m_Commands.data() + start + sizeof(code), payload, payloadSize);
}

namespace
{
// Payload assembly in recorded order.
class PayloadWriter
{
public:
    template <class T> PayloadWriter& Put(const T& value)
    {
        static_assert(sizeof(T) <= 16, "small values only");
        Append(&value, sizeof(T));
        return *this;
    }
    PayloadWriter& PutBytes(const void* data, size_t size)
    {
        Append(data, size);
        return *this;
    }
    PayloadWriter& PutTarget(const RenderTargetRef& target)
    {
        return Put(target.instanceID).Put(target.builtinType).Put(target.nameID);
    }
    const uint8_t* Data() const { return m_Bytes; }
    size_t Size() const { return m_Size; }

private:
    void Append(const void* data, size_t size)
    {
        std::memcpy(m_Bytes + m_Size, data, size);
        m_Size += size;
    }
    uint8_t m_Bytes[128];
    size_t m_Size = 0;
};
} // namespace

void RenderingCommandBuffer::SetRenderTarget(const RenderTargetRef& target)
{
    PayloadWriter payload;
    payload.PutTarget(target);
    AppendRecord(kRenderCommandSetRenderTarget, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::Blit(const RenderTargetRef& source, const RenderTargetRef& dest,
                                  int32_t materialInstanceID, int16_t pass)
{
    PayloadWriter payload;
    payload.PutTarget(source).PutTarget(dest).Put(materialInstanceID).Put(pass).Put(int16_t(0));
    AppendRecord(kRenderCommandBlit, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::ClearRenderTarget(uint32_t clearFlags, const float color[4], float depth,
                                               int32_t stencil)
{
    PayloadWriter payload;
    payload.PutBytes(color, 4 * sizeof(float)).Put(int32_t(clearFlags)).Put(depth).Put(stencil);
    AppendRecord(kRenderCommandClearRenderTarget, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::GetTemporaryRT(int32_t nameID, int32_t width, int32_t height, int32_t colorFormat,
                                            int32_t depthFormat, int32_t filterMode, int32_t readWrite,
                                            int32_t antiAliasing)
{
    PayloadWriter payload;
    payload.Put(nameID).Put(width).Put(height).Put(colorFormat).Put(depthFormat).Put(filterMode).Put(readWrite).Put(
        antiAliasing);
    AppendRecord(kRenderCommandGetTemporaryRT, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::ReleaseTemporaryRT(int32_t nameID)
{
    AppendRecord(kRenderCommandReleaseTemporaryRT, &nameID, sizeof(nameID));
}

void RenderingCommandBuffer::SetGlobalFloat(int32_t nameID, float value)
{
    PayloadWriter payload;
    payload.Put(nameID).Put(value);
    AppendRecord(kRenderCommandSetGlobalFloat, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::SetGlobalVector(int32_t nameID, const float value[4])
{
    PayloadWriter payload;
    payload.Put(nameID).PutBytes(value, 4 * sizeof(float));
    AppendRecord(kRenderCommandSetGlobalVector, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::SetGlobalMatrix(int32_t nameID, const float value[16])
{
    PayloadWriter payload;
    payload.Put(nameID).PutBytes(value, 16 * sizeof(float));
    AppendRecord(kRenderCommandSetGlobalMatrix, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::SetGlobalTexture(int32_t nameID, const RenderTargetRef& texture)
{
    PayloadWriter payload;
    payload.Put(nameID).PutTarget(texture);
    AppendRecord(kRenderCommandSetGlobalTexture, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::DrawRenderer(int32_t rendererInstanceID, int32_t materialInstanceID, int16_t subMesh,
                                          int16_t pass)
{
    PayloadWriter payload;
    payload.Put(rendererInstanceID).Put(materialInstanceID).Put(subMesh).Put(pass);
    AppendRecord(kRenderCommandDrawRenderer, payload.Data(), payload.Size());
}

void RenderingCommandBuffer::DrawMesh(const float matrix[16], int32_t meshInstanceID, int32_t materialInstanceID,
                                      int16_t subMesh, int16_t pass)
{
    PayloadWriter payload;
    payload.PutBytes(matrix, 16 * sizeof(float)).Put(meshInstanceID).Put(materialInstanceID).Put(subMesh).Put(pass);
    payload.Put(int32_t(0)).Put(int32_t(0));
    AppendRecord(kRenderCommandDrawMesh, payload.Data(), payload.Size());
}
