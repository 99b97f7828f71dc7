#pragma once
// Writes the built-in resources file "orvex default resources" of a player data folder: the
// engine's own shaders, from the Veltrace sources kept beside the builder, each at the local
// identifier the built-in resource table gives its file name, and the default sprite
// material. The shaders are stored as text; the player parses them when they are loaded.
#include <cstdint>
#include <string>
#include <vector>

// The name of the file in the data folder.
extern const char* const kBuiltinResourcesFileName;
// How other files of the player data name it in their external references.
extern const char* const kBuiltinResourcesReference;

// The folder holding the built-in shader sources.
std::string GetBuiltinShaderSourceFolder();

// A built-in shader's local identifier in the resources file and its name in its source.
struct BuiltinShaderName
{
    int64_t localIdentifier;
    const char* shaderName;
};
// Every shader the resources file holds.
std::vector<BuiltinShaderName> GetBuiltinShaderNames();

// Writes <folder>/orvex default resources; false with the reason on failure.
bool WriteBuiltinResources(const std::string& folder, std::string& error);
