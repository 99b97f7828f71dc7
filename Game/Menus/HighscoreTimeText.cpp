#include "Game/Menus/HighscoreTimeText.h"
#include <cmath>
#include "ScriptAPI/Math/Mathf.h"

namespace Game
{
std::string TwoDigits(int32_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

HighscoreTimeText FormatHighscoreTime(float seconds)
{
    int32_t whole = int32_t(seconds);
    int32_t hundredths = OrvexEngine::Mathf::RoundToInt((seconds - std::floor(seconds)) * 100.0f);
    // 12.996 s is 13.00 s, not 12.00 s.
    if (hundredths >= 100)
    {
        whole += 1;
        hundredths -= 100;
    }
    return {TwoDigits(whole / 60), TwoDigits(whole % 60), TwoDigits(hundredths)};
}
} // namespace Game
