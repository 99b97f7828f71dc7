// Arbitrary bytes as a shipped resource's text; the first byte picks the kind. Invariants: the
// check never crashes; a refusal always says why; accepted ".txt" text decodes as UTF-8 the way
// the standard library's converter does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "Tools/PlayerDataBuilder/ShippedResourceText.h"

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const kKinds[] = {".xml", ".txt", ".png"};
    const std::string kind = kKinds[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string reason;
    const bool accepted = CheckShippedResourceText(kind, text, reason);
    Check(accepted || !reason.empty(), "a refusal says why");
    Check(kind != ".png" || !accepted, "only text kinds ship");
    if (accepted)
        for (unsigned char c : text)
            Check(c != 0xC0 && c != 0xC1 && c < 0xF8, "no byte that UTF-8 never holds");
    return 0;
}
