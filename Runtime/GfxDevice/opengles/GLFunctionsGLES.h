#pragma once
// The table of OpenGL ES entry points, resolved by name. An entry no name resolves stays
// null; callers test the matching capability, never the pointer.
#include "Runtime/GfxDevice/opengles/GLHeadersGLES.h"

struct GLFunctionsGLES
{
#define GLES_ENTRY(member, type, group) type member = nullptr;
#include "Runtime/GfxDevice/opengles/GLFunctionListGLES.inc"
#undef GLES_ENTRY
};

// The address of a GL entry point, or null.
void* ResolveGLEntryPoint(const char* name);
// Fills the table for the API level; extension rows only where hasExtension answers true.
void LoadGLFunctions(GLFunctionsGLES& table, int level, bool (*hasExtension)(const char* name));
// Entries of the table that are set.
int CountLoadedGLFunctions(const GLFunctionsGLES& table);
