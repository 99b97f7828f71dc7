#pragma once
// After a GLSL program links, its uniform blocks, atomic-counter buffers, uniforms, samplers,
// images and storage blocks are entered into the program's parameter record under the engine's
// names.
#include <cstdint>
#include <vector>

class GpuProgramParameters;

// What a program binds beyond the parameter record: the binding of each atomic-counter buffer,
// in GL's order, and each image uniform with the unit it is bound to.
struct GlslProgramResourcesGLES
{
    struct Image
    {
        int32_t nameID;
        int32_t binding;
    };
    std::vector<int32_t> counterBindings;
    std::vector<Image> images;
};

// The engine name of a GLSL spelling of a built-in, or null when the name is used as it is.
const char* TranslateUniformName(const char* name);
// program: linked and current. bindSamplers assigns texture units to the samplers. resources,
// when given, receives the counter-buffer bindings and the images.
void FillParametersFromProgram(uint32_t program, GpuProgramParameters& params, bool bindSamplers,
                               GlslProgramResourcesGLES* resources = nullptr);
