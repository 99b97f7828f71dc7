#pragma once
// The OpenGL ES types and enumerants, without prototypes: every entry point is reached
// through the device's function table, never linked.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl32.h>
#include <GLES2/gl2ext.h>
