#include "Services/Managed/Core/WeightedRotation.h"
#include <random>
#include <utility>

namespace kvinternal
{
namespace
{
std::optional<uint32_t>& Seed()
{
    static std::optional<uint32_t> seed;
    return seed;
}
} // namespace

void SetWeightedRotationSeed(std::optional<uint32_t> seed)
{
    Seed() = seed;
}

std::vector<std::string> BuildWeightedRotation(const std::vector<std::string>& names,
                                               const std::vector<int32_t>& weights)
{
    std::vector<std::string> rotation;
    for (size_t i = 0; i < names.size() && i < weights.size(); ++i)
        for (int32_t w = 0; w < weights[i]; ++w)
            rotation.push_back(names[i]);
    std::mt19937 random{Seed() ? (*Seed())++ : std::random_device{}()};
    for (size_t n = rotation.size(); n > 1;)
    {
        const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(random);
        --n;
        std::swap(rotation[k], rotation[n]);
    }
    return rotation;
}
} // namespace kvinternal
