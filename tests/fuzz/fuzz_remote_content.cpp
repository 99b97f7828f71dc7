// The remote content file the game downloads at start. Invariants: nothing fails; a section
// handed on was read whole; no name occurs twice among a section's weights; the offer-wall
// section is read only after a whole interstitial section.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include "Services/Managed/Game/RemoteContentXml.h"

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

void CheckUnique(const Game::RemoteContent::Weights& weights)
{
    std::set<std::string> names;
    for (const auto& entry : weights)
        Check(names.insert(entry.first).second, "a name once per section");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Game::RemoteContent content = Game::ReadRemoteContent(text);
    if (content.parseError)
    {
        Check(!content.hasInterstitialSection && content.interstitialWeights.empty(), "nothing read from no XML");
        return 0;
    }
    CheckUnique(content.interstitialWeights);
    CheckUnique(content.offerwallWeights);
    if (content.hasOfferwallSection)
        Check(content.interstitialComplete, "the offer walls come after a whole interstitial section");
    if (content.interstitialComplete && (!content.hasOfferwallSection || content.offerwallComplete))
        Check(!content.fault.has_value(), "a whole file has no fault");
    if (content.fault)
        Check(!(content.interstitialComplete && content.offerwallComplete), "a fault stops the reading");
    return 0;
}
