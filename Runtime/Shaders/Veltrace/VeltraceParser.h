#pragma once
// The Veltrace parse driver: scanner and parser over one shader text, one parse object per
// call, so parses share no state.
#include <cstddef>
#include <memory>
#include <string>

class ShaderErrors;

namespace Veltrace
{
struct ParserShader;

enum ParseResult
{
    kParseOK = 0,
    kParseSyntaxError = 1,
    kParseStackExhausted = 2,
};

// The parser records of the text, or null when parsing failed (the reason is in errors).
// renderer picks the sub-programs that are kept; result, when given, receives the parser's code;
// shaderName, when given, receives the shader's name as far as it was read, for diagnostics of
// failed parses too.
std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int renderer, ShaderErrors& errors,
                                              int* result = nullptr, std::string* shaderName = nullptr);
} // namespace Veltrace
