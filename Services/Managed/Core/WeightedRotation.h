#pragma once
// The rotation the weighted modules build: each name as often as its weight (0 or less adds
// nothing), then shuffled: for n from the count down to 2, draw k in [0, n-1] and swap
// entries k and n-1.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvinternal
{
std::vector<std::string> BuildWeightedRotation(const std::vector<std::string>& names,
                                               const std::vector<int32_t>& weights);
// Seeds the following shuffles (each the next seed up), so that runs repeat (tests);
// unset: a fresh random seed each time.
void SetWeightedRotationSeed(std::optional<uint32_t> seed);
} // namespace kvinternal
