#pragma once
// RGBA8 images to and from PNG files, so a test's frame can be looked at.
#include <cstdint>
#include <string>
#include <vector>

// pixels: bottom-up rows as GL reads them; the file is top-down.
bool WritePngFile(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);
// Bottom-up rows again; false when the file is no RGBA8 PNG.
bool ReadPngFile(const std::string& path, int* width, int* height, std::vector<uint8_t>* pixels);
