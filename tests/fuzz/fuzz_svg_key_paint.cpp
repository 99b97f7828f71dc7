// Arbitrary bytes as an SVG drawing painted over two key colours, the first twelve bytes picking
// the keys and their colours. Invariants: painting never crashes; a refusal names the file,
// says why and leaves the text as it was; a painted text keeps every byte that is no key colour
// and holds no key colour still unpainted.
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/SvgRasterizer/SvgRasterizer.h"
#include "tests/fuzz/FuzzCheck.h"

namespace
{
uint32_t Rgb(const uint8_t* bytes) { return uint32_t(bytes[0]) << 16 | uint32_t(bytes[1]) << 8 | bytes[2]; }

// Whether the text holds "#rrggbb" of the colour as a colour of its own (no hex or name after it).
bool HoldsColour(const std::string& text, uint32_t colour)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex = "#000000";
    for (int i = 0; i < 6; ++i)
        hex[size_t(1 + i)] = digits[(colour >> (20 - 4 * i)) & 0xf];
    std::string lower = text;
    for (char& c : lower)
        c = c >= 'A' && c <= 'F' ? char(c - 'A' + 'a') : c;
    for (size_t at = lower.find(hex); at != std::string::npos; at = lower.find(hex, at + 1))
    {
        const char next = at + 7 < lower.size() ? lower[at + 7] : ' ';
        const bool word = (next >= '0' && next <= '9') || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') ||
                          next == '_' || next == '-';
        if (!word)
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12)
        return 0;
    const std::vector<SvgKeyColor> keys = {{Rgb(data), Rgb(data + 3)}, {Rgb(data + 6), Rgb(data + 9)}};
    const std::string original(reinterpret_cast<const char*>(data + 12), size - 12);
    const char name[] = "Art/fuzz.svg";
    std::string text = original;
    std::string error;
    if (!PaintSvgKeyColors(text, keys, name, error))
    {
        FuzzCheck(error.rfind(std::string(name) + ": ", 0) == 0 && error.size() > sizeof(name) + 1,
                  "a refusal names the file and the reason");
        FuzzCheck(text == original, "a refusal leaves the text");
        return 0;
    }
    FuzzCheck(text.size() == original.size(), "a colour is painted in a colour of its length");
    for (const SvgKeyColor& key : keys)
        FuzzCheck(key.key == keys[0].color || key.key == keys[1].color || !HoldsColour(text, key.key),
                  "no key colour is left unpainted");
    return 0;
}
