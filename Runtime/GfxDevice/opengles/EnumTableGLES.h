#pragma once
// Engine enumerations to GL enumerants. kGLInvalidEnum marks an entry the device never sends.
#include <cstdint>

constexpr uint32_t kGLInvalidEnum = 0xBEEFBEEF;

enum
{
    kGLCompareFunctionCount = 9,
    kGLStencilOpCount = 8,
    kGLBlendFactorCount = 11,
    kGLBlendOpCount = 36,
    kGLShaderStageCount = 6,
    kGLTopologyCount = 6,
    kGLBarrierCount = 14,
};

enum GLShaderStage
{
    kGLStageVertex = 0,
    kGLStageTessControl = 1,
    kGLStageTessEvaluation = 2,
    kGLStageGeometry = 3,
    kGLStageFragment = 4,
    kGLStageCompute = 5,
};

struct EnumTableGLES
{
    uint32_t compareFunction[kGLCompareFunctionCount];
    uint32_t stencilOp[kGLStencilOpCount];
    uint32_t blendFactor[kGLBlendFactorCount];
    uint32_t blendOp[kGLBlendOpCount];
    uint32_t shaderStage[kGLShaderStageCount];
    const char* shaderStageName[kGLShaderStageCount];
    uint32_t topology[kGLTopologyCount];
    uint32_t minFilterNoMips[3];
    uint32_t minFilterMips[3];
    uint32_t magFilter[3];
    uint32_t wrap[2];
    uint32_t blitMask[4];
    uint32_t barrier[kGLBarrierCount];
    uint32_t capability[28];
    // The part that follows the capabilities of the current device.
    uint32_t drawFramebuffer;
    uint32_t readFramebuffer;
    uint32_t textureTarget[3]; // by texture dimension 2, 3, 4
    uint32_t vertexFormat[5];
    uint32_t bufferTarget[14];
    uint32_t objectLabelKind[11];

    uint32_t TextureTarget(int dimension) const
    {
        return dimension >= 2 && dimension <= 4 ? textureTarget[dimension - 2] : textureTarget[0];
    }
};

// Builds the capability-dependent part for the device being initialised and returns the tables.
const EnumTableGLES& InitEnumTableGLES(int level, bool separateReadDraw, bool has3DTextures, bool khrDebug);
const EnumTableGLES& GetEnumTableGLES();
// The packed word that compares vertex attribute setups.
uint32_t PackVertexAttributeFormat(int kind, int components, int format);
