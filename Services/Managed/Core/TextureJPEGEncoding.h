#pragma once
// JPEG encoding of a script texture through the engine's image coder: the texture's picture
// is decoded and encoded again at the quality asked.
#include <cstdint>
#include <vector>

namespace OrvexEngine
{
class Texture2D;
}

namespace kvinternal
{
// The engine's quality when none is given.
constexpr int kDefaultJPEGQuality = 75;

// Quality 0 means the default; others are clamped to 1..100. Empty when the texture holds
// no picture the engine can decode.
std::vector<uint8_t> EncodeTextureAsJPEG(const OrvexEngine::Texture2D& texture, int quality);
} // namespace kvinternal
