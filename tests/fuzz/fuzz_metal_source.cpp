// Program text as the engine's shader format gives it to the Metal device: the recording layer's
// source check, a library from it, and a program through the device. Invariants: a source that
// passes the check makes a library with exactly its functions, each of distinct identifier name;
// a vertex function's attributes are small indices; a pipeline with a format for each of them is
// made; a program is always returned and has a function only when the check found its entry.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalRecorder.h"
#include "Platform/Metal/MetalResources.h"
#include "Platform/Metal/MetalShaderSource.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "tests/fuzz/MetalFuzzShell.h"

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

bool IsIdentifier(const std::string& s)
{
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MetalFuzzShell* shell = new MetalFuzzShell;
    static GfxDeviceMetal* device = GfxDeviceMetal::Create(*shell);
    Check(device != nullptr, "the device is created");

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string::size_type lineEnd = text.find('\n');
    const std::string source = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);

    const MTLSourceCheck check = CheckMetalSource(source);
    Check(check.ok || check.functions.empty(), "a failed check lists no functions");
    for (size_t i = 0; i < check.functions.size(); ++i)
    {
        Check(IsIdentifier(check.functions[i].name), "function names are identifiers");
        for (size_t j = 0; j < i; ++j)
            Check(check.functions[i].name != check.functions[j].name, "function names are distinct");
        for (int a : check.functions[i].stageInAttributes)
            Check(a >= 0 && a < 1000, "attribute indices are small");
    }

    MTLError error;
    std::shared_ptr<MTLLibrary> library = shell->device->newLibraryWithSource(source, nullptr, &error);
    Check((library != nullptr) == check.ok, "a library exactly when the check passes");
    if (library)
    {
        Check(library->functionNames().size() == check.functions.size(), "the library holds the functions");
        for (const MTLSourceFunction& f : check.functions)
        {
            std::shared_ptr<MTLFunction> function = library->newFunctionWithName(f.name);
            Check(function && function->functionType() == f.type, "each function is found with its type");
            if (f.type != MTLFunctionTypeVertex)
                continue;
            MTLRenderPipelineDescriptor d;
            d.vertexFunction = function;
            d.colorAttachments[0].pixelFormat = MTLPixelFormatBGRA8Unorm;
            d.vertexDescriptor = std::make_shared<MTLVertexDescriptor>();
            d.vertexDescriptor->layouts[0].stride = 16;
            bool inRange = true;
            for (int a : f.stageInAttributes)
                if (a < kMTLMaxVertexAttributes)
                    d.vertexDescriptor->attributes[a] = {MTLVertexFormatFloat4, 0, 0};
                else
                    inRange = false;
            Check((shell->device->newRenderPipelineStateWithDescriptor(d, &error) != nullptr) == inRange,
                  "a pipeline with a format for every attribute is made");
        }
    }

    const std::string terminated = text.substr(0, text.find('\0'));
    GpuProgramMetal* program = CreateGpuProgramMetalFromText(*device, terminated.c_str());
    Check(program != nullptr, "a program is always returned");
    if (program->GetFunction())
        Check(program->GetFunction()->name() == "xlatMtlMain", "the program's function is the entry");
    delete program;
    shell->device->recorder().Clear();
    return 0;
}
