#include "Runtime/GfxDevice/GpuProgramText.h"
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
enum ProgramKind
{
    kProgramUnknown,
    kProgramEmpty,
    kProgramError,
    kProgramLegacyGLSL,
    kProgramGLES31AEP,
    kProgramGLES31,
    kProgramGLES3,
    kProgramGLES,
    kProgramGL2x,
    kProgramGL3x,
    kProgramGL4x,
    kProgramOtherAPI,
    kProgramOtherRuntime,
    kProgramMetal,
    kProgramAssembly,
};

struct Marker
{
    const char* text;
    ProgramKind kind;
};

// Longer markers before the markers they begin with.
const Marker kMarkers[] = {
    {"!!GLSL", kProgramLegacyGLSL},
    {"!!GLES31AEP", kProgramGLES31AEP},
    {"!!GLES31", kProgramGLES31},
    {"!!GLES3", kProgramGLES3},
    {"!!GLES", kProgramGLES},
    {"!!GL2x", kProgramGL2x},
    {"!!GL3x", kProgramGL3x},
    {"!!GL4x", kProgramGL4x},
    {"vs_2_0", kProgramOtherAPI},
    {"vs_3_0", kProgramOtherAPI},
    {"ps_2_0", kProgramOtherAPI},
    {"ps_3_0", kProgramOtherAPI},
    {"vs_4_0_level_9", kProgramOtherAPI},
    {"ps_4_0_level_9", kProgramOtherAPI},
    {"vs_dx11", kProgramOtherAPI},
    {"vs_4_0", kProgramOtherAPI},
    {"vs_5_0", kProgramOtherAPI},
    {"ps_dx11", kProgramOtherAPI},
    {"ps_4_0", kProgramOtherAPI},
    {"ps_5_0", kProgramOtherAPI},
    {"gs_4_0", kProgramOtherAPI},
    {"gs_5_0", kProgramOtherAPI},
    {"hs_5_0", kProgramOtherAPI},
    {"ds_5_0", kProgramOtherAPI},
    {"vs_360", kProgramOtherAPI},
    {"ps_360", kProgramOtherAPI},
    {"sce_vp_rsx", kProgramOtherAPI},
    {"sce_fp_rsx", kProgramOtherAPI},
    {"sce_vp_psp2", kProgramOtherAPI},
    {"sce_fp_psp2", kProgramOtherAPI},
    {"sce_vp_psm", kProgramOtherAPI},
    {"sce_fp_psm", kProgramOtherAPI},
    {"sce_vs", kProgramOtherAPI},
    {"sce_ps", kProgramOtherAPI},
    {"sce_hs", kProgramOtherAPI},
    {"sce_ds", kProgramOtherAPI},
    {"sce_gs", kProgramOtherAPI},
    {"agal_vs", kProgramOtherRuntime},
    {"agal_ps", kProgramOtherRuntime},
    {"metal_vs", kProgramMetal},
    {"metal_fs", kProgramMetal},
    {"!!ARBvp1.0", kProgramAssembly},
    {"3.0-!!ARBvp1.0", kProgramAssembly},
    {"!!ARBfp1.0", kProgramAssembly},
    {"3.0-!!ARBfp1.0", kProgramAssembly},
};

ProgramKind Classify(const char* text, size_t& markerLength)
{
    markerLength = 0;
    if (text == nullptr || text[0] == '\0')
        return kProgramEmpty;
    if (std::strcmp(text, "!!error") == 0)
        return kProgramError;
    for (const Marker& marker : kMarkers)
    {
        const size_t length = std::strlen(marker.text);
        if (std::strncmp(text, marker.text, length) == 0)
        {
            markerLength = length;
            return marker.kind;
        }
    }
    return kProgramUnknown;
}

struct DeviceFacts
{
    GfxDevice* device;
    GfxDeviceRenderer renderer;
    bool gles;
    int level;
    const GraphicsCaps& caps;
};

DeviceFacts GetDeviceFacts()
{
    GfxDevice* device = RealGraphicsDeviceUnchecked();
    const GfxDeviceRenderer renderer = device != nullptr ? device->GetRenderer() : kGfxRendererNull;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool gles = renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x ||
                      renderer == kGfxRendererOpenGLCore;
    return DeviceFacts{device, renderer, gles, caps.glesLevel, caps};
}

// Whether the running GL context takes programs of the kind.
bool GLAccepts(const DeviceFacts& facts, ProgramKind kind)
{
    if (!facts.gles)
        return false;
    const int level = facts.level;
    switch (kind)
    {
    case kProgramGLES31AEP: return (level >= 4 && level <= 5) || facts.caps.glesCompatibleES31;
    case kProgramGLES31: return (level >= 3 && level <= 5) || facts.caps.glesCompatibleES31;
    case kProgramGLES3: return (level >= 2 && level <= 5) || facts.caps.glesCompatibleES30;
    case kProgramGLES: return level == 1 || facts.caps.glesCompatibleES20;
    case kProgramGL2x:
    case kProgramGL3x: return level > 6;
    case kProgramGL4x: return level > 11;
    default: return false;
    }
}
} // namespace

bool IsProgramTextUnsupported(const char* text)
{
    const DeviceFacts facts = GetDeviceFacts();
    if (facts.renderer == kGfxRendererNull)
        return false;
    size_t markerLength;
    const ProgramKind kind = Classify(text, markerLength);
    switch (kind)
    {
    case kProgramLegacyGLSL:
    case kProgramOtherAPI:
    case kProgramAssembly: return true;
    case kProgramGLES31AEP:
    case kProgramGLES31:
    case kProgramGLES3:
    case kProgramGL3x:
    case kProgramGL4x: return !GLAccepts(facts, kind);
    // ES 2.0 programs only on an ES 2.0 context: an ES 3 pass takes its "!!GLES3" variant.
    case kProgramGLES: return !(facts.gles && facts.level == 1);
    case kProgramMetal: return facts.renderer != kGfxRendererMetal;
    default: return false;
    }
}

GpuProgram* CreateGpuProgramFromText(const char* text, CreateGpuProgramOutput& output)
{
    const DeviceFacts facts = GetDeviceFacts();
    size_t markerLength;
    const ProgramKind kind = Classify(text, markerLength);
    switch (kind)
    {
    case kProgramLegacyGLSL:
    case kProgramOtherAPI:
    case kProgramOtherRuntime: return nullptr;
    case kProgramGLES31AEP:
    case kProgramGLES31:
    case kProgramGLES3:
    case kProgramGLES:
    case kProgramGL2x:
    case kProgramGL3x:
    case kProgramGL4x:
        if (facts.device == nullptr || !GLAccepts(facts, kind))
            return nullptr;
        return facts.device->CreateGlslProgram(text + markerLength, output);
    case kProgramMetal:
        if (facts.device == nullptr || facts.renderer != kGfxRendererMetal)
            return nullptr;
        return facts.device->CreateMetalProgram(text, output);
    case kProgramError: LogPrintf("Shader had programs with errors, disabling subshader\n"); return nullptr;
    case kProgramEmpty: ErrorString("GpuProgram creation error: empty shader string"); return nullptr;
    default: break;
    }
    char start[11];
    std::snprintf(start, sizeof(start), "%s", text);
    char message[160];
    std::snprintf(message, sizeof(message),
                  "Failed to create a shader variant (starts with '%s'). You probably have precompiled shader asset "
                  "from an old Orvex version.",
                  start);
    ErrorString(message);
    return nullptr;
}

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The "#endif" that closes the block opened before `from`, or npos.
size_t FindMatchingEndif(const std::string& text, size_t from)
{
    int depth = 1;
    size_t scan = from;
    for (;;)
    {
        const size_t endif = text.find("#endif", scan);
        if (endif == std::string::npos)
            return std::string::npos;
        const size_t nested = text.find("#if", scan);
        if (nested != std::string::npos && nested < endif)
        {
            ++depth;
            scan = nested + 1;
            continue;
        }
        if (--depth == 0)
            return endif;
        scan = endif + 1;
    }
}
} // namespace

void ExtractDefineBlock(std::string& block, const char* defineName, const std::string& text, std::string* rest)
{
    const std::string needle = std::string("#ifdef ") + defineName;
    block.clear();
    if (rest != nullptr)
        rest->clear();
    bool found = false;
    size_t restFrom = 0;
    size_t position = 0;
    for (;;)
    {
        const size_t hit = text.find(needle, position);
        if (hit == std::string::npos)
            break;
        const size_t start = hit + needle.size();
        if (start >= text.size() || !IsBlank(text[start]))
        {
            position = hit + 1;
            continue;
        }
        const size_t endif = FindMatchingEndif(text, start);
        if (endif == std::string::npos)
            break;
        block.append(text, start, endif - start);
        if (rest != nullptr && hit > restFrom)
            rest->append(text, restFrom, hit - restFrom);
        found = true;
        // "#endif" and the line break after it belong to neither part.
        restFrom = endif + 7;
        position = endif + 6;
    }
    if (rest == nullptr)
        return;
    if (!found)
        *rest = text;
    else if (restFrom < text.size())
        rest->append(text, restFrom, std::string::npos);
}
