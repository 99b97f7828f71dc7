// Materials on the OpenGL ES device (llvmpipe through headless EGL): setting a colour and
// applying the pass through the material, beside writing the same value into its property
// sheet and applying the shader's pass with that sheet directly.
#include <benchmark/benchmark.h>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// A tinted, blended pass with a GLSL ES 3.00 program reading two colour properties.
const char kTintShader[] = "Shader \"Bench/MaterialTint\" {\n"
                           "Properties { _Color (\"c\", Color) = (1,0.5,0,1) _Tint (\"t\", Color) = (1,1,1,1) }\n"
                           "SubShader { Pass { Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Off\n"
                           "Program \"vp\" { SubProgram \"gles3\" { \"!!GLES3#version 300 es\n"
                           "#ifdef VERTEX\n"
                           "in vec4 _glesVertex;\n"
                           "uniform mat4 glstate_matrix_mvp;\n"
                           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                           "#endif\n"
                           "#ifdef FRAGMENT\n"
                           "precision mediump float;\n"
                           "uniform vec4 _Color;\n"
                           "uniform vec4 _Tint;\n"
                           "out vec4 color;\n"
                           "void main() { color = _Color * _Tint; }\n"
                           "#endif\n"
                           "\"\nVector 0 [_Color]\nVector 1 [_Tint]\n} } } } }";

// The device, the shader and a material of it with its sheet built.
class MaterialBench
{
public:
    MaterialBench()
    {
        static const bool registered = (RegisterGraphicsLibrary(), Object::InitializeAllClasses(), true);
        (void)registered;
        SetHeadlessBackBufferSizeGLES(64, 64);
        m_Device = CreateGfxDeviceGLES(5);
        if (m_Device == nullptr)
            return;
        SetActiveGraphicsDevice(m_Device);
        m_Device->BeginFrame();
        m_Shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
        LockObjectCreation();
        Object::AllocateAndRegisterInstanceID(m_Shader);
        UnlockObjectCreation();
        m_Shader->SetScriptText(kTintShader);
        if (!m_Shader->IsSupported())
            return;
        m_Material = Material::CreateMaterial(*m_Shader, 0);
        m_Color = PropertyNameToIndex("_Color");
    }
    ~MaterialBench()
    {
        if (m_Material != nullptr)
            DestroySingleObject(m_Material);
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        if (m_Device != nullptr)
        {
            SetActiveGraphicsDevice(nullptr);
            ORVEX_DELETE(m_Device, kMemGfxDevice);
        }
    }
    bool Ready() const { return m_Material != nullptr && m_Material->GetPropertySheet() != nullptr; }
    // The material's own sheet, written as the material would.
    Veltrace::PropertySheet* Sheet() const { return const_cast<Veltrace::PropertySheet*>(m_Material->GetPropertySheet()); }

    GfxDeviceGLES* m_Device = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Material = nullptr;
    int32_t m_Color = -1;
};

#define MATERIAL_BENCH_OR_SKIP(bench)                                                                         \
    MaterialBench bench;                                                                                     \
    if (!bench.Ready())                                                                                      \
    {                                                                                                        \
        state.SkipWithError("no OpenGL ES device or the shader is unsupported");                             \
        return;                                                                                              \
    }

void BM_MaterialSetColor(benchmark::State& state)
{
    MATERIAL_BENCH_OR_SKIP(bench)
    float value = 0.0f;
    for (auto _ : state)
    {
        value = value < 1.0f ? value + 0.001f : 0.0f;
        bench.m_Material->SetColor(bench.m_Color, ColorRGBAf(value, 0.5f, 0.25f, 1.0f));
    }
}
BENCHMARK(BM_MaterialSetColor);

void BM_SheetSetVector(benchmark::State& state)
{
    MATERIAL_BENCH_OR_SKIP(bench)
    Veltrace::PropertySheet* sheet = bench.Sheet();
    float value = 0.0f;
    for (auto _ : state)
    {
        value = value < 1.0f ? value + 0.001f : 0.0f;
        sheet->SetVector(bench.m_Color, value, 0.5f, 0.25f, 1.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SheetSetVector);

void BM_MaterialSetPass(benchmark::State& state)
{
    MATERIAL_BENCH_OR_SKIP(bench)
    GlobalShaderState& global = GetGlobalShaderState();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.m_Material->SetPass(0, global));
}
BENCHMARK(BM_MaterialSetPass);

void BM_ShaderApplyPassWithSheet(benchmark::State& state)
{
    MATERIAL_BENCH_OR_SKIP(bench)
    GlobalShaderState& global = GetGlobalShaderState();
    const uint32_t hash = bench.m_Material->GetStateHash();
    const Veltrace::PropertySheet* sheet = bench.m_Material->GetPropertySheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.m_Shader->ApplyPass(0, 0, hash, sheet, global));
}
BENCHMARK(BM_ShaderApplyPassWithSheet);
} // namespace
