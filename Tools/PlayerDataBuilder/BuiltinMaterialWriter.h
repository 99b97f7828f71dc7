#pragma once
// The engine's own materials in the built-in resources file: the default sprite material
// over the default sprite shader, at the local identifier the built-in resource table gives
// "Sprites-Default.mat".
#include <cstdint>
#include <string>
#include <vector>

class Object;
class SerializedFileWriter;
class Shader;
class WriteReferenceMapping;

// Adds the built-in materials to the file being written. The shaders are the built-in shaders
// already mapped and added; false with the reason when one is missing or cannot be written.
bool AddBuiltinMaterials(SerializedFileWriter& writer, WriteReferenceMapping& mapping,
                         const std::vector<Object*>& shaders, uint32_t flags, std::string& error);
// The built-in shader mapped to the local identifier in the file written (file 0), or null.
Shader* FindMappedShader(WriteReferenceMapping& mapping, const std::vector<Object*>& shaders, int64_t identifier);
