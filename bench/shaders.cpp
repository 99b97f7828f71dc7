// Parsing shader text: a fixed-function shader repeated as passes of one subshader, so the
// figure scales with the text and not with start-up. Applying a pass on the OpenGL ES device
// (llvmpipe through headless EGL): the cached pass of a runtime shader beside binding the
// same program, uniform values and render states by hand.
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/PropertySheetLookup.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/VeltraceParser.h"

namespace
{
std::string ShaderWithPasses(int passes)
{
    std::string text = "Shader \"Bench/Passes\" { Properties { _Color (\"c\", Color) = (1,0.5,0,1) "
                       "_MainTex (\"t\", 2D) = \"white\" {} }\nSubShader { Tags { \"Queue\"=\"Transparent\" }\n";
    for (int i = 0; i < passes; ++i)
        text += "Pass { Name \"p\" Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Off // pass\n"
                "  Fog { Mode Off } ColorMask RGB Stencil { Ref 1 Comp Always Pass Replace }\n"
                "  SetTexture [_MainTex] { constantColor [_Color] combine texture * primary double, texture } }\n";
    return text + "} }";
}

void BM_ParseShaderText(benchmark::State& state)
{
    RegisterGraphicsLibrary();
    const std::string text = ShaderWithPasses(int(state.range(0)));
    for (auto _ : state)
    {
        ShaderErrors errors;
        auto shader = Veltrace::ParseShaderText(text.data(), text.size(), 4, errors);
        benchmark::DoNotOptimize(shader.get());
        if (!shader)
            state.SkipWithError("the benchmark shader does not parse");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseShaderText)->Arg(1)->Arg(32)->Arg(256);

// A tinted, blended pass with a GLSL ES 3.00 program and two colour properties.
const char kTintShader[] = "Shader \"Bench/Tint\" {\n"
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

// The device, a runtime shader built from the text and a sheet setting its colour.
class PassBench
{
public:
    PassBench()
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
        m_Sheet = m_Shader->CreatePropertySheet();
        m_Sheet->SetVector(PropertyNameToIndex("_Color"), 0.25f, 0.5f, 0.75f, 1.0f);
        m_Pass = m_Shader->GetParsedForm()->subShaders[0]->passes[0];
    }
    ~PassBench()
    {
        if (m_Sheet != nullptr)
            m_Sheet->Release(kMemShader);
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        if (m_Device != nullptr)
        {
            SetActiveGraphicsDevice(nullptr);
            ORVEX_DELETE(m_Device, kMemGfxDevice);
        }
    }
    bool Ready() const { return m_Pass != nullptr; }

    GfxDeviceGLES* m_Device = nullptr;
    Shader* m_Shader = nullptr;
    Veltrace::PropertySheet* m_Sheet = nullptr;
    Veltrace::Pass* m_Pass = nullptr;
};

void BM_ApplyCachedPass(benchmark::State& state)
{
    PassBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("no OpenGL ES device or the shader is unsupported");
        return;
    }
    GlobalShaderState& global = GetGlobalShaderState();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.m_Shader->ApplyPass(0, 0, 0, bench.m_Sheet, global));
}
BENCHMARK(BM_ApplyCachedPass);

void BM_BindPassByHand(benchmark::State& state)
{
    PassBench bench;
    if (!bench.Ready())
    {
        state.SkipWithError("no OpenGL ES device or the shader is unsupported");
        return;
    }
    GlobalShaderState& global = GetGlobalShaderState();
    // Once: the pass's states built and its program chosen; what is left is what a caller
    // binding by hand does each time.
    bench.m_Shader->ApplyPass(0, 0, 0, bench.m_Sheet, global);
    Veltrace::PassState& pass = bench.m_Pass->state;
    Veltrace::SubProgram* selected = nullptr;
    int slot = 0;
    for (; slot < Veltrace::kPassProgramSlots; ++slot)
        if (pass.programs[slot] != nullptr)
        {
            ShaderKeywordSet chosen;
            int result = 0;
            selected = pass.programs[slot]->GetMatchingSubProgram(global.keywords, chosen, result);
            break;
        }
    if (selected == nullptr || pass.deviceStates.empty())
    {
        state.SkipWithError("the pass has no program");
        return;
    }
    GpuProgramParameters& params = selected->GetParameters();
    std::vector<uint8_t> buffer(size_t(params.GetValuesSize()) + 16);
    const Veltrace::PassDeviceStates& states = pass.deviceStates.front();
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* allParams[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    programs[slot] = selected->GetGpuProgram();
    allParams[slot] = &params;
    values[slot] = buffer.data();
    const PropertySheetLookup lookup(bench.m_Sheet, global);
    for (auto _ : state)
    {
        params.PrepareValues(lookup, buffer.data(), nullptr);
        bench.m_Device->SetShadersThreadable(programs, allParams, values);
        bench.m_Device->SetBlendState(states.blend, 0.0f);
        bench.m_Device->SetDepthState(states.depth);
        bench.m_Device->SetRasterState(states.raster);
        bench.m_Device->SetStencilState(states.stencil, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BindPassByHand);
} // namespace
