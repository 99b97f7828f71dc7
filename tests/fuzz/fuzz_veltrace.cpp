// Shader text through the Veltrace scanner and parser. The first byte picks the renderer the
// parse serves; the rest is the text.
// Invariants: a failed parse always leaves an error behind; a successful one gives passes of
// the three known kinds, stages with a texture, and tag ids the registry can name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "Runtime/Shaders/Veltrace/VeltraceParser.h"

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

void CheckTags(const Veltrace::TagMap& tags)
{
    for (const auto& tag : tags)
        Check(GetShaderTagName(tag.first) != "<unknown tag>" && GetShaderTagName(tag.second) != "<unknown tag>",
              "tag ids are registered");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (RegisterGraphicsLibrary(), true);
    (void)registered;
    if (size == 0)
        return 0;
    static const int kRenderers[] = {0, 1, 4, 8, 11, 17};
    const int renderer = kRenderers[data[0] % 6];
    ShaderErrors errors;
    int result = -1;
    auto shader = Veltrace::ParseShaderText(reinterpret_cast<const char*>(data + 1), size - 1, renderer, errors,
                                            &result);
    if (!shader)
    {
        Check(result != Veltrace::kParseOK, "no records only after a failure");
        Check(errors.HasErrors(), "a failed parse reports why");
        return 0;
    }
    Check(result == Veltrace::kParseOK, "records only after success");
    for (const auto& subShader : shader->subShaders)
    {
        Check(!subShader->passes.empty(), "a subshader has a pass");
        CheckTags(subShader->tags);
        for (const auto& pass : subShader->passes)
        {
            Check(pass->kind >= Veltrace::kPassNormal && pass->kind <= Veltrace::kPassGrab, "pass kind");
            if (pass->kind == Veltrace::kPassNormal)
            {
                const auto& normal = static_cast<const Veltrace::ParserPass&>(*pass);
                CheckTags(normal.state.tags);
                Check(normal.programs[0] == nullptr, "slot 0 stays empty");
                for (const auto& stage : normal.stages)
                    Check(stage.texture != -1, "a stage names its texture");
            }
        }
    }
    return 0;
}
