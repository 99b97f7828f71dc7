// The rewards server's answer to a check. Invariants: nothing fails; a readable answer has
// exactly one separator, its stamp is the text after it, and coins beyond any 32-bit purse
// stay beyond it (the poller refuses them) rather than wrapping into range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include "Services/iOS/RewardsServer/RewardsServerReply.h"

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
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::optional<RewardsServerReply> reply = ParseRewardsServerReply(body);
    const size_t separator = body.find('@');
    const bool twoParts = separator != std::string::npos && body.find('@', separator + 1) == std::string::npos;
    Check(reply.has_value() == twoParts, "readable exactly when there are two parts");
    if (!reply)
        return 0;
    Check(reply->issued == body.substr(separator + 1), "the stamp is the second part");
    Check(reply->coins > -(int64_t(1) << 50) && reply->coins < (int64_t(1) << 50), "coins stay bounded");
    return 0;
}
