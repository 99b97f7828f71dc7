// Shader program texts through the variant choice, program creation and define-block
// extraction. The first byte picks the device (renderer and GL level); the rest is the text.
// Invariants: a variant is built only for a device that takes it and only from the text behind
// its marker; the extracted blocks and the rest together never outgrow the text, and a text
// without the guard comes back whole as the rest.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramText.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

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

class EchoProgram : public GpuProgram
{
public:
    explicit EchoProgram(const char* text) : source(text) {}
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}
    std::string source;
};

class FuzzDevice : public GfxDeviceNull
{
public:
    void Use(GfxDeviceRenderer renderer) { SetRenderer(renderer); }
    GpuProgram* CreateGlslProgram(const char* source, CreateGpuProgramOutput&) override
    {
        return new EchoProgram(source);
    }
    GpuProgram* CreateMetalProgram(const char* source, CreateGpuProgramOutput&) override
    {
        return new EchoProgram(source);
    }
};

FuzzDevice& Device()
{
    static FuzzDevice* device = new FuzzDevice;
    return *device;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const GfxDeviceRenderer kRenderers[] = {kGfxRendererNull, kGfxRendererOpenGLES20, kGfxRendererOpenGLES3x,
                                                   kGfxRendererMetal, kGfxRendererOpenGLCore};
    FuzzDevice& device = Device();
    device.Use(kRenderers[(data[0] & 7) % 5]);
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.glesLevel = (data[0] >> 3) & 15;
    caps.glesCompatibleES31 = (data[0] & 0x80) != 0;
    SetActiveGraphicsDevice(&device);

    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* program = text.c_str();
    IsProgramTextUnsupported(program);
    CreateGpuProgramOutput output;
    GpuProgram* built = CreateGpuProgramFromText(program, output);
    if (built != nullptr)
    {
        const std::string& source = static_cast<EchoProgram*>(built)->source;
        Check(source.size() <= std::strlen(program), "a program is built from the text it was given");
        Check(std::strcmp(program + std::strlen(program) - source.size(), source.c_str()) == 0,
              "a program is built from the end of its text");
        Check(device.GetRenderer() != kGfxRendererNull, "the null device builds no programs");
        delete built;
    }

    for (const char* name : {"VERTEX", "FRAGMENT"})
    {
        std::string block, rest;
        ExtractDefineBlock(block, name, text, &rest);
        Check(block.size() + rest.size() <= text.size(), "blocks and rest fit in the text");
        if (text.find(std::string("#ifdef ") + name) == std::string::npos)
            Check(block.empty() && rest == text, "a text without the guard is all rest");
        std::string alone;
        ExtractDefineBlock(alone, name, text, nullptr);
        Check(alone == block, "the blocks do not depend on asking for the rest");
    }
    SetActiveGraphicsDevice(nullptr);
    return 0;
}
