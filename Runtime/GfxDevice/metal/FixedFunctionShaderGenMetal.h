#pragma once
// Metal shading-language source for a fixed-function key: a vertex program "ffpMtlVProgMain" and
// a fragment program "ffpMtlFShaderMain" reading the uniform blocks "ffpMtlVProgUniform" and
// "ffpMtlFShaderUniform" at buffer 0.
#include <string>

struct FixedFunctionKeyMetal;

std::string GenerateFixedFunctionVertexSource(const FixedFunctionKeyMetal& key);
std::string GenerateFixedFunctionFragmentSource(const FixedFunctionKeyMetal& key);
// Both programs in one text.
std::string GenerateFixedFunctionSource(const FixedFunctionKeyMetal& key);

extern const char* const kFixedFunctionVertexEntry;
extern const char* const kFixedFunctionFragmentEntry;
