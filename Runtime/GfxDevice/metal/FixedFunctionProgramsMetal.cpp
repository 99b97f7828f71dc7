#include "Runtime/GfxDevice/metal/FixedFunctionProgramsMetal.h"
#include <tuple>
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/FixedFunctionShaderGenMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

namespace
{
const int32_t kBuiltinVectorName = 0x40000000;

auto StageWords(const FixedFunctionKeyMetal& k)
{
    return std::make_tuple(k.colorCombiners[0], k.alphaCombiners[0], k.colorCombiners[1], k.alphaCombiners[1],
                           k.colorCombiners[2], k.alphaCombiners[2], k.colorCombiners[3], k.alphaCombiners[3]);
}

// Stages past the count are not part of the program.
FixedFunctionKeyMetal Normalized(const FixedFunctionKeyMetal& k)
{
    FixedFunctionKeyMetal n = k;
    for (int i = k.stageCount; i < kFFMaxStages; ++i)
        n.colorCombiners[i] = n.alphaCombiners[i] = 0;
    return n;
}

void AddVector(GpuProgramParameters& p, int offset, int builtin)
{
    p.AddVectorParam(offset, 0, 4, kBuiltinVectorName + builtin, 0, nullptr);
}
} // namespace

bool FixedFunctionVertexOrder::operator()(const FixedFunctionKeyMetal& x, const FixedFunctionKeyMetal& y) const
{
    const FixedFunctionKeyMetal a = Normalized(x), b = Normalized(y);
    return std::make_tuple(a.lightTypes, a.cubeMask, a.stageCount, a.lightCount, a.fogMode, a.flags) <
               std::make_tuple(b.lightTypes, b.cubeMask, b.stageCount, b.lightCount, b.fogMode, b.flags) ||
           (std::make_tuple(a.lightTypes, a.cubeMask, a.stageCount, a.lightCount, a.fogMode, a.flags) ==
                std::make_tuple(b.lightTypes, b.cubeMask, b.stageCount, b.lightCount, b.fogMode, b.flags) &&
            StageWords(a) < StageWords(b));
}

bool FixedFunctionFragmentOrder::operator()(const FixedFunctionKeyMetal& x, const FixedFunctionKeyMetal& y) const
{
    const FixedFunctionKeyMetal a = Normalized(x), b = Normalized(y);
    return std::make_tuple(a.cubeMask, a.stageCount, a.fogMode, a.alphaTest, StageWords(a)) <
           std::make_tuple(b.cubeMask, b.stageCount, b.fogMode, b.alphaTest, StageWords(b));
}

FixedFunctionProgramsMetal::FixedFunctionProgramsMetal(GfxDeviceMetal& device) : m_Device(device), m_Compiles(0)
{
}

FixedFunctionProgramsMetal::~FixedFunctionProgramsMetal()
{
    for (auto& entry : m_Vertex)
        delete entry.second;
    for (auto& entry : m_Fragment)
        delete entry.second;
}

void FixedFunctionProgramsMetal::GetPrograms(const FixedFunctionKeyMetal& key, GpuProgramMetal*& vertex,
                                             GpuProgramMetal*& fragment)
{
    auto v = m_Vertex.find(key);
    auto f = m_Fragment.find(key);
    if (v == m_Vertex.end() && f == m_Fragment.end())
    {
        // One library for both.
        ++m_Compiles;
        std::shared_ptr<MTLLibrary> library = CompileMetalLibrary(m_Device, GenerateFixedFunctionSource(key));
        GpuProgramMetal* vs = library ? CreateGpuProgramMetalFromLibrary(m_Device, 1, library, kFixedFunctionVertexEntry)
                                      : nullptr;
        GpuProgramMetal* fs = library
                                  ? CreateGpuProgramMetalFromLibrary(m_Device, 2, library, kFixedFunctionFragmentEntry)
                                  : nullptr;
        v = m_Vertex.emplace(key, vs).first;
        f = m_Fragment.emplace(key, fs).first;
    }
    else if (f == m_Fragment.end())
    {
        ++m_Compiles;
        f = m_Fragment.emplace(key, CreateGpuProgramMetalFromSource(m_Device, 2, GenerateFixedFunctionFragmentSource(key),
                                                                   kFixedFunctionFragmentEntry))
                .first;
    }
    else if (v == m_Vertex.end())
    {
        ++m_Compiles;
        v = m_Vertex.emplace(key, CreateGpuProgramMetalFromSource(m_Device, 1, GenerateFixedFunctionVertexSource(key),
                                                                 kFixedFunctionVertexEntry))
                .first;
    }
    vertex = v->second;
    fragment = f->second;
}

void FixedFunctionProgramsMetal::BuildUniforms()
{
    if (m_VertexUniforms)
        return;
    m_VertexUniforms.reset(new GpuProgramParameters);
    GpuProgramParameters& vp = *m_VertexUniforms;
    vp.AddConstantBuffer(PropertyNameToIndex("ffpMtlVProgUniform"), kVertexUniformSize);
    // The three matrices are the per-draw instance matrices the device writes itself.
    vp.AddMatrixParam(0, 0, PropertyNameToIndex("glstate_matrix_mvp"), 4, 4, 0, nullptr);
    vp.AddMatrixParam(64, 0, PropertyNameToIndex("glstate_matrix_modelview0"), 4, 4, 0, nullptr);
    vp.AddMatrixParam(128, 0, PropertyNameToIndex("_glesNormalMatrix"), 4, 4, 0, nullptr);
    int offset = 192;
    const int kVertexVectors[] = {160, 161, 162, 163, 170, 171, 32, 155, 165, 166, 167, 168, 164};
    for (int builtin : kVertexVectors)
    {
        AddVector(vp, offset, builtin);
        offset += 16;
    }
    for (int first : {172, 8, 16, 24})
        for (int i = 0; i < 8; ++i)
        {
            AddVector(vp, offset, first + i);
            offset += 16;
        }
    vp.MakeReady();

    m_FragmentUniforms.reset(new GpuProgramParameters);
    GpuProgramParameters& fp = *m_FragmentUniforms;
    fp.AddConstantBuffer(PropertyNameToIndex("ffpMtlFShaderUniform"), kFragmentUniformSize);
    offset = 0;
    for (int builtin : {156, 157, 158, 159, 169})
    {
        AddVector(fp, offset, builtin);
        offset += 16;
    }
    fp.MakeReady();
}

const GpuProgramParameters& FixedFunctionProgramsMetal::GetVertexUniforms()
{
    BuildUniforms();
    return *m_VertexUniforms;
}

const GpuProgramParameters& FixedFunctionProgramsMetal::GetFragmentUniforms()
{
    BuildUniforms();
    return *m_FragmentUniforms;
}
