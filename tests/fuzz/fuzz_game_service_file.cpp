// Arbitrary bytes as the local game service's file. Invariants: parsing never crashes; a
// refused file leaves no records; an accepted one writes back to text that parses to the
// same text again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include "Platform/GameService/GameServiceFile.h"
#include "Platform/GameService/GameServiceRecords.h"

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
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    GameServiceData parsed;
    const std::string problem = ParseGameServiceData(content, &parsed);
    if (!problem.empty())
    {
        Check(!parsed.hasLocalPlayer && parsed.descriptions.empty() && parsed.achievements.empty() &&
                  parsed.scores.empty(),
              "a refused file leaves nothing");
        return 0;
    }
    const std::string written = SerializeGameServiceData(parsed);
    GameServiceData again;
    Check(ParseGameServiceData(written, &again).empty(), "what was written parses");
    Check(SerializeGameServiceData(again) == written, "writing is stable");
    return 0;
}
