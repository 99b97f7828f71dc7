#pragma once
// The built-in "Soft.psd": a white disc whose alpha falls off smoothly from the centre to the
// rim, drawn in code; the render settings take it as the spot lights' default cookie.
#include <cstdint>
#include <string>
#include <vector>

class Object;
class SerializedFileWriter;

constexpr int64_t kSoftTextureLocalIdentifier = 10001;
constexpr int kSoftTextureSide = 64;

// The alpha at texel (x, y): 255 at the centre, 0 from the rim outwards.
uint8_t SoftDiscAlpha(int x, int y);
// Adds the texture at its local identifier; the made object joins made.
bool AddBuiltinSoftTexture(SerializedFileWriter& writer, std::vector<Object*>& made, std::string& error);
