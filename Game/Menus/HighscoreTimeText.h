#pragma once
// A best time as the high-score table shows it: minutes, seconds and hundredths, two digits
// each (minutes may have more), rounded to the hundredth with the carry kept.
#include <cstdint>
#include <string>

namespace Game
{
struct HighscoreTimeText
{
    std::string minutes;
    std::string seconds;
    std::string hundredths;
};

// The decimal number with a leading "0" below 10.
std::string TwoDigits(int32_t value);

// For a time in seconds above 0.
HighscoreTimeText FormatHighscoreTime(float seconds);
} // namespace Game
