#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include <cstring>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderPropertyLookup.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxRecordingContext.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"

namespace
{
// The order in which a call carries its patch values.
const DisplayListPatchKind kStreamOrder[kPatchKindCount] = {kPatchFloats, kPatchVectors, kPatchMatrices,
                                                            kPatchTextures, kPatchIntegers};
// Of a texture binding only the texture, the mip bias word and the dimension byte change.
const uint32_t kTextureBindingPatchBytes = 9;

uint32_t PatchBytes(DisplayListPatchKind kind)
{
    return kind == kPatchTextures ? kTextureBindingPatchBytes : kDisplayListPatchSizes[kind];
}

void CopyPatches(const dynamic_array<DisplayListPatch>& from, dynamic_array<DisplayListPatch>& to)
{
    to.reserve(from.size());
    for (const DisplayListPatch& patch : from)
        to.push_back(patch);
}
} // namespace

void EvaluateDisplayListPatch(DisplayListPatchKind kind, const DisplayListPatch& patch,
                              const ShaderPropertyLookup* properties, uint8_t* dest)
{
    ShaderPropertyLookup::Source source = ShaderPropertyLookup::kSourceNotFound;
    switch (kind)
    {
    case kPatchFloats: {
        const float* value = static_cast<const float*>(patch.source);
        if (value == nullptr && properties != nullptr)
            value = properties->FindFloat(patch.nameID, source);
        const float result = value != nullptr ? *value : 0.0f;
        std::memcpy(dest, &result, 4);
        break;
    }
    case kPatchVectors: {
        const Vector4f* value = static_cast<const Vector4f*>(patch.source);
        if (value == nullptr && properties != nullptr)
            value = properties->FindVector(patch.nameID, source);
        const Vector4f result = value != nullptr ? *value : Vector4f();
        std::memcpy(dest, &result, 16);
        break;
    }
    case kPatchMatrices: {
        const Matrix4x4f* value = static_cast<const Matrix4x4f*>(patch.source);
        if (value == nullptr && properties != nullptr)
            value = properties->FindMatrix(patch.nameID, source);
        std::memcpy(dest, (value != nullptr ? *value : Matrix4x4f::identity).GetPtr(), 64);
        break;
    }
    case kPatchIntegers: {
        const int32_t* value = static_cast<const int32_t*>(patch.source);
        if (value == nullptr && properties != nullptr)
            value = properties->FindBuffer(patch.nameID, source);
        const int32_t result = value != nullptr ? *value : 0;
        std::memcpy(dest, &result, 4);
        break;
    }
    case kPatchTextures: {
        GfxTextureBinding binding;
        const GfxShaderAccess* access = GetGfxShaderAccess();
        if (patch.source != nullptr && access != nullptr && access->prepareTextureBinding != nullptr)
            access->prepareTextureBinding(patch.source, binding);
        else if (properties != nullptr)
            properties->PrepareTextureBinding(patch.nameID, binding, source);
        std::memcpy(dest, &binding, sizeof(binding));
        break;
    }
    case kPatchKindCount:
        break;
    }
}

ThreadedDisplayList::ThreadedDisplayList(GfxDeviceClient& client, const void* data, uint32_t size,
                                         const GfxRecordingContext& context)
    : m_Client(client), m_ShadersSet(context.shadersSet), m_FogState(context.fogOffset), m_SettingB(context.settingB)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    m_Recorded.bytes.reserve(size);
    for (uint32_t i = 0; i < size; ++i)
        m_Recorded.bytes.push_back(bytes[i]);
    for (int kind = 0; kind < kPatchKindCount; ++kind)
        CopyPatches(context.patches[kind], m_Recorded.patches[kind]);
    std::memcpy(m_ShaderActive, context.shaderActive, sizeof(m_ShaderActive));
    m_CalledLists.reserve(context.calledLists.size());
    for (ThreadedDisplayList* called : context.calledLists)
        m_CalledLists.push_back(called);

    if (context.fogOffset >= 0)
    {
        // The fog the list leaves behind, with the patches that fall inside it.
        const uint32_t fogStart = uint32_t(context.fogOffset);
        const uint32_t fogSize = sizeof(GfxFogParams);
        for (uint32_t i = 0; i < fogSize; ++i)
            m_FogCopy.bytes.push_back(bytes[fogStart + i]);
        for (int kind = 0; kind < kPatchTextures; ++kind)
            for (const DisplayListPatch& patch : context.patches[kind])
                if (patch.offset >= fogStart && patch.offset < fogStart + fogSize)
                    m_FogCopy.patches[kind].push_back(
                        DisplayListPatch{patch.nameID, patch.source, patch.offset - fogStart});
        m_FogState = 0;
    }
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    m_Recorded.Clear();
    m_FogCopy.Clear();
    for (ThreadedDisplayList* called : m_CalledLists)
        called->Unref();
}

void ThreadedDisplayList::WritePatchValues(CommandStreamBuffer& stream, const ShaderPropertyLookup* properties) const
{
    for (DisplayListPatchKind kind : kStreamOrder)
        for (const DisplayListPatch& patch : m_Recorded.patches[kind])
        {
            uint8_t* target = static_cast<uint8_t*>(stream.GetWriteDataPointer(kDisplayListPatchSizes[kind], 4));
            EvaluateDisplayListPatch(kind, patch, properties, target);
        }
}

void ThreadedDisplayList::ReadPatchValues(CommandStreamBuffer& stream)
{
    for (DisplayListPatchKind kind : kStreamOrder)
        for (const DisplayListPatch& patch : m_Recorded.patches[kind])
        {
            const void* value = stream.GetReadDataPointer(kDisplayListPatchSizes[kind], 4);
            std::memcpy(m_Recorded.bytes.data() + patch.offset, value, PatchBytes(kind));
        }
}

void ThreadedDisplayList::ApplyPatchValues(const ShaderPropertyLookup* properties)
{
    uint8_t value[64];
    for (DisplayListPatchKind kind : kStreamOrder)
        for (const DisplayListPatch& patch : m_Recorded.patches[kind])
        {
            EvaluateDisplayListPatch(kind, patch, properties, value);
            std::memcpy(m_Recorded.bytes.data() + patch.offset, value, PatchBytes(kind));
        }
}

void ThreadedDisplayList::ApplyFogToClient(const ShaderPropertyLookup* properties)
{
    uint8_t value[64];
    for (int kind = 0; kind < kPatchTextures; ++kind)
        for (const DisplayListPatch& patch : m_FogCopy.patches[kind])
        {
            EvaluateDisplayListPatch(DisplayListPatchKind(kind), patch, properties, value);
            std::memcpy(m_FogCopy.bytes.data() + patch.offset, value, kDisplayListPatchSizes[kind]);
        }
}

void ThreadedDisplayList::Call(const ShaderPropertyLookup* properties)
{
    if (m_Client.IsStreaming())
    {
        // A call in the main stream: the worker drops this reference when it leaves the list.
        // A call recorded into another list: that list holds it for as long as it lives.
        AddRef();
        if (m_Client.IsRecordingDisplayList())
            m_Client.GetCurrentContext().calledLists.push_back(this);
        CommandStreamBuffer& stream = *m_Client.GetCurrentStream();
        WriteStreamValue<uint32_t>(stream, kGfxCmd_CallDisplayList);
        WriteStreamValue<ThreadedDisplayList*>(stream, this);
        WritePatchValues(stream, properties);
    }
    else if (GfxDeviceWorker* worker = m_Client.GetWorker())
    {
        ApplyPatchValues(properties);
        worker->ExecuteDisplayListNow(this);
    }
    if (!m_FogCopy.bytes.empty())
        ApplyFogToClient(properties);
    m_Client.ApplyDisplayListState(m_FogState, m_FogCopy.bytes.data(), m_ShadersSet, m_ShaderActive, m_SettingB);
}
