#include "Platform/Host/GLESFunctions.h"
#include <EGL/egl.h>
#include <cstdio>
#include <cstring>

namespace
{
GLESFunctions gFunctions = {};
bool gLoaded = false;

template <class Function> bool Resolve(Function& slot, const char* name, bool required)
{
    slot = reinterpret_cast<Function>(eglGetProcAddress(name));
    if (slot == nullptr && required)
        std::fprintf(stderr, "[GLES]Error: no entry point %s\n", name);
    return slot != nullptr || !required;
}
} // namespace

bool LoadGLESFunctions()
{
    if (gLoaded)
        return true;
    GLESFunctions& f = gFunctions;
    bool ok = true;
    ok &= Resolve(f.GetError, "glGetError", true);
    ok &= Resolve(f.GetString, "glGetString", true);
    ok &= Resolve(f.GetIntegerv, "glGetIntegerv", true);
    ok &= Resolve(f.Finish, "glFinish", true);
    ok &= Resolve(f.Flush, "glFlush", true);
    ok &= Resolve(f.Viewport, "glViewport", true);
    ok &= Resolve(f.ClearColor, "glClearColor", true);
    ok &= Resolve(f.Clear, "glClear", true);
    ok &= Resolve(f.Enable, "glEnable", true);
    ok &= Resolve(f.Disable, "glDisable", true);
    ok &= Resolve(f.Scissor, "glScissor", true);
    ok &= Resolve(f.ReadPixels, "glReadPixels", true);
    ok &= Resolve(f.PixelStorei, "glPixelStorei", true);
    ok &= Resolve(f.GenFramebuffers, "glGenFramebuffers", true);
    ok &= Resolve(f.DeleteFramebuffers, "glDeleteFramebuffers", true);
    ok &= Resolve(f.BindFramebuffer, "glBindFramebuffer", true);
    ok &= Resolve(f.FramebufferRenderbuffer, "glFramebufferRenderbuffer", true);
    ok &= Resolve(f.FramebufferTexture2D, "glFramebufferTexture2D", true);
    ok &= Resolve(f.CheckFramebufferStatus, "glCheckFramebufferStatus", true);
    ok &= Resolve(f.GenRenderbuffers, "glGenRenderbuffers", true);
    ok &= Resolve(f.DeleteRenderbuffers, "glDeleteRenderbuffers", true);
    ok &= Resolve(f.BindRenderbuffer, "glBindRenderbuffer", true);
    ok &= Resolve(f.RenderbufferStorage, "glRenderbufferStorage", true);
    ok &= Resolve(f.RenderbufferStorageMultisample, "glRenderbufferStorageMultisample", true);
    ok &= Resolve(f.GetRenderbufferParameteriv, "glGetRenderbufferParameteriv", true);
    ok &= Resolve(f.BlitFramebuffer, "glBlitFramebuffer", true);
    ok &= Resolve(f.InvalidateFramebuffer, "glInvalidateFramebuffer", true);
    ok &= Resolve(f.GenTextures, "glGenTextures", true);
    ok &= Resolve(f.DeleteTextures, "glDeleteTextures", true);
    ok &= Resolve(f.BindTexture, "glBindTexture", true);
    ok &= Resolve(f.TexParameteri, "glTexParameteri", true);
    ok &= Resolve(f.TexImage2D, "glTexImage2D", true);
    Resolve(f.DiscardFramebufferEXT, "glDiscardFramebufferEXT", false);
    Resolve(f.RenderbufferStorageMultisampleAPPLE, "glRenderbufferStorageMultisampleAPPLE", false);
    Resolve(f.ResolveMultisampleFramebufferAPPLE, "glResolveMultisampleFramebufferAPPLE", false);
    gLoaded = ok;
    return ok;
}

const GLESFunctions& GLES()
{
    return gFunctions;
}

bool GLESExtensionListHas(const char* list, const char* name)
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

bool HasCurrentGLESExtension(const char* name)
{
    return gLoaded &&
           GLESExtensionListHas(reinterpret_cast<const char*>(gFunctions.GetString(GL_EXTENSIONS)), name);
}
