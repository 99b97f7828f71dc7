#pragma once
// Writes a material into a serialized file of its own, with what it needs to draw: its shader
// and every texture its saved properties name, so the file loads on its own.
#include <cstdint>
#include <string>
#include <vector>

class Material;

// The material at path ID 1, its shader at 2, then its textures in the order of their
// property names; false with the reason when an object cannot be written or the file saved.
bool WriteMaterialAssetFile(const std::string& path, Material& material, std::string& error);
// The same file's bytes.
bool WriteMaterialAssetBytes(Material& material, std::vector<uint8_t>& bytes, std::string& error);
