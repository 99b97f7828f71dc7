#pragma once
// Writes the built-in resources file "orvex default resources" of a player data folder: the
// engine's own shaders, from the Veltrace sources kept beside the builder, each at the local
// identifier the built-in resource table gives its file name, and the default sprite
// material. The shaders are stored as text; the player parses them when they are loaded.
#include <string>

// The name of the file in the data folder.
extern const char* const kBuiltinResourcesFileName;
// How other files of the player data name it in their external references.
extern const char* const kBuiltinResourcesReference;

// The folder holding the built-in shader sources.
std::string GetBuiltinShaderSourceFolder();

// Writes <folder>/orvex default resources; false with the reason on failure.
bool WriteBuiltinResources(const std::string& folder, std::string& error);
