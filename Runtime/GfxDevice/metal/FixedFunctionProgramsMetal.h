#pragma once
// The programs of fixed-function draws, generated and compiled once per key, and the two uniform
// records that carry the device's fixed-function values into them. Vertex and fragment programs
// are cached apart, each by the fields it depends on, so a change of texture stages reuses the
// vertex program. A program that fails to compile is cached as null and not retried.
#include <map>
#include <memory>
#include "Runtime/GfxDevice/metal/FixedFunctionKeyMetal.h"

class GfxDeviceMetal;
class GpuProgramMetal;
class GpuProgramParameters;

struct FixedFunctionVertexOrder
{
    bool operator()(const FixedFunctionKeyMetal& a, const FixedFunctionKeyMetal& b) const;
};
struct FixedFunctionFragmentOrder
{
    bool operator()(const FixedFunctionKeyMetal& a, const FixedFunctionKeyMetal& b) const;
};

class FixedFunctionProgramsMetal
{
public:
    enum
    {
        kVertexUniformSize = 912,
        kFragmentUniformSize = 80,
    };

    explicit FixedFunctionProgramsMetal(GfxDeviceMetal& device);
    ~FixedFunctionProgramsMetal();
    FixedFunctionProgramsMetal(const FixedFunctionProgramsMetal&) = delete;
    FixedFunctionProgramsMetal& operator=(const FixedFunctionProgramsMetal&) = delete;

    // Either may come back null when its source did not compile.
    void GetPrograms(const FixedFunctionKeyMetal& key, GpuProgramMetal*& vertex, GpuProgramMetal*& fragment);
    const GpuProgramParameters& GetVertexUniforms();
    const GpuProgramParameters& GetFragmentUniforms();

    size_t GetVertexProgramCount() const { return m_Vertex.size(); }
    size_t GetFragmentProgramCount() const { return m_Fragment.size(); }
    int GetCompileCount() const { return m_Compiles; }

private:
    void BuildUniforms();

    GfxDeviceMetal& m_Device;
    std::map<FixedFunctionKeyMetal, GpuProgramMetal*, FixedFunctionVertexOrder> m_Vertex;
    std::map<FixedFunctionKeyMetal, GpuProgramMetal*, FixedFunctionFragmentOrder> m_Fragment;
    std::unique_ptr<GpuProgramParameters> m_VertexUniforms;
    std::unique_ptr<GpuProgramParameters> m_FragmentUniforms;
    int m_Compiles;
};
