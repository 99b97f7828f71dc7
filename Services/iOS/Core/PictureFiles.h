#pragma once
// Pictures the device services save or share: PNG and JPEG, told apart by their signature
// and checked by decoding them whole.
#include <cstdint>
#include <string>
#include <vector>

// "png", "jpg", or null when the bytes are neither.
const char* PictureFileExtension(const std::vector<uint8_t>& encoded);
bool CanDecodePicture(const std::vector<uint8_t>& encoded);
bool IsPictureFile(const std::string& path);
// Rows of width RGB triples, the first row the top of the picture.
bool EncodeRGBPictureAsJPEG(const uint8_t* pixels, int width, int height, int quality, std::vector<uint8_t>& encoded);
