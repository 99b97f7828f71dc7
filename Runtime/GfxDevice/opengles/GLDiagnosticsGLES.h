#pragma once
// GL status checks where GL hands one back: shader compiles, program links, framebuffer
// completeness. GL errors are never polled.
#include <cstdint>

class ApiLayerGLES;

// On failure: reported, deleted, the handle set to -1 (as unsigned), false.
bool CheckShaderCompiled(ApiLayerGLES& api, uint32_t& shader);
bool CheckProgramLinked(ApiLayerGLES& api, uint32_t& program);
bool CheckFramebufferComplete(ApiLayerGLES& api, uint32_t framebuffer);
