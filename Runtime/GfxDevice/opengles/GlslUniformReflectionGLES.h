#pragma once
// After a GLSL program links, its uniform blocks, uniforms, samplers and storage blocks are
// entered into the program's parameter record under the engine's names.
#include <cstdint>

class GpuProgramParameters;

// The engine name of a GLSL spelling of a built-in, or null when the name is used as it is.
const char* TranslateUniformName(const char* name);
// program: linked and current. bindSamplers assigns texture units to the samplers.
void FillParametersFromProgram(uint32_t program, GpuProgramParameters& params, bool bindSamplers);
