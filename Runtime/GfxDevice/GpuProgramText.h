#pragma once
// Compiled shaders carry each program in several variants, one per graphics API, each text
// starting with its API's marker ("!!GLES3", "metal_vs", ...). These decide which variants
// the running device takes and turn one into a program.
#include <string>

class GpuProgram;
class CreateGpuProgramOutput;

// True when the variant cannot run on the real device (never on the null device).
bool IsProgramTextUnsupported(const char* text);
// The program the real device builds from the variant, or null (with a message for texts no
// device takes).
GpuProgram* CreateGpuProgramFromText(const char* text, CreateGpuProgramOutput& output);
// The text of every block guarded by "#ifdef <defineName>" up to its matching "#endif", and in
// rest (when given) the text outside those blocks.
void ExtractDefineBlock(std::string& block, const char* defineName, const std::string& text, std::string* rest);
