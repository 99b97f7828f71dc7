#pragma once
// The process's one EGL display, opened by the host back end on its platform: the
// surfaceless platform for headless runs, the X11 platform under an SDL2 window.
// EGL handles cross this header as void pointers so that no EGL or X11 header leaks out.
#include <string>

enum EGLPlatformKind
{
    kEGLPlatformSurfaceless,
    kEGLPlatformX11,
};

// nativeDisplay: the X11 Display for kEGLPlatformX11, ignored otherwise. Loads the GLES
// entry points. False with the reason when EGL or GLES cannot be brought up.
bool OpenEGLConnection(EGLPlatformKind platform, void* nativeDisplay, std::string* error);
void CloseEGLConnection();
bool IsEGLConnectionOpen();
void* GetEGLDisplayHandle();
// The RGBA8 configuration every context and surface uses (window and pbuffer capable as
// the platform allows).
void* GetEGLConfigHandle();
// Last EGL error as text, for messages.
std::string DescribeEGLError();
