#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <unistd.h>
#include <vector>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include "Runtime/GfxDevice/opengles/TextureFormatsGLES.h"

namespace
{
GraphicsCapsGLES gCaps;
// The extension list the capabilities were read from; empty before detection.
std::string gExtensions;
bool gExtensionsRead = false;
// The list as the log last received it: the detection runs once per device, and a process
// that makes its device again gets the same list again.
std::string gLoggedExtensions;

bool Has(const char* name)
{
    return HasGLExtension(name);
}

GLint GetInt(ApiLayerGLES& api, GLenum name)
{
    GLint value = 0;
    api.gl.GetIntegerv(name, &value);
    return value;
}

const char* GLString(ApiLayerGLES& api, GLenum name)
{
    const char* text = reinterpret_cast<const char*>(api.gl.GetString(name));
    return text != nullptr ? text : "";
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// A quarter of the physical memory rounded up to a power of two: the GPU shares it.
float EstimateVideoMemoryMB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0.0f;
    const uint64_t megabytes = uint64_t(pages) * uint64_t(pageSize) / (1024 * 1024);
    uint64_t rounded = 1;
    while (rounded < megabytes)
        rounded <<= 1;
    return float(rounded) / 4.0f;
}
} // namespace

GraphicsCapsGLES& GetGraphicsCapsGLES()
{
    return gCaps;
}

bool ExtensionListHas(const char* list, const char* name)
{
    if (list == nullptr || name == nullptr || *name == '\0')
        return false;
    // Whole words only: "GL_EXT_sRGB" must not match inside "GL_EXT_sRGB_write_control".
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name))
    {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

bool HasGLExtension(const char* name)
{
    if (HasCommandLineArgument("-no-extensions") || HasCommandLineArgument("no-extensions"))
        return false;
    if (gExtensionsRead)
        return ExtensionListHas(gExtensions.c_str(), name);
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    if (api == nullptr || api->gl.GetString == nullptr)
        return false;
    return ExtensionListHas(api->GetExtensionsString(), name);
}

void InitGraphicsCapsGLES(ApiLayerGLES& api, int level)
{
    GraphicsCapsGLES& c = gCaps;
    c = GraphicsCapsGLES();
    gExtensionsRead = false;
    const char* list = api.GetExtensionsString();
    gExtensions = list != nullptr ? list : "";
    gExtensionsRead = true;
    c.extensions = gExtensions;

    const bool es = IsESLevelGLES(level);
    const bool es2 = level == 1;
    const bool es3x = level >= 2 && level <= 5;
    const bool es31 = level >= 3 && level <= 5;
    const bool desktop = level >= 7;
    c.level = level;
    c.majorVersion = api.GetVersion() / 10;
    c.minorVersion = api.GetVersion() % 10;
    c.shaderCapsLevel = es2 ? 30 : (level == 2 || (level >= 7 && level <= 11)) ? 40 : 50;
    c.vendor = GLString(api, GL_VENDOR);
    c.renderer = GLString(api, GL_RENDERER);
    c.version = GLString(api, GL_VERSION);
    c.driverVersion = "n/a";
    std::vector<std::string> words;
    {
        std::istringstream in(c.version);
        for (std::string word; in >> word;)
            words.push_back(word);
    }
    if (words.size() >= 3 && words[0] == "OpenGL" && words[1] == "ES")
    {
        c.esMajorVersion = std::atoi(words[2].c_str());
        if (words.size() >= 4)
            c.driverVersion = words[3];
    }
    c.apiDescription = !words.empty() && words[0] == "OpenGL" ? c.version : "OpenGL " + c.version;
    LogPrintf("Renderer: %s\n", c.renderer.c_str());
    LogPrintf("Vendor:   %s\n", c.vendor.c_str());
    LogPrintf("Version:  %s\n", c.version.c_str());
    LogPrintf("GLES:     %d\n", c.esMajorVersion);
    if (gExtensions.empty())
        LogPrintf("glGetString(GL_EXTENSIONS) - failure\n");
    else if (gExtensions != gLoggedExtensions)
        LogTextLines(gExtensions.c_str());
    gLoggedExtensions = gExtensions;

    const std::string& r = c.renderer;
    auto in = [&r](const char* word) { return r.find(word) != std::string::npos; };
    // Families come from the renderer string alone: forcing one would send every driver
    // down another family's workarounds.
    c.isPowerVR = in("PowerVR");
    c.isMali = in("Mali");
    c.isAdreno = in("Adreno");
    c.isTegra = in("Tegra");
    c.isIntel = in("Intel");
    c.isAMD = in("AMD") || in("ATI");
    c.isVivante = in("Vivante");
    c.isMobileFamily = c.isMali || c.isVivante || c.isPowerVR || c.isAdreno;
    c.isES2OnPowerVROrMali = c.esMajorVersion == 2 && (c.isPowerVR || c.isMali);
    c.hasAlphaTestShortcut = c.isPowerVR || c.isAdreno;

    c.videoMemoryMB = EstimateVideoMemoryMB();

    c.maxTextureUnits = Clamp(GetInt(api, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 1, 32);
    c.maxTextureSize = GetInt(api, GL_MAX_TEXTURE_SIZE);
    c.maxCubeMapSize = GetInt(api, GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    c.maxRenderbufferSize = GetInt(api, GL_MAX_RENDERBUFFER_SIZE);
    c.maxAnisotropy = (Has("GL_EXT_texture_filter_anisotropic") || Has("WEBKIT_EXT_texture_filter_anisotropic"))
                          ? GetInt(api, GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT)
                          : 1;
    if (c.maxAnisotropy < 1)
        c.maxAnisotropy = 1;
    c.maxVertexTextureUnits = GetInt(api, GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS);
    c.maxVertexAttributes = GetInt(api, GL_MAX_VERTEX_ATTRIBS);
    if (c.maxVertexAttributes >= 12)
        c.maxVertexAttributes = 11;
    c.maxFragmentUniformVectors = GetInt(api, GL_MAX_FRAGMENT_UNIFORM_VECTORS);
    c.maxVertexUniformComponents =
        es2 ? GetInt(api, GL_MAX_VERTEX_UNIFORM_VECTORS) * 4 : GetInt(api, GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    c.glslVersion = es2 ? 100 : (level == 2 || desktop) ? 300 : 310;

    c.hasDebugLabel = Has("GL_EXT_debug_label");
    c.hasDebugKHR = Has("GL_KHR_debug") && api.gl.ObjectLabel != nullptr;
    c.hasAlphaTestQCOM = Has("GL_QCOM_alpha_test");
    c.hasNonLinearDepth = Has("GL_NV_depth_nonlinear");
    c.hasCoverageSample = Has("GL_NV_coverage_sample");
    c.hasCompute = es31 || (desktop && Has("GL_ARB_compute_shader") && Has("GL_ARB_shader_image_load_store") &&
                            Has("GL_ARB_shader_storage_buffer_object"));
    c.hasDrawIndirect = es31 || (desktop && Has("GL_ARB_draw_indirect"));
    // ES 3.2 has base-vertex draws in core.
    c.hasBaseVertex = desktop || level == 5 || Has("GL_EXT_draw_elements_base_vertex") ||
                      Has("GL_OES_draw_elements_base_vertex");
    c.hasBaseVertex = c.hasBaseVertex && api.gl.DrawElementsInstancedBaseVertex != nullptr;
    c.hasMultiDrawIndirect = desktop ? Has("GL_ARB_multi_draw_indirect") : Has("GL_EXT_multi_draw_indirect");
    c.hasInstancing = !es2 || Has("GL_NV_draw_instanced") || Has("GL_EXT_draw_instanced");
    const bool appleMS = Has("GL_APPLE_framebuffer_multisample") && api.gl.ResolveMultisampleFramebufferAPPLE;
    const bool nvMS = Has("GL_NV_framebuffer_multisample") && Has("GL_NV_framebuffer_blit");
    const bool rttMS = (Has("GL_IMG_multisampled_render_to_texture") || Has("GL_EXT_multisampled_render_to_texture")) &&
                       api.gl.FramebufferTexture2DMultisampleEXT != nullptr;
    c.hasMultisampledRenderToTexture = rttMS;
    c.hasMultisampleTexture = Has("GL_ARB_texture_multisample") || es31;
    c.hasMultisample = desktop || es3x || appleMS || nvMS || rttMS;
    c.hasMultisampleRenderbuffer = c.hasMultisample && api.gl.RenderbufferStorageMultisample != nullptr;
    c.hasSRGB = !es2 || Has("GL_EXT_sRGB");
    c.hasSRGBDecode = Has("GL_EXT_texture_sRGB_decode");
    c.hasSRGBFormats = Has("GL_NV_sRGB_formats") || Has("GL_EXT_pvrtc_sRGB");
    c.hasTextureLODBias = !es2 || Has("GL_EXT_texture_lod_bias");
    c.hasTextureMaxLevel = !es2 || Has("GL_APPLE_texture_max_level");
    c.hasTextureBaseLevel = !es2;
    c.hasNPOT = !es2 || Has("GL_OES_texture_npot") || Has("GL_ARB_texture_non_power_of_two");
    c.hasTextureStorage = es3x || (es2 && Has("GL_EXT_texture_storage")) || (desktop && Has("GL_ARB_texture_storage"));
    c.hasSizedAlphaLuminance = desktop || (es2 && c.hasTextureStorage);
    c.has3DTexture = !es2 || Has("GL_OES_texture_3D");
    c.hasHalfFloatLinear = !es2 || Has("GL_OES_texture_half_float_linear");
    c.hasStencilTexturing = es31 || (desktop && Has("GL_ARB_stencil_texturing"));
    c.hasSamplerObjects = es3x || (desktop && Has("GL_ARB_sampler_objects"));
    c.hasPackedDepthStencil = !es2 || Has("GL_OES_packed_depth_stencil");
    c.hasDepthStencilCube = !es2 || (Has("GL_OES_packed_depth_stencil") &&
                                     (!c.isAdreno || Has("GL_OES_depth_texture_cube_map")));
    c.hasDiscardFramebuffer = es3x || (es2 && Has("GL_EXT_discard_framebuffer")) ||
                              (desktop && Has("GL_ARB_invalidate_subdata"));
    c.hasFramebufferBlit = !es2 || Has("GL_NV_framebuffer_blit");
    c.hasScaledMultisampleBlit = Has("GL_EXT_framebuffer_multisample_blit_scaled");
    c.hasSeparateReadDrawFramebuffers = c.hasFramebufferBlit;
    c.hasDrawBuffers = !es2 || Has("WEBGL_draw_buffers") || (Has("GL_NV_draw_buffers") && Has("GL_NV_fbo_color_attachments"));
    c.hasReadBuffer = !es2 || Has("GL_NV_read_buffer");
    c.hasDepth24 = !es2 || Has("GL_OES_depth24");
    c.hasMapBuffer = !es2 || Has("GL_OES_mapbuffer");
    c.hasMapBufferRange = (!es2 || Has("GL_EXT_map_buffer_range")) && api.gl.MapBufferRange != nullptr;
    c.hasCopyBuffer = desktop || es3x;
    c.hasHalfVertices = !es2 || Has("GL_OES_vertex_half_float");
    c.needsDrawBufferNone = desktop && (!Has("GL_ARB_ES2_compatibility") || c.isIntel || c.isAMD);
    c.hasIndirectParameters = level == 15 && Has("GL_ARB_indirect_parameters");
    c.hasQueryBuffer = (level == 15 && (Has("GL_ARB_query_buffer_object") || Has("GL_AMD_query_buffer_object"))) ||
                       level == 13 || level == 14;
    c.hasHighPrecisionFragment = !es2 || c.isTegra || c.isAdreno;
    c.hasGeometryShader = Has("GL_ARB_geometry_shader4") || Has("GL_EXT_geometry_shader");
    c.hasTessellation = Has("GL_ARB_tessellation_shader") || Has("GL_EXT_tessellation_shader");
    c.hasUniformBuffers = !es2;
    c.hasUniformBuffersForSkinning = c.hasUniformBuffers && !c.isAdreno;
    c.hasTransformFeedback = !es2;
    c.hasBlendMinMax = !es2 || Has("GL_EXT_blend_minmax");
    c.hasAdvancedBlend = Has("GL_KHR_blend_equation_advanced") || Has("GL_NV_blend_equation_advanced");
    c.hasAdvancedBlendCoherent =
        Has("GL_KHR_blend_equation_advanced_coherent") || Has("GL_NV_blend_equation_advanced_coherent");
    c.hasTimerQuery = desktop ? Has("GL_ARB_timer_query")
                              : (Has("GL_NV_timer_query") || Has("GL_EXT_disjoint_timer_query") ||
                                 Has("GL_INTEL_timer_query"));
    c.hasDisjointTimerQuery = es && Has("GL_EXT_disjoint_timer_query");
    c.hasInternalFormatQuery = (level == 15 && Has("GL_ARB_internalformat_query2")) || (level >= 12 && level <= 14);
    c.hasVertexArrayObject = api.gl.BindVertexArray != nullptr && api.gl.GenVertexArrays != nullptr;
    c.hasProgramBinary = api.gl.GetProgramBinary != nullptr && api.gl.ProgramBinary != nullptr &&
                         (!es2 || Has("GL_OES_get_program_binary"));
    c.hasHalfFloatTexture = !es2 || Has("GL_OES_texture_half_float");
    c.hasFloatTexture = !es2 || Has("GL_OES_texture_float");
    c.hasRGTexture = !es2 || Has("GL_EXT_texture_rg");
    c.hasDepthTexture = !es2 || Has("GL_OES_depth_texture") || Has("GL_GOOGLE_depth_texture") ||
                        Has("WEBGL_depth_texture") || Has("GL_WEBGL_depth_texture") || Has("GL_ARB_depth_texture");
    c.hasShadowSamplers = !es2 || Has("GL_EXT_shadow_samplers");

    c.maxDrawBuffers = c.hasDrawBuffers ? Clamp(GetInt(api, GL_MAX_DRAW_BUFFERS), 1, 8) : 1;
    c.maxSamples = 1;
    if (c.hasMultisample)
        c.maxSamples = GetInt(api, Has("GL_IMG_multisampled_render_to_texture") ? GL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES);
    if (c.maxSamples < 1)
        c.maxSamples = 1;
    if (c.hasUniformBuffers)
    {
        c.maxUniformBlockSize = GetInt(api, GL_MAX_UNIFORM_BLOCK_SIZE);
        c.maxUniformBufferBindings = Clamp(GetInt(api, GL_MAX_UNIFORM_BUFFER_BINDINGS), 0, 64);
    }
    if (c.hasCompute)
    {
        c.maxStorageBufferBindings = Clamp(GetInt(api, GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS), 0, 24);
        c.maxAtomicCounterBufferBindings = Clamp(GetInt(api, GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS), 0, 24);
    }
    c.maxTransformFeedbackBuffers =
        desktop ? Clamp(GetInt(api, 0x8E70), 0, 4) : (es3x ? 1 : 0);

    if (desktop)
    {
        c.compilerTargets = "glcore ";
        if (Has("GL_ARB_ES2_compatibility"))
            c.compilerTargets += "gles ";
        if (Has("GL_ARB_ES3_compatibility"))
            c.compilerTargets += "gles3 ";
    }
    else
        c.compilerTargets = es2 ? "gles " : "gles3 ";

    GraphicsCaps& shared = GetGraphicsCaps();
    shared.maxRenderTextureSize = c.maxRenderbufferSize < c.maxTextureSize ? c.maxRenderbufferSize : c.maxTextureSize;
    shared.glesLevel = level;
    if (c.videoMemoryMB >= 1.0f)
        shared.videoMemoryMB = int(c.videoMemoryMB);
    shared.hasNativeQuads = false;
    shared.rendererString = c.renderer;
    shared.vendorString = c.vendor;
    shared.versionString = c.version;
    shared.driverString = c.driverVersion;
    shared.apiVersionMajor = c.majorVersion;
    shared.apiVersionMinor = c.minorVersion;
    shared.shaderLevel = es2 ? 30 : 40;
    shared.shaderCaps = c.shaderCapsLevel;
    const int units = Clamp(c.maxTextureUnits, 1, 32);
    shared.maxTextureUnits = shared.maxTextureImageUnits = shared.maxTextureCoords = units;
    shared.maxTextureSize = c.maxTextureSize;
    shared.maxCubeMapSize = c.maxCubeMapSize;
    shared.maxRenderTargets = Clamp(c.maxDrawBuffers, 1, 8);
    // The deferred shading loop writes its four G-buffer targets at once.
    shared.hasDeferredPasses = shared.maxRenderTargets >= 4;
    shared.maxAnisoLevel = c.maxAnisotropy;
    shared.npotSupport = c.hasNPOT ? 2 : 1;
    shared.has3DTextures = c.has3DTexture;
    shared.hasRenderToTexture = true;
    // Every ES 2 and later context blends with colour factors, separate alpha and subtraction.
    shared.hasBlendColorFactors = shared.hasSeparateAlphaBlend = shared.hasBlendSubtract = true;
    shared.hasBlendMinMax = c.hasBlendMinMax;
    shared.hasGPUSkinning = c.hasTransformFeedback;
    shared.hasBlendAdvanced = c.hasAdvancedBlend;
    // The sub-program platforms the shader parser keeps for this context: the compiler targets.
    int names = 0;
    for (auto& name : shared.shaderPlatformNames)
        name = nullptr;
    if (desktop)
        shared.shaderPlatformNames[names++] = "glcore";
    if (es2 || (desktop && Has("GL_ARB_ES2_compatibility")))
        shared.shaderPlatformNames[names++] = "gles";
    if (es3x || (desktop && Has("GL_ARB_ES3_compatibility")))
        shared.shaderPlatformNames[names++] = "gles3";
}

namespace
{
bool RenderTest(ApiLayerGLES& api, RenderTextureFormat format)
{
    const GLFormatGLES gf = GetRenderTextureFormatGLES(format);
    if (gf.internalFormat == 0)
        return false;
    GLuint framebuffer = 0, texture = 0;
    api.gl.GenFramebuffers(1, &framebuffer);
    api.gl.GenTextures(1, &texture);
    const int unit = api.GetActiveTextureUnit() < 0 ? 0 : api.GetActiveTextureUnit();
    const GLuint previous = api.GetBoundTexture(unit);
    api.BindTexture(unit, texture, 2);
    api.gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(api.GetLevel() == 1 ? gf.format : gf.internalFormat), 16, 16, 0,
                      gf.format, gf.type, nullptr);
    api.BindTexture(unit, previous, 2);
    const GLuint previousFramebuffer = api.GetFramebufferBinding(false);
    api.BindFramebuffer(false, framebuffer);
    api.gl.FramebufferTexture2D(api.GetEnums().drawFramebuffer, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = CheckFramebufferComplete(api, framebuffer);
    api.BindFramebuffer(false, previousFramebuffer);
    api.DeleteFramebuffer(framebuffer);
    api.DeleteTexture(texture);
    return complete;
}
} // namespace

void InitTextureFormatCapsGLES(ApiLayerGLES& api)
{
    GraphicsCapsGLES& c = gCaps;
    const int level = c.level;
    const bool above1 = level != 1;
    bool* f = c.formatSupported;
    for (int i = 1; i <= 9; ++i)
        f[i] = true;
    f[kTexFormatRGBA4444] = true;
    f[kTexFormatR16] = f[kTexFormatARGB32] = f[kTexFormatARGB4444] = f[kTexFormatARGBFloat] = f[kTexFormatBGR24] =
        false;
    const bool s3tc = Has("GL_EXT_texture_compression_s3tc") || Has("WEBGL_compressed_texture_s3tc") ||
                      Has("WEBKIT_WEBGL_compressed_texture_s3tc");
    f[kTexFormatDXT1] = s3tc || Has("GL_EXT_texture_compression_dxt1") || Has("GL_ANGLE_texture_compression_dxt1");
    f[kTexFormatDXT3] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt3") || Has("GL_ANGLE_texture_compression_dxt3");
    f[kTexFormatDXT5] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt5") || Has("GL_ANGLE_texture_compression_dxt5");
    const bool pvrtc = Has("GL_IMG_texture_compression_pvrtc") || Has("WEBGL_compressed_texture_pvrtc");
    for (int i = kTexFormatPVRTC_RGB2; i <= kTexFormatPVRTC_RGBA4; ++i)
        f[i] = pvrtc;
    f[kTexFormatATC_RGB4] = f[kTexFormatATC_RGBA8] = Has("GL_AMD_compressed_ATC_texture") ||
                                                      Has("GL_ATI_texture_compression_atitc") ||
                                                      Has("WEBGL_compressed_texture_atc");
    const bool astc = Has("GL_KHR_texture_compression_astc_ldr");
    for (int i = kTexFormatASTC_RGB_4x4; i <= kTexFormatASTC_RGBA_12x12; ++i)
        f[i] = astc;
    // ES 3.0 and later all carry ETC2 and EAC in core.
    const bool etc2 = (level >= 2 && level <= 5) || Has("GL_ARB_ES3_compatibility");
    for (int i = kTexFormatEAC_R; i <= kTexFormatETC2_RGBA8; ++i)
        f[i] = etc2;
    f[kTexFormatETC_RGB4] = etc2 || Has("GL_OES_compressed_ETC1_RGB8_texture") || Has("WEBGL_compressed_texture_etc1");
    f[kTexFormatBGRA32] = Has("GL_APPLE_texture_format_BGRA8888") || Has("GL_EXT_texture_format_BGRA8888") ||
                          Has("GL_IMG_texture_format_BGRA8888");
    const bool intelES2 = level == 1 && c.isIntel;
    f[kTexFormatRHalf] = f[kTexFormatRGHalf] = c.hasHalfFloatTexture && c.hasRGTexture && !intelES2;
    f[kTexFormatRGBAHalf] = c.hasHalfFloatTexture && !intelES2;
    f[kTexFormatRFloat] = f[kTexFormatRGFloat] = c.hasFloatTexture && c.hasRGTexture;
    f[kTexFormatRGBAFloat] = c.hasFloatTexture;

    bool* r = c.renderFormatSupported;
    r[kRTFormatARGB32] = true;
    r[kRTFormatDepth] = c.hasDepthTexture;
    r[kRTFormatShadowMap] = c.hasShadowSamplers;
    r[kRTFormatRGB565] = RenderTest(api, kRTFormatRGB565);
    r[kRTFormatARGB4444] = RenderTest(api, kRTFormatARGB4444);
    r[kRTFormatARGB1555] = RenderTest(api, kRTFormatARGB1555);
    r[kRTFormatR8] = c.hasRGTexture;
    const bool floatTarget = c.hasFloatTexture && (Has("GL_EXT_color_buffer_float") || Has("GL_ARB_texture_float"));
    r[kRTFormatARGBFloat] = floatTarget && RenderTest(api, kRTFormatARGBFloat);
    r[kRTFormatRFloat] = floatTarget && c.hasRGTexture && RenderTest(api, kRTFormatRFloat);
    r[kRTFormatRGFloat] = floatTarget && c.hasRGTexture && RenderTest(api, kRTFormatRGFloat);
    const bool halfTarget =
        c.hasHalfFloatTexture && (Has("GL_EXT_color_buffer_half_float") || Has("GL_EXT_color_buffer_float") ||
                                  Has("GL_ARB_texture_float"));
    r[kRTFormatARGBHalf] = halfTarget && RenderTest(api, kRTFormatARGBHalf);
    r[kRTFormatRHalf] = halfTarget && c.hasRGTexture && RenderTest(api, kRTFormatRHalf);
    r[kRTFormatRGHalf] = halfTarget && c.hasRGTexture && RenderTest(api, kRTFormatRGHalf);
    r[kRTFormatARGB2101010] =
        (above1 || Has("GL_EXT_texture_type_2_10_10_10_REV")) && RenderTest(api, kRTFormatARGB2101010);
    r[kRTFormatARGBInt] = above1 && RenderTest(api, kRTFormatARGBInt);
    r[kRTFormatRGInt] = above1 && RenderTest(api, kRTFormatRGInt);
    r[kRTFormatRInt] = above1 && RenderTest(api, kRTFormatRInt);

    bool* w = c.randomWriteFormatSupported;
    if (level >= 3 && level <= 5)
        for (RenderTextureFormat format : {kRTFormatARGB32, kRTFormatARGBHalf, kRTFormatARGBFloat, kRTFormatRFloat,
                                           kRTFormatARGBInt, kRTFormatRInt})
            w[format] = true;
    if (level >= 7)
    {
        for (RenderTextureFormat format : {kRTFormatARGB32, kRTFormatARGBHalf, kRTFormatARGB2101010})
            w[format] = true;
        for (int format = kRTFormatARGBFloat; format <= kRTFormatRInt; ++format)
            w[format] = true;
    }

    static_assert(int(GraphicsCaps::kRenderTextureFormatCount) == int(kRTFormatCount), "the shared format table's size");
    GraphicsCaps& shared = GetGraphicsCaps();
    for (int i = 0; i < kRTFormatCount; ++i)
        shared.supportsRenderTextureFormat[i] = r[i];

    // Built-in lookup textures choose 16-bit red only where the context samples it.
    shared.supportsTextureFormat[kTexFormatR16] = f[kTexFormatR16];

    // Render textures: ES 3 renders into cube faces, volume slices and mip levels.
    shared.hasDepthTextures = shared.hasNativeDepthTexture = shared.hasDepthTexturesFor2D = c.hasDepthTexture;
    shared.hasNativeShadowMap = c.hasShadowSamplers;
    // Shadow maps are depth textures; receivers sample them directly (no screen-space pass).
    shared.hasShadows = c.hasDepthTexture;
    shared.hasScreenSpaceShadows = false;
    shared.hasRenderToCubemap = true;
    shared.hasRenderTo3D = c.has3DTexture && above1;
    shared.hasMipMappedRenderTextures = above1 || c.hasNPOT;
    shared.hasMultiSample = c.hasMultisampleRenderbuffer && c.maxSamples > 1;
    shared.hasMultiSampleAutoResolve = false;
    uint8_t samples = 1;
    for (int count = 2; count <= 8 && count <= c.maxSamples && shared.hasMultiSample; count *= 2)
        samples |= uint8_t(count);
    for (int i = 0; i < kRTFormatCount; ++i)
        shared.supportedColorSampleCounts[i] = shared.supportedColorSampleCountsSRGB[i] = r[i] ? samples : 1;
    for (uint8_t& depth : shared.supportedDepthSampleCounts)
        depth = samples;
    shared.hasHalfFormatFiltering = c.hasHalfFloatLinear;
    shared.hasDepthFormatFiltering = false;
}
