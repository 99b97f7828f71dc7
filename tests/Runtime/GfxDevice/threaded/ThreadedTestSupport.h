#pragma once
// Helpers of the threaded device tests: a threaded client over a recording device, a
// property lookup over plain maps, and a shader system double that the client reaches
// through its access table.
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertyLookup.h"
#include "Runtime/GfxDevice/threaded/ClientGfxDeviceCreation.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"

class GfxDeviceClient;
class RecordingGfxDevice;

// A threaded client over a RecordingGfxDevice; the log keeps the device's calls.
class ThreadedRecording
{
public:
    explicit ThreadedRecording(uint32_t flags = kGfxCreateThreaded);
    ~ThreadedRecording();
    ThreadedRecording(const ThreadedRecording&) = delete;
    ThreadedRecording& operator=(const ThreadedRecording&) = delete;

    // Waits until the worker performed everything written so far.
    void Sync();
    // The calls the device received, without the thread hand-overs.
    std::vector<std::string> Calls() const;
    bool Logged(const std::string& line) const;

    GfxDeviceClient& client() { return *m_Client; }
    RecordingGfxDevice& real() { return *m_Real; }
    std::vector<std::string> log;

private:
    GfxDeviceClient* m_Client = nullptr;
    RecordingGfxDevice* m_Real = nullptr;
    GfxThreadingMode m_Mode;
};

// Property values by name ID with where they came from; names not present are not found.
class MapPropertyLookup : public ShaderPropertyLookup
{
public:
    const float* FindFloat(int32_t nameID, Source& source) const override;
    const Vector4f* FindVector(int32_t nameID, Source& source) const override;
    const Matrix4x4f* FindMatrix(int32_t nameID, Source& source) const override;
    const int32_t* FindBuffer(int32_t nameID, Source& source) const override;
    const void* PrepareTextureBinding(int32_t nameID, GfxTextureBinding& binding, Source& source) const override;

    // Values the material holds (baked into a recording) and global ones (read again).
    std::map<int32_t, float> materialFloats;
    std::map<int32_t, float> globalFloats;
    std::map<int32_t, Vector4f> globalVectors;
    std::map<int32_t, Matrix4x4f> globalMatrices;
    std::map<int32_t, GfxTextureBinding> globalTextures;
};

// A compiled program of the double: implType is the stage it serves.
class TestGpuProgram : public GpuProgram
{
public:
    explicit TestGpuProgram(int stage) { m_ImplType = stage; }
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}
};

// What the shader system double hands the client for one sub-program.
struct TestSubProgram
{
    TestGpuProgram* program;
    GpuProgramParameters* params;
};
Veltrace::SubProgram* AsSubProgram(TestSubProgram& subProgram);
// The property sheet of the double is a MapPropertyLookup.
const Veltrace::PropertySheet* AsSheet(const MapPropertyLookup& lookup);

// Registers the shader system double for its lifetime.
class ScopedTestShaderAccess
{
public:
    ScopedTestShaderAccess();
    ~ScopedTestShaderAccess();

private:
    const GfxShaderAccess* m_Previous;
};
