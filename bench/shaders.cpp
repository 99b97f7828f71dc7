// Parsing shader text: a fixed-function shader repeated as passes of one subshader, so the
// figure scales with the text and not with start-up.
#include <benchmark/benchmark.h>
#include <string>
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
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
} // namespace
