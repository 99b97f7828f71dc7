#pragma once
// Finding a recipe's tone in a run's mixed sound: its level in each 10 ms block (Goertzel at
// the tone's frequency, left channel) and the stretches where it stands above a threshold.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace shipped
{
// The level of the tone in each 10 ms block of the left channel, as a share of full scale.
inline std::vector<double> BlockLevels(const std::vector<float>& samples, int channels, int rate, double frequency)
{
    const size_t block = size_t(rate / 100);
    const double k = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    std::vector<double> levels;
    const size_t frames = samples.size() / size_t(channels);
    for (size_t start = 0; start + block <= frames; start += block)
    {
        double s1 = 0.0, s2 = 0.0;
        for (size_t i = start; i < start + block; ++i)
        {
            const double s0 = samples[i * size_t(channels)] + k * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        levels.push_back(2.0 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(block));
    }
    return levels;
}

// Where the tone sets in (seconds), with how long it stays above the threshold after each.
struct Burst
{
    double start, length;
};

inline std::vector<Burst> Bursts(const std::vector<double>& levels, double threshold)
{
    std::vector<Burst> found;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        if (levels[i] < threshold)
            continue;
        size_t end = i;
        while (end < levels.size() && levels[end] >= threshold)
            ++end;
        found.push_back({double(i) / 100.0, double(end - i) / 100.0});
        i = end;
    }
    return found;
}
} // namespace shipped
