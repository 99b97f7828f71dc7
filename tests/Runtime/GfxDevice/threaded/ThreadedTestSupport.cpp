#include "tests/Runtime/GfxDevice/threaded/ThreadedTestSupport.h"
#include <algorithm>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "tests/Runtime/GfxDevice/threaded/RecordingGfxDevice.h"

namespace
{
std::vector<std::string>* gNextLog = nullptr;

GfxDevice* MakeRecordingDevice(GfxDeviceRenderer, bool)
{
    return ORVEX_NEW(RecordingGfxDevice, kMemGfxDevice)(gNextLog);
}

template <class Map, class Value>
const Value* Find(const Map& map, int32_t nameID, ShaderPropertyLookup::Source& source)
{
    auto it = map.find(nameID);
    if (it == map.end())
    {
        source = ShaderPropertyLookup::kSourceNotFound;
        return nullptr;
    }
    source = ShaderPropertyLookup::kSourceGlobal;
    return &it->second;
}

GpuProgram* GetProgram(Veltrace::SubProgram* subProgram)
{
    return reinterpret_cast<TestSubProgram*>(subProgram)->program;
}

GpuProgramParameters* GetParams(Veltrace::SubProgram* subProgram)
{
    return reinterpret_cast<TestSubProgram*>(subProgram)->params;
}

uint8_t* PrepareValues(GpuProgramParameters& params, const Veltrace::PropertySheet* properties, uint8_t* buffer,
                       GpuProgramParametersPatches* patches)
{
    static const MapPropertyLookup empty;
    const MapPropertyLookup* lookup =
        properties != nullptr ? reinterpret_cast<const MapPropertyLookup*>(properties) : &empty;
    return params.PrepareValues(*lookup, buffer, patches);
}

void PrepareTextureBinding(const void* environment, GfxTextureBinding& binding)
{
    binding = *static_cast<const GfxTextureBinding*>(environment);
}

const GfxShaderAccess kAccess = {
    GetProgram, GetParams, PrepareValues, PrepareTextureBinding, nullptr, nullptr, nullptr, nullptr, nullptr,
};
} // namespace

ThreadedRecording::ThreadedRecording(uint32_t flags) : m_Mode(GetGfxThreadingMode())
{
    gNextLog = &log;
    m_Client = static_cast<GfxDeviceClient*>(
        CreateThreadedClientGfxDeviceWith(kGfxRendererNull, flags, MakeRecordingDevice));
    gNextLog = nullptr;
    m_Real = static_cast<RecordingGfxDevice*>(m_Client->GetRealDevice());
}

ThreadedRecording::~ThreadedRecording()
{
    ORVEX_DELETE(m_Client, kMemGfxDevice);
    SetGfxThreadingMode(m_Mode);
}

void ThreadedRecording::Sync()
{
    m_Client->FinishRendering();
}

std::vector<std::string> ThreadedRecording::Calls() const
{
    std::vector<std::string> calls = RecordingGfxDevice::WithoutThreadCalls(log);
    // The synchronisation itself is not part of what a test did.
    calls.erase(std::remove(calls.begin(), calls.end(), std::string("FinishRendering")), calls.end());
    return calls;
}

bool ThreadedRecording::Logged(const std::string& line) const
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

const float* MapPropertyLookup::FindFloat(int32_t nameID, Source& source) const
{
    auto it = materialFloats.find(nameID);
    if (it != materialFloats.end())
    {
        source = kSourceMaterial;
        return &it->second;
    }
    return Find<std::map<int32_t, float>, float>(globalFloats, nameID, source);
}

const Vector4f* MapPropertyLookup::FindVector(int32_t nameID, Source& source) const
{
    return Find<std::map<int32_t, Vector4f>, Vector4f>(globalVectors, nameID, source);
}

const Matrix4x4f* MapPropertyLookup::FindMatrix(int32_t nameID, Source& source) const
{
    return Find<std::map<int32_t, Matrix4x4f>, Matrix4x4f>(globalMatrices, nameID, source);
}

const int32_t* MapPropertyLookup::FindBuffer(int32_t, Source& source) const
{
    source = kSourceNotFound;
    return nullptr;
}

const void* MapPropertyLookup::PrepareTextureBinding(int32_t nameID, GfxTextureBinding& binding, Source& source) const
{
    const GfxTextureBinding* found = Find<std::map<int32_t, GfxTextureBinding>, GfxTextureBinding>(globalTextures, nameID, source);
    if (found != nullptr)
        binding = *found;
    return found;
}

Veltrace::SubProgram* AsSubProgram(TestSubProgram& subProgram)
{
    return reinterpret_cast<Veltrace::SubProgram*>(&subProgram);
}

const Veltrace::PropertySheet* AsSheet(const MapPropertyLookup& lookup)
{
    return reinterpret_cast<const Veltrace::PropertySheet*>(&lookup);
}

ScopedTestShaderAccess::ScopedTestShaderAccess() : m_Previous(GetGfxShaderAccess())
{
    SetGfxShaderAccess(&kAccess);
}

ScopedTestShaderAccess::~ScopedTestShaderAccess()
{
    SetGfxShaderAccess(m_Previous);
}
