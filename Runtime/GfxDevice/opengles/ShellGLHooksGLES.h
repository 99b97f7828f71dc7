#pragma once
// What the OpenGL ES device asks of the platform shell: the API it set up, its GL context
// and presenting. The shell sits above the device, so it installs these; until it does
// (and in the device's tests) a headless stand-in serves: an EGL context on the surfaceless
// platform with an off-screen back buffer of its own.
#include <cstdint>

class FramebufferCacheGLES;

struct ShellGLHooksGLES
{
    // 2 OpenGL ES 2, 3 OpenGL ES 3, 4 and 5 the ES 3.1 levels; anything else the highest.
    int (*getShellRenderingAPI)() = nullptr;
    // Makes the shell's context current for the device at the API level (1-5); false when
    // there is none.
    bool (*prepareShellGLContext)(int level) = nullptr;
    bool (*makeShellGLContextCurrent)() = nullptr;
    void (*clearCurrentGLContext)() = nullptr;
    bool (*isShellGLStateValid)() = nullptr;
    bool (*queryShellGLResourcesLost)(bool* lost) = nullptr;
    // Hands the platform framebuffer and its surfaces to the context's framebuffer cache.
    void (*setupDefaultFramebuffer)(FramebufferCacheGLES& cache) = nullptr;
    void (*presentGLFrame)() = nullptr;
    // Releases what prepareShellGLContext made (the device is gone).
    void (*releaseShellGLContext)() = nullptr;
};

// Null entries of the installed hooks fall back to the headless stand-in's.
void SetShellGLHooksGLES(const ShellGLHooksGLES& hooks);
const ShellGLHooksGLES& GetShellGLHooksGLES();
void ResetShellGLHooksGLES();

// The headless stand-in's back buffer size (pixels); 0 keeps the current one.
void SetHeadlessBackBufferSizeGLES(int width, int height);
int GetHeadlessBackBufferWidthGLES();
int GetHeadlessBackBufferHeightGLES();
