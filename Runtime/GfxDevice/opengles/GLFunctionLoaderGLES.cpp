#include <EGL/egl.h>
#include <cstdio>
#include "Runtime/GfxDevice/opengles/ApiLevelGLES.h"
#include "Runtime/GfxDevice/opengles/GLFunctionsGLES.h"

void* ResolveGLEntryPoint(const char* name)
{
    // EGL answers core and extension names alike on this host (EGL_KHR_get_all_proc_addresses).
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

namespace
{
template <class Function> void Load(Function& slot, const char* name)
{
    if (slot == nullptr)
        slot = reinterpret_cast<Function>(ResolveGLEntryPoint(name));
}

template <class Function> void Replace(Function& slot, const char* name)
{
    if (Function found = reinterpret_cast<Function>(ResolveGLEntryPoint(name)))
        slot = found;
}
} // namespace

void LoadGLFunctions(GLFunctionsGLES& gl, int level, bool (*has)(const char*))
{
    gl = GLFunctionsGLES();
    const bool es30 = level >= 2;
    const bool es31 = (level >= 3 && level <= 5) || level >= 7;
    const bool aep = (level >= 4 && level <= 5) || level >= 7;
    const bool barrier = (level >= 3 && level <= 5) || level >= 12;
#define GLES_ENTRY(member, type, group)                                                                        \
    if (group)                                                                                                 \
        Load(gl.member, "gl" #member);
#define Core true
#define ES30 es30
#define ES31 es31
#define AEP aep
#define Barrier barrier
#define Extension false
#include "Runtime/GfxDevice/opengles/GLFunctionListGLES.inc"
#undef Core
#undef ES30
#undef ES31
#undef AEP
#undef Barrier
#undef Extension
#undef GLES_ENTRY

    if (aep && gl.PatchParameteri == nullptr)
    {
        Load(gl.PatchParameteri, "glPatchParameteriEXT");
        Load(gl.PatchParameteri, "glPatchParameteriOES");
    }
    if (has("GL_EXT_multisampled_render_to_texture"))
    {
        Replace(gl.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleEXT");
        Load(gl.FramebufferTexture2DMultisampleEXT, "glFramebufferTexture2DMultisampleEXT");
    }
    if (has("GL_APPLE_framebuffer_multisample"))
    {
        Replace(gl.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE");
        Load(gl.ResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE");
    }
    if (level == 1 && has("GL_NV_framebuffer_multisample") && has("GL_NV_framebuffer_blit"))
        Replace(gl.RenderbufferStorageMultisample, "glRenderbufferStorageMultisampleNV");
    if (has("GL_QCOM_alpha_test"))
        Load(gl.AlphaFuncQCOM, "glAlphaFuncQCOM");
    if (has("GL_KHR_debug"))
    {
        const char* suffix = IsESLevelGLES(level) ? "KHR" : "";
        auto load = [suffix](auto& slot, const char* base) {
            char name[64];
            std::snprintf(name, sizeof(name), "%s%s", base, suffix);
            Load(slot, name);
        };
        load(gl.DebugMessageControl, "glDebugMessageControl");
        load(gl.DebugMessageCallback, "glDebugMessageCallback");
        load(gl.DebugMessageInsert, "glDebugMessageInsert");
        load(gl.ObjectLabel, "glObjectLabel");
        load(gl.GetObjectLabel, "glGetObjectLabel");
        load(gl.PushDebugGroup, "glPushDebugGroup");
        load(gl.PopDebugGroup, "glPopDebugGroup");
    }
    if ((gl.DebugMessageControl == nullptr || gl.DebugMessageCallback == nullptr) && has("GL_ARB_debug_output"))
    {
        Load(gl.DebugMessageControl, "glDebugMessageControlARB");
        Load(gl.DebugMessageCallback, "glDebugMessageCallbackARB");
    }
    if (has("GL_EXT_debug_marker"))
    {
        Load(gl.PushGroupMarkerEXT, "glPushGroupMarkerEXT");
        Load(gl.PopGroupMarkerEXT, "glPopGroupMarkerEXT");
    }
    if (has("GL_EXT_debug_label"))
    {
        Load(gl.LabelObjectEXT, "glLabelObjectEXT");
        Load(gl.GetObjectLabelEXT, "glGetObjectLabelEXT");
    }
    if (level == 1)
    {
        if (has("GL_OES_texture_3D"))
        {
            Load(gl.TexImage3D, "glTexImage3DOES");
            Load(gl.TexSubImage3D, "glTexSubImage3DOES");
        }
        if (has("GL_OES_vertex_array_object"))
        {
            Load(gl.BindVertexArray, "glBindVertexArrayOES");
            Load(gl.DeleteVertexArrays, "glDeleteVertexArraysOES");
            Load(gl.GenVertexArrays, "glGenVertexArraysOES");
        }
        if (has("GL_EXT_disjoint_timer_query"))
            Load(gl.GenQueries, "glGenQueriesEXT");
        if (has("GL_NV_draw_buffers"))
            Load(gl.DrawBuffers, "glDrawBuffersNV");
        if (has("GL_OES_mapbuffer"))
        {
            Load(gl.MapBuffer, "glMapBufferOES");
            Load(gl.UnmapBuffer, "glUnmapBufferOES");
        }
        if (has("GL_EXT_map_buffer_range"))
        {
            Load(gl.MapBufferRange, "glMapBufferRangeEXT");
            Load(gl.FlushMappedBufferRange, "glFlushMappedBufferRangeEXT");
            Load(gl.UnmapBuffer, "glUnmapBufferOES");
            Load(gl.UnmapBuffer, "glUnmapBufferEXT");
        }
    }
    if (IsESLevelGLES(level))
    {
        if (has("GL_EXT_draw_elements_base_vertex"))
            Replace(gl.DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexEXT");
        if (has("GL_OES_draw_elements_base_vertex"))
            Replace(gl.DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertexOES");
        // ES 3.2 has it in core.
        if (level == 5)
            Load(gl.DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertex");
    }
    else
        Load(gl.DrawElementsInstancedBaseVertex, "glDrawElementsInstancedBaseVertex");

    Load(gl.QueryCounter, "glQueryCounter");
    Load(gl.QueryCounter, "glQueryCounterEXT");
    Load(gl.QueryCounter, "glQueryCounterNV");
    Load(gl.GetQueryObjectui64v, "glGetQueryObjectui64v");
    Load(gl.GetQueryObjectui64v, "glGetQueryObjectui64vEXT");
    Load(gl.GetQueryObjectui64v, "glGetQueryObjectui64vNV");
    Load(gl.BlendBarrier, "glBlendBarrierKHR");
    Load(gl.BlendBarrier, "glBlendBarrierNV");
    Load(gl.GenQueries, "glGenQueriesEXT");
    Load(gl.DeleteQueries, "glDeleteQueriesEXT");
    Load(gl.BeginQuery, "glBeginQueryEXT");
    Load(gl.EndQuery, "glEndQueryEXT");
    Load(gl.GetQueryObjectuiv, "glGetQueryObjectuivEXT");
    Load(gl.GetProgramBinary, "glGetProgramBinaryOES");
    Load(gl.ProgramBinary, "glProgramBinaryOES");
    Load(gl.MapBuffer, "glMapBufferOES");
    Load(gl.MapBufferRange, "glMapBufferRangeEXT");
    Load(gl.FlushMappedBufferRange, "glFlushMappedBufferRangeEXT");
    Load(gl.UnmapBuffer, "glUnmapBufferOES");
    Load(gl.DrawBuffers, "glDrawBuffersNV");
    Load(gl.ReadBuffer, "glReadBufferNV");
    Load(gl.InvalidateFramebuffer, "glDiscardFramebufferEXT");
    Load(gl.BlitFramebuffer, "glBlitFramebufferNV");
    Load(gl.TexStorage2D, "glTexStorage2DEXT");
    Load(gl.TexStorage3D, "glTexStorage3DEXT");
}

int CountLoadedGLFunctions(const GLFunctionsGLES& gl)
{
    int count = 0;
#define GLES_ENTRY(member, type, group) count += gl.member != nullptr ? 1 : 0;
#include "Runtime/GfxDevice/opengles/GLFunctionListGLES.inc"
#undef GLES_ENTRY
    return count;
}
