#include "ScriptAPI/Math/FloatText.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace OrvexEngine
{
namespace
{
// A finite magnitude as significant decimal digits: value = 0.digits * 10^(exponent + 1),
// so exponent is the power of ten of the first digit. Zero has no digits.
struct DecimalDigits
{
    std::string digits;
    int exponent = 0;
};

DecimalDigits ToDigits(float magnitude, bool shortest)
{
    DecimalDigits result;
    if (magnitude == 0.0f)
        return result;
    char buffer[64];
    std::to_chars_result written = shortest ? std::to_chars(buffer, buffer + sizeof(buffer), magnitude, std::chars_format::scientific)
                                            : std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(magnitude),
                                                            std::chars_format::scientific, 6);
    std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
    const size_t exponentMark = text.find('e');
    for (char c : text.substr(0, exponentMark))
    {
        if (c != '.')
            result.digits.push_back(c);
    }
    result.exponent = std::atoi(std::string(text.substr(exponentMark + 1)).c_str());
    while (!result.digits.empty() && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

// Keeps the first count digits, rounding half away from zero; a carry can add a digit in front.
void KeepDigits(DecimalDigits& value, int count)
{
    if (count < 0)
    {
        value.digits.clear();
        return;
    }
    if (static_cast<size_t>(count) >= value.digits.size())
        return;
    const bool roundUp = value.digits[static_cast<size_t>(count)] >= '5';
    value.digits.resize(static_cast<size_t>(count));
    if (roundUp)
    {
        int i = count - 1;
        while (i >= 0 && value.digits[static_cast<size_t>(i)] == '9')
            value.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0)
            ++value.digits[static_cast<size_t>(i)];
        else
        {
            value.digits.insert(value.digits.begin(), '1');
            ++value.exponent;
        }
    }
    while (!value.digits.empty() && value.digits.back() == '0')
        value.digits.pop_back();
}

char DigitAt(const DecimalDigits& value, int power)
{
    const int index = value.exponent - power;
    return index >= 0 && static_cast<size_t>(index) < value.digits.size() ? value.digits[static_cast<size_t>(index)] : '0';
}

std::string Fixed(DecimalDigits value, int decimals, bool grouped)
{
    KeepDigits(value, value.exponent + 1 + decimals);
    std::string text;
    const int top = value.digits.empty() ? 0 : std::max(value.exponent, 0);
    for (int power = top; power >= 0; --power)
    {
        text.push_back(DigitAt(value, power));
        if (grouped && power > 0 && power % 3 == 0)
            text.push_back(',');
    }
    if (decimals > 0)
    {
        text.push_back('.');
        for (int power = -1; power >= -decimals; --power)
            text.push_back(DigitAt(value, power));
    }
    return text;
}

void AppendExponent(std::string& text, char mark, int exponent, int minimumDigits)
{
    text.push_back(mark);
    text.push_back(exponent < 0 ? '-' : '+');
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < static_cast<size_t>(minimumDigits))
        digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
    text += digits;
}

std::string Scientific(DecimalDigits value, int decimals, char mark)
{
    KeepDigits(value, decimals + 1);
    std::string text(1, value.digits.empty() ? '0' : value.digits[0]);
    if (decimals > 0)
    {
        text.push_back('.');
        for (int i = 1; i <= decimals; ++i)
            text.push_back(static_cast<size_t>(i) < value.digits.size() ? value.digits[static_cast<size_t>(i)] : '0');
    }
    AppendExponent(text, mark, value.digits.empty() ? 0 : value.exponent, 3);
    return text;
}

std::string General(DecimalDigits value, int precision, char mark)
{
    KeepDigits(value, precision);
    if (value.digits.empty())
        return "0";
    std::string text;
    if (value.exponent >= precision || value.exponent < -4)
    {
        text.push_back(value.digits[0]);
        if (value.digits.size() > 1)
            text += "." + value.digits.substr(1);
        AppendExponent(text, mark, value.exponent, 2);
        return text;
    }
    const int decimals = std::max(0, static_cast<int>(value.digits.size()) - 1 - value.exponent);
    return Fixed(value, decimals, false);
}

[[noreturn]] void ThrowBadFormat()
{
    throw FormatException("Format specifier was invalid.");
}
} // namespace

std::string FormatFloat(float value, std::string_view format)
{
    char kind = 'G';
    int precision = -1;
    if (!format.empty())
    {
        kind = format[0];
        if (format.size() > 3)
            ThrowBadFormat();
        if (format.size() > 1)
        {
            precision = 0;
            for (char c : format.substr(1))
            {
                if (c < '0' || c > '9')
                    ThrowBadFormat();
                precision = precision * 10 + (c - '0');
            }
        }
    }
    const char upper = static_cast<char>(kind >= 'a' && kind <= 'z' ? kind - 'a' + 'A' : kind);
    if (upper != 'F' && upper != 'N' && upper != 'E' && upper != 'G' && upper != 'R')
        ThrowBadFormat();

    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0.0f ? "-Infinity" : "Infinity";

    const DecimalDigits digits = ToDigits(std::fabs(value), upper == 'R');
    std::string text;
    switch (upper)
    {
    case 'F':
        text = Fixed(digits, precision < 0 ? 2 : precision, false);
        break;
    case 'N':
        text = Fixed(digits, precision < 0 ? 2 : precision, true);
        break;
    case 'E':
        text = Scientific(digits, precision < 0 ? 6 : precision, kind == 'e' ? 'e' : 'E');
        break;
    case 'R':
        text = General(digits, 9, 'E');
        break;
    default:
        text = General(digits, precision <= 0 ? 7 : precision, kind == 'g' ? 'e' : 'E');
        break;
    }
    // A value that rounds to zero prints without its sign.
    if (std::signbit(value) && text.find_first_not_of("0.,Ee+-") != std::string::npos)
        text.insert(0, 1, '-');
    return text;
}
} // namespace OrvexEngine
