#pragma once
// GL status checks where GL hands one back: shader compiles, program links, framebuffer
// completeness. GL errors are never polled.
#include <cstdint>

class ApiLayerGLES;

// On failure the checks report, delete the object, set the handle to this and return false.
constexpr uint32_t kNoHandleGLES = 0xFFFFFFFFu;
bool CheckShaderCompiled(ApiLayerGLES& api, uint32_t& shader);
bool CheckProgramLinked(ApiLayerGLES& api, uint32_t& program);
bool CheckFramebufferComplete(ApiLayerGLES& api, uint32_t framebuffer);
