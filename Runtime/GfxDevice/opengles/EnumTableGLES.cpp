#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"

namespace
{
EnumTableGLES gTable = {
    {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS},
    {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP},
    {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
     GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX, kGLInvalidEnum, kGLInvalidEnum,
     kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum,
     kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum, kGLInvalidEnum,
     kGLInvalidEnum, kGLInvalidEnum, GL_MULTIPLY_KHR, GL_SCREEN_KHR, GL_OVERLAY_KHR, GL_DARKEN_KHR,
     GL_LIGHTEN_KHR, GL_COLORDODGE_KHR, GL_COLORBURN_KHR, GL_HARDLIGHT_KHR, GL_SOFTLIGHT_KHR,
     GL_DIFFERENCE_KHR, GL_EXCLUSION_KHR, GL_HSL_HUE_KHR, GL_HSL_SATURATION_KHR, GL_HSL_COLOR_KHR,
     GL_HSL_LUMINOSITY_KHR},
    {GL_VERTEX_SHADER, GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER, GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER,
     GL_COMPUTE_SHADER},
    {"vertex shader", "tessellation control shader", "tessellation evaluation shader",
     "geometry evaluation shader", "fragment evaluation shader", "compute evaluation shader"},
    {GL_TRIANGLES, GL_TRIANGLE_STRIP, kGLInvalidEnum, GL_LINES, GL_LINE_STRIP, GL_POINTS},
    {GL_NEAREST, GL_LINEAR, kGLInvalidEnum},
    {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR},
    {GL_NEAREST, GL_LINEAR, GL_LINEAR},
    {GL_REPEAT, GL_CLAMP_TO_EDGE},
    {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT},
    {GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT, GL_ELEMENT_ARRAY_BARRIER_BIT, GL_UNIFORM_BARRIER_BIT,
     GL_TEXTURE_FETCH_BARRIER_BIT, GL_SHADER_IMAGE_ACCESS_BARRIER_BIT, GL_COMMAND_BARRIER_BIT,
     GL_PIXEL_BUFFER_BARRIER_BIT, GL_TEXTURE_UPDATE_BARRIER_BIT, GL_BUFFER_UPDATE_BARRIER_BIT,
     GL_FRAMEBUFFER_BARRIER_BIT, GL_TRANSFORM_FEEDBACK_BARRIER_BIT, GL_ATOMIC_COUNTER_BARRIER_BIT,
     GL_SHADER_STORAGE_BARRIER_BIT, 0},
    // Desktop-only capabilities keep their desktop values; ES levels never enable them.
    {GL_BLEND, 0x0BF2, GL_CULL_FACE, GL_DEBUG_OUTPUT_KHR, GL_DEBUG_OUTPUT_SYNCHRONOUS_KHR, 0x864F, GL_DEPTH_TEST,
     GL_DITHER, 0x8DB9, 0x0B20, 0x809D, GL_POLYGON_OFFSET_FILL, 0x2A02, 0x2A01, 0x0B41, 0x8F9D,
     GL_PRIMITIVE_RESTART_FIXED_INDEX, GL_RASTERIZER_DISCARD, GL_SAMPLE_ALPHA_TO_COVERAGE, 0x809F,
     GL_SAMPLE_COVERAGE, GL_SAMPLE_SHADING, GL_SAMPLE_MASK, GL_SCISSOR_TEST, GL_STENCIL_TEST, 0x884F, 0x8642,
     0x0BC0},
    0, 0, {}, {}, {}, {}};
} // namespace

const EnumTableGLES& InitEnumTableGLES(int level, bool separateReadDraw, bool has3DTextures, bool khrDebug)
{
    // Built again by every device: a device made later in the process, at another level, must
    // not send the enumerants of the first one's context.
    gTable.drawFramebuffer = separateReadDraw ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    gTable.readFramebuffer = separateReadDraw ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
    gTable.textureTarget[0] = GL_TEXTURE_2D;
    gTable.textureTarget[1] = has3DTextures ? uint32_t(GL_TEXTURE_3D) : kGLInvalidEnum;
    gTable.textureTarget[2] = GL_TEXTURE_CUBE_MAP;
    const uint32_t formats[5] = {GL_FLOAT, level == 1 ? 0x8D61u : uint32_t(GL_HALF_FLOAT), GL_UNSIGNED_BYTE, GL_BYTE,
                                 GL_UNSIGNED_INT};
    for (int i = 0; i < 5; ++i)
        gTable.vertexFormat[i] = formats[i];
    const uint32_t targets[14] = {GL_ELEMENT_ARRAY_BUFFER, GL_ARRAY_BUFFER, GL_COPY_WRITE_BUFFER, GL_COPY_READ_BUFFER,
                                  GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER, GL_DISPATCH_INDIRECT_BUFFER,
                                  GL_DRAW_INDIRECT_BUFFER, 0x80EE, 0x9192, GL_UNIFORM_BUFFER,
                                  GL_TRANSFORM_FEEDBACK_BUFFER, GL_SHADER_STORAGE_BUFFER, GL_ATOMIC_COUNTER_BUFFER};
    for (int i = 0; i < 14; ++i)
        gTable.bufferTarget[i] = targets[i];
    const uint32_t khr[11] = {GL_BUFFER_KHR, GL_SHADER_KHR, GL_PROGRAM_KHR, GL_VERTEX_ARRAY_KHR, GL_QUERY_KHR,
                              GL_PROGRAM_PIPELINE_KHR, GL_TRANSFORM_FEEDBACK, GL_SAMPLER, GL_TEXTURE,
                              GL_RENDERBUFFER, GL_FRAMEBUFFER};
    const uint32_t ext[11] = {GL_BUFFER_OBJECT_EXT, GL_SHADER_OBJECT_EXT, GL_PROGRAM_OBJECT_EXT,
                              GL_VERTEX_ARRAY_OBJECT_EXT, GL_QUERY_OBJECT_EXT, GL_PROGRAM_PIPELINE_OBJECT_EXT,
                              GL_TRANSFORM_FEEDBACK, GL_SAMPLER, GL_TEXTURE, GL_RENDERBUFFER, GL_FRAMEBUFFER};
    for (int i = 0; i < 11; ++i)
        gTable.objectLabelKind[i] = khrDebug ? khr[i] : ext[i];
    return gTable;
}

const EnumTableGLES& GetEnumTableGLES()
{
    return gTable;
}

uint32_t PackVertexAttributeFormat(int kind, int components, int format)
{
    static const uint32_t kKinds[3] = {0, 1, 2};
    static const uint32_t kComponents[5] = {3, 0, 4, 8, 12};
    static const uint32_t kFormats[5] = {0, 16, 48, 32, 64};
    return kKinds[kind >= 0 && kind < 3 ? kind : 0] | kComponents[components > 4 ? 4 : components] | kFormats[format > 4 ? 4 : format];
}
