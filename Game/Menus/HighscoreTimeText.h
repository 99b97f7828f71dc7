#pragma once
// A best time as the high-score table shows it: minutes, seconds and hundredths, two digits
// each (minutes may have more), rounded to the hundredth with the carry kept.
#include <string>

namespace Game
{
struct HighscoreTimeText
{
    std::string minutes;
    std::string seconds;
    std::string hundredths;
};

// For a time in seconds above 0.
HighscoreTimeText FormatHighscoreTime(float seconds);
} // namespace Game
