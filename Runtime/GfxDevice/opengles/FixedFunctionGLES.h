#pragma once
// Fixed-function emulation: before a draw without a program the device condenses its
// fixed-function state into a key, finds or generates GLSL shaders for it, links them and
// applies the program like any other.
#include <cstdint>
#include <string>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/FixedFunctionKeyFlags.h"

class GpuProgramParameters;
class GfxDevice;
class UniformCacheGLES;

// One texture stage as the shader code describes it.
struct FixedFunctionStageGLES
{
    uint32_t colorCombiner = 0;
    uint32_t alphaCombiner = 0;
    bool lightmap = false;
};

enum
{
    kMaxFixedFunctionStages = 4,
    kMaxFixedFunctionLights = 8,
};

// The device's fixed-function values.
struct FixedFunctionStateGLES
{
    ColorRGBAf ambient = ColorRGBAf(1, 1, 1, 1), diffuse = ColorRGBAf(1, 1, 1, 1), specular = ColorRGBAf(1, 1, 1, 1),
               emission = ColorRGBAf(1, 1, 1, 1);
    float shininess = 0.0f;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    int lightCount = 0;
    int lightTypes[kMaxFixedFunctionLights] = {};
    bool lighting = false;
    bool specularOn = false;
    int colorMaterial = 0;
    int stageCount = 0;
    FixedFunctionStageGLES stages[kMaxFixedFunctionStages];
    bool stageIsCube[kMaxFixedFunctionStages] = {};
    Vector4f envColor[kMaxFixedFunctionStages];
    Vector4f scaleOffset[kMaxFixedFunctionStages];
    uint32_t lightmapMask = 0;
};

struct FixedFunctionKeyGLES
{
    uint32_t colorCombiners[4];
    uint32_t alphaCombiners[4];
    uint32_t lightTypes;
    uint8_t stageCount;
    uint8_t lightCount;
    uint8_t cubeMask;
    uint8_t fogMode;
    uint8_t alphaTest;
    uint8_t flags;

    FixedFunctionKeyGLES();
};

// Fills the key; true when alpha testing is not done in the shader.
bool BuildFixedFunctionKeyGLES(const FixedFunctionStateGLES& state, bool drawHasVertexColor, int fogMode,
                               int alphaTestFunction, FixedFunctionKeyGLES& key);
std::string GenerateFixedFunctionVertexShader(const FixedFunctionKeyGLES& key, int glslVersion);
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionKeyGLES& key, int glslVersion);

class FixedFunctionProgramGLES
{
public:
    FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;
    void Apply(GfxDevice& device);
    uint32_t GetProgram() const { return m_Program; }
    const GpuProgramParameters& GetParams() const { return *m_Params; }

private:
    UniformCacheGLES* m_Cache;
    uint32_t m_Program = 0;
    GpuProgramParameters* m_Params;
};

// The program for the key from the process-wide caches (generated on a miss); null when
// its shaders failed to build.
FixedFunctionProgramGLES* FindFixedFunctionProgramGLES(const FixedFunctionKeyGLES& key, int glslVersion);
// Deletes every cached program and shader.
void ClearFixedFunctionCachesGLES();
size_t GetFixedFunctionProgramCount();
