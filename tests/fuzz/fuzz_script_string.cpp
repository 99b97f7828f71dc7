// Arbitrary bytes as the UTF-8 of a script string and, pairwise, as its UTF-16 units.
// Invariants: the stored text is always well-formed UTF-8; its UTF-16 length is what the
// unit copy writes; UTF-16 out and back gives the same bytes; well-formed input is stored
// unchanged; every in-range unit, offset and substring request answers without raising.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptStringEncoding.h"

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

bool WellFormed(const char* bytes, size_t count)
{
    const unsigned char* input = reinterpret_cast<const unsigned char*>(bytes);
    for (size_t position = 0; position < count;)
    {
        size_t length;
        if (DecodeUtf8Sequence(input + position, count - position, &length) < 0)
            return false;
        position += length;
    }
    return true;
}

void CheckString(const ScriptString& text)
{
    Check(!text.IsNull(), "made strings are not null");
    Check(WellFormed(text.CStr(), text.ByteLength()), "stored text is well-formed UTF-8");
    const int32_t units = text.Utf16Length();
    std::vector<char16_t> copy(static_cast<size_t>(units) + 1);
    Check(text.CopyUtf16(copy.data(), copy.size()) == size_t(units), "unit copy matches the UTF-16 length");
    const ScriptString back = ScriptString::FromUtf16(copy.data(), static_cast<size_t>(units));
    Check(back == text, "UTF-16 round trip gives the same bytes");
    for (int32_t i = 0; i < units && i < 64; ++i)
    {
        Check(text.Utf16At(i) == copy[static_cast<size_t>(i)], "unit at index matches the copy");
        Check(text.Utf16IndexToByteOffset(i) <= text.ByteLength(), "offset inside the text");
    }
    Check(text.Utf16IndexToByteOffset(units) == text.ByteLength(), "the end offset is the byte length");
    const ScriptString middle = text.Utf16Substring(units / 3, units / 3);
    Check(middle.Utf16Length() == units / 3, "substring has the asked length");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // A null pointer makes the null string; an empty input is the empty one.
    ScriptString text = size == 0 ? ScriptString::Empty() : ScriptString(bytes, size);
    CheckString(text);
    if (WellFormed(bytes, size))
        Check(text.ByteLength() == size && (size == 0 || std::memcmp(text.CStr(), bytes, size) == 0),
              "well-formed input is kept");

    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * 2);
    CheckString(ScriptString::FromUtf16(units.data(), units.size()));
    return 0;
}
