// Arbitrary bytes through both UTF conversions. Invariants: counts stay within the buffer
// sizes the functions promise to need; well-formed UTF-8 round-trips byte-exact (a dropped
// tail is only an unfinished final sequence); UTF-16 round-trips exactly unless it holds an
// unpaired surrogate, which the strict direction then refuses.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Runtime/Core/Utilities/UTF8.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool HasUnpairedSurrogate(const std::vector<uint16_t>& units)
{
    for (size_t i = 0; i < units.size(); ++i)
    {
        uint16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF)
        {
            if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
                ++i;
            else
                return true;
        }
        else if (u >= 0xDC00 && u <= 0xDFFF)
            return true;
    }
    return false;
}

void FromUTF8(const uint8_t* data, size_t size)
{
    // Exactly the promised room, so that a write past it is caught.
    std::vector<uint16_t> units(size);
    size_t unitCount = 0xDEAD;
    bool ok = UTF8ToUTF16(reinterpret_cast<const char*>(data), size, units.data(), &unitCount);
    Check(unitCount <= size, "UTF-16 count within the buffer");
    if (!ok)
    {
        Check(unitCount == 0, "refused input reports count 0");
        return;
    }
    units.resize(unitCount);
    Check(!HasUnpairedSurrogate(units), "strict conversion gives well-formed UTF-16");

    std::vector<char> bytes(unitCount * 4);
    size_t byteCount = 0xDEAD;
    Check(UTF16ToUTF8(units.data(), unitCount, bytes.data(), &byteCount), "UTF-16 to UTF-8 succeeds");
    Check(byteCount <= unitCount * 4, "UTF-8 count within the buffer");
    Check(byteCount <= size, "no more bytes than went in");
    Check(byteCount == 0 || std::memcmp(bytes.data(), data, byteCount) == 0, "round trip reproduces the input");
    size_t dropped = size - byteCount;
    Check(dropped < 4, "only an unfinished final sequence is dropped");
    if (dropped != 0)
        Check(data[byteCount] >= 0xC2 && data[byteCount] <= 0xF4, "dropped tail starts a sequence");
}

void FromUTF16(const uint8_t* data, size_t size)
{
    std::vector<uint16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    std::vector<char> bytes(units.size() * 4);
    size_t byteCount = 0xDEAD;
    Check(UTF16ToUTF8(units.data(), units.size(), bytes.data(), &byteCount), "UTF-16 to UTF-8 succeeds");
    Check(byteCount <= units.size() * 4, "UTF-8 count within the buffer");

    std::vector<uint16_t> back(byteCount);
    size_t unitCount = 0xDEAD;
    bool ok = UTF8ToUTF16(bytes.data(), byteCount, back.data(), &unitCount);
    Check(unitCount <= byteCount, "UTF-16 count within the buffer");
    if (HasUnpairedSurrogate(units))
    {
        Check(!ok && unitCount == 0, "encoded lone surrogates are refused");
        return;
    }
    Check(ok, "lenient output of well-formed UTF-16 is well-formed UTF-8");
    Check(unitCount == units.size(), "same number of units back");
    Check(unitCount == 0 || std::memcmp(back.data(), units.data(), unitCount * 2) == 0, "same units back");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FromUTF8(data, size);
    FromUTF16(data, size);
    return 0;
}
