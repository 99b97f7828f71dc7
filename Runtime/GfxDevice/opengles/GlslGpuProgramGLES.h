#pragma once
// A shader program of the engine's shader language compiled for OpenGL ES: one text holds
// every stage; the object compiles, binds the vertex inputs, links, reflects the uniforms
// and, before draws, makes the program current and uploads parameter values.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/GfxDevice/GpuProgram.h"

class ChannelAssigns;
class GpuProgramParameters;
class GfxDevice;
struct ShaderPropertyDescriptor;

// Per-program cache of the last value sent to each uniform location.
class UniformCacheGLES
{
public:
    // True (and the slot updated) when the first n components differ from the cache.
    bool Update(int location, const void* values, int n);

private:
    std::vector<uint32_t> m_Slots;
};

enum GlslValueKind
{
    kGlslFloat = 0,
    kGlslInt = 1,
    kGlslBool = 2,
    kGlslUInt = 3,
};

class GlslGpuProgramGLES : public GpuProgram
{
public:
    // A non-empty text starts unsupported until it has been built.
    GlslGpuProgramGLES(const char* text, GpuProgramParameters& params, ChannelAssigns& channels,
                       const char* shaderName);
    ~GlslGpuProgramGLES() override;

    void ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values) override;
    // Writes a per-draw block over what the pass set: each property the program reads, by
    // name; where a name repeats, its first entry decides. Entries that would read past the
    // values are skipped.
    void ApplyPropertyBlock(const GpuProgramParameters& params, GfxDevice& device,
                            const ShaderPropertyDescriptor* descriptors, uint32_t descriptorCount,
                            const float* values, uint32_t valueCount);

    uint32_t GetProgram() const { return m_Program; }
    bool HasStage(int stage) const;
    UniformCacheGLES& GetUniformCache() { return m_UniformCache; }
    // The stage texts as compiled (vertex, fragment, geometry, hull, domain).
    const std::string& GetStageText(int index) const { return m_StageTexts[index]; }
    bool WasLoadedFromCache() const { return m_LoadedFromCache; }

private:
    bool Build(GpuProgramParameters& params, ChannelAssigns& channels);
    bool BindVertexInputs(uint32_t program, ChannelAssigns& channels);

    UniformCacheGLES m_UniformCache;
    std::string m_StageTexts[5];
    uint32_t m_Shaders[5] = {};
    bool m_HasStage[5] = {};
    uint32_t m_Program = 0;
    int32_t m_GeometryInputType = 0;
    int32_t m_PatchVertices = 0;
    bool m_LoadedFromCache = false;
};

// Inserts the ES 2 precision line between a fragment text's head and body.
std::string AddPrecisionLineGLES(const std::string& text, bool preferHighPrecision);
// Makes the program current through the state cache; tessellation programs set their patch size.
void UseProgramGLES(uint32_t program, bool usesTessellation, int patchVertices);
// Uploads every value parameter of the record from the packed values (or built-ins).
void ApplyGLSLParameters(UniformCacheGLES& cache, const GpuProgramParameters& params, const GfxDevice& device,
                         const uint8_t* values);
// Sets a vector uniform through the cache by dimension 1 to 4.
void SetVectorUniformGLES(UniformCacheGLES& cache, int location, const float* values, int dimension, int kind);
