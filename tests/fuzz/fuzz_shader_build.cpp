// Shader text parsed and built into the runtime shader on the null device, then every pass
// applied. The first byte picks the keywords switched on; the rest is the text.
// Invariants: a built shader has subshaders, each with a pass; the active subshader and the
// per-path indices point inside the list; applying a pass never reads outside it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GfxDeviceNull* device = [] {
        RegisterGraphicsLibrary();
        GfxDeviceNull* null = new GfxDeviceNull();
        SetActiveGraphicsDevice(null);
        return null;
    }();
    (void)device;
    if (size == 0)
        return 0;
    GlobalShaderState& global = GetGlobalShaderState();
    global.keywords.Reset();
    global.keywords.bits[0] = data[0];
    std::vector<int32_t> dependencies;
    std::unique_ptr<Veltrace::ParserShader> parser;
    ShaderErrors errors;
    Veltrace::ParsedShader* parsed = Veltrace::ParseAndBuildShader(
        reinterpret_cast<const char*>(data + 1), size - 1, dependencies, false, parser, errors, kGfxRendererNull,
        nullptr);
    if (parsed == nullptr)
        return 0;
    Check(!parsed->subShaders.empty(), "a built shader has a subshader");
    parsed->Setup();
    Check(parsed->activeSubShader >= 0 && size_t(parsed->activeSubShader) < parsed->subShaders.size(),
          "the active subshader is in the list");
    for (int index : parsed->pathSubShaders)
        Check(index >= -1 && index < int(parsed->subShaders.size()), "path subshaders are in the list");
    Veltrace::PropertySheet sheet(*parsed->propertyDefaults);
    for (Veltrace::SubShader* subShader : parsed->subShaders)
    {
        Check(!subShader->passes.empty(), "a subshader keeps a pass");
        for (size_t i = 0; i < subShader->passes.size(); ++i)
            subShader->passes[i]->ApplyPass(0, &sheet, global, nullptr, int(i));
    }
    delete parsed;
    global.keywords.Reset();
    return 0;
}
