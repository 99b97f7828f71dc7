#pragma once
// Turns the parser records of a shader's text into its run-time form.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class Shader;
class ShaderErrors;
namespace Veltrace
{
class ParsedShader;
struct ParserShader;

// Parses and builds; null when parsing or building failed or no subshader is left. The parser
// records (or null) come back through parserShader.
ParsedShader* ParseAndBuildShader(const char* text, size_t length, std::vector<int32_t>& dependencies, bool baked,
                                  std::unique_ptr<ParserShader>& parserShader, ShaderErrors& errors, int renderer,
                                  Shader* shader);
ParsedShader* BuildParsedShader(const ParserShader& source, std::vector<int32_t>& dependencies, bool baked,
                                ShaderErrors& errors, Shader* shader);
} // namespace Veltrace
