#pragma once
// The remote content file: "/downloadable_content" with an "interstitialInformation" section
// (the levels between plain interstitials, "show_after_level_value", and the weights of the
// interstitial rotation) and an "offerwallInformation" section (the offer-wall weights).
// Values are element texts read as 32-bit decimals. A fault stops the reading where it lies:
// what came before stays.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Game
{
struct RemoteContent
{
    typedef std::vector<std::pair<std::string, int32_t>> Weights;

    // The text is no XML document: nothing is read.
    std::optional<std::string> parseError;
    bool hasInterstitialSection = false;
    // The last readable one met before any fault.
    std::optional<int32_t> showAfterLevelValue;
    Weights interstitialWeights;
    bool hasOfferwallSection = false;
    Weights offerwallWeights;
    // Where reading stopped: a text that is no number, or a name twice in a section. Null
    // when the whole file was read.
    std::optional<std::string> fault;
    // Which sections were read whole: only those are handed on.
    bool interstitialComplete = false;
    bool offerwallComplete = false;
};

RemoteContent ReadRemoteContent(const std::string& text);
} // namespace Game
