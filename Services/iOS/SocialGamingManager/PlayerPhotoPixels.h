#pragma once
// A game-service photo as the social-gaming messages carry it: width x height x 4 bytes,
// red, green, blue, alpha with the colour premultiplied by alpha, top row first, no padding.
#include <cstdint>
#include <optional>
#include <vector>
#include "Platform/GameService/GameServiceRecords.h"

// Nothing when the photo's picture cannot be read or is larger than the bitmap allows.
std::optional<std::vector<uint8_t>> PlayerPhotoPixels(const GameServiceImage& photo);
