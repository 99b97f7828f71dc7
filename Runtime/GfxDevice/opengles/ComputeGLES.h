#pragma once
// Compute programs, compute buffers, random-write targets and the memory-barrier tracker of the
// ES device. GL wants explicit barriers between shader writes and later reads; the tracker stamps
// each resource when written and each barrier kind when issued, and issues a barrier only when a
// read could see a stale write.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>
#include "Runtime/GfxDevice/GfxDevice.h"

class ApiLayerGLES;
class DataBufferGLES;
class GfxDeviceGLES;
class GpuProgramParameters;

// The barrier kinds, in the memory-barrier table's order.
enum BarrierKindGLES
{
    kBarrierVertexAttribArray = 0,
    kBarrierElementArray = 1,
    kBarrierUniform = 2,
    kBarrierTextureFetch = 3,
    kBarrierShaderImageAccess = 4,
    kBarrierCommand = 5,
    kBarrierPixelBuffer = 6,
    kBarrierTextureUpdate = 7,
    kBarrierBufferUpdate = 8,
    kBarrierFramebuffer = 9,
    kBarrierTransformFeedback = 10,
    kBarrierAtomicCounter = 11,
    kBarrierShaderStorage = 12,
    kBarrierKindCount = 13,
};

// What a compute kernel binds, found by resolving its program; owned by the caller.
struct ComputeValueParamGLES
{
    int32_t nameID;
    int32_t location;
    int32_t arraySize;
    int32_t dataType; // 0 float, 1 int, 2 unsigned
    uint8_t rows;
    uint8_t columns;
};
struct ComputeConstantBufferBindingGLES
{
    int32_t nameID;
    int32_t bindPoint;
};
struct ComputeConstantBufferLayoutGLES
{
    int32_t nameID;
    int32_t byteSize;
    std::vector<ComputeValueParamGLES> params;
};
struct ComputeTextureBindingGLES
{
    int32_t nameID;
    int32_t unit;
};
struct ComputeSamplerGLES
{
    int32_t configuration;
    int32_t reserved;
};
struct ComputeBufferBindingGLES
{
    int32_t nameID;
    int32_t bindPoint;
    int32_t counterBindPoint;
};
struct ComputeRandomWriteBindingGLES
{
    int32_t nameID;
    int32_t bindPoint;
};
struct ComputeKernelResourcesGLES
{
    std::vector<ComputeConstantBufferBindingGLES> constantBuffers;
    std::vector<ComputeTextureBindingGLES> textures;
    std::vector<ComputeSamplerGLES> samplers;
    std::vector<ComputeBufferBindingGLES> readBuffers;
    std::vector<ComputeRandomWriteBindingGLES> randomWrites;
};

// A compute program: its GL name (-1 after a failed link) and the tables the device's own resolve
// fills when a caller keeps none.
struct ComputeProgramGLES
{
    int32_t program = -1;
    ComputeKernelResourcesGLES resources;
    std::vector<ComputeConstantBufferLayoutGLES> layouts;
    std::vector<ComputeValueParamGLES> values;
};

struct ComputeBufferGLES
{
    DataBufferGLES* data = nullptr;
    DataBufferGLES* counter = nullptr;
    size_t count = 0;
    size_t stride = 0;
    uint32_t flags = 0;
    uint64_t writeStamp = 0;
};

// One texture binding of BindComputeResources.
struct ComputeTextureBindGLES
{
    TextureID texture;
    int dimension;
    int unit;
    int samplerConfiguration;
};
// One buffer or image binding; a negative bind point binds the texture as image unit
// (bindPoint & 0x7FFFFFFF).
struct ComputeBufferBindGLES
{
    ComputeBufferID buffer;
    TextureID texture;
    int bindPoint;
    int counterBindPoint;
};

class ComputeGLES
{
public:
    enum
    {
        kRandomWriteTargetCount = 8,
        kDefaultAllowedBarriers = 0x3C2F,
        kDispatchAllowedBarriers = 0x382C,
        kIndirectDrawAllowedBarriers = 0x3C6F,
        kCounterFlags = 2 | 4,
        kIndirectArgumentsFlag = 0x100,
    };

    explicit ComputeGLES(GfxDeviceGLES& device) : m_Device(device) {}
    ~ComputeGLES();
    ComputeGLES(const ComputeGLES&) = delete;
    ComputeGLES& operator=(const ComputeGLES&) = delete;

    // Barrier tracking, also used by the device's draws and uploads.
    void BarrierIfWritten(BarrierKindGLES kind, uint64_t stamp);
    // Adds the kind to the pending mask when the stamp is newer than its last barrier.
    void PendIfWritten(BarrierKindGLES kind, uint64_t stamp);
    void FlushPendingBarriers();
    void BindImageUnit(TextureID texture, int unit);
    void BindStorageBuffer(ComputeBufferID id, int bindPoint, int counterBindPoint, bool resetCounter, bool markUsed,
                           bool write);
    // Binds the random-write targets for a draw (slots 0 to the highest); a buffer's counter goes
    // to the binding the program's buffer parameter of that slot names.
    void BindRandomWriteTargets(const GpuProgramParameters* params);

    void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size);
    void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size);
    void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset);
    void SetRandomWriteTargetTexture(int index, TextureID texture);
    void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer);
    void ClearRandomWriteTargets();
    ComputeProgramGLES* CreateComputeProgram(const char* source, size_t size);
    void DestroyComputeProgram(ComputeProgramGLES*& program);
    void ResolveComputeProgramResources(ComputeProgramGLES& program, ComputeKernelResourcesGLES& kernel,
                                        std::vector<ComputeConstantBufferLayoutGLES>& layouts,
                                        std::vector<ComputeValueParamGLES>& values, bool updateOnly);
    void CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, ConstantBufferHandle* out);
    void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers);
    void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags);
    void DestroyComputeBuffer(ComputeBufferID id);
    void SetComputeUniforms(ComputeProgramGLES& program, const ComputeValueParamGLES& parameter, size_t size,
                            const void* data);
    void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                      const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                      const int* bindPoints);
    void BindComputeResources(const ComputeTextureBindGLES* textures, unsigned textureCount,
                              const ComputeBufferBindGLES* readBuffers, unsigned readCount,
                              const ComputeBufferBindGLES* randomWrites, unsigned randomWriteCount);
    void DispatchComputeProgram(ComputeProgramGLES* program, unsigned x, unsigned y, unsigned z);
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount);
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t offset);

    // Releases every compute buffer (the device's GL objects go).
    void Clear();

    const ComputeBufferGLES* FindBuffer(ComputeBufferID id) const;
    uint64_t GetWriteCounter() const { return m_Counter; }
    uint32_t GetPendingBarriers() const { return m_Pending; }
    uint32_t GetAllowedBarriers() const { return m_Allowed; }
    int GetHighestRandomWriteIndex() const { return m_HighestRandomWrite; }
    TextureID GetRandomWriteTexture(int index) const { return m_RandomWriteTextures[index]; }
    ComputeBufferID GetRandomWriteBuffer(int index) const { return m_RandomWriteBuffers[index]; }

private:
    ComputeBufferGLES* Find(ComputeBufferID id);
    uint32_t BarrierBit(BarrierKindGLES kind) const;

    GfxDeviceGLES& m_Device;
    std::map<ComputeBufferID, ComputeBufferGLES> m_Buffers;
    uint64_t m_Counter = 0;
    uint64_t m_LastBarrier[kBarrierKindCount] = {};
    uint32_t m_Pending = 0;
    uint32_t m_Allowed = kDefaultAllowedBarriers;
    TextureID m_RandomWriteTextures[kRandomWriteTargetCount] = {};
    ComputeBufferID m_RandomWriteBuffers[kRandomWriteTargetCount] = {};
    int m_HighestRandomWrite = -1;
};
