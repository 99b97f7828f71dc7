#pragma once
// The rewards server's answer to a check: "<coins>@<issued>" in a "text/html" answer.
#include <cstdint>
#include <optional>
#include <string>

struct RewardsServerReply
{
    // The leading decimal integer of the first part; 0 when there is none.
    int64_t coins = 0;
    std::string issued;
};

// Null unless the body is exactly two parts separated by "@". Coins beyond the 32-bit range
// read as they are (the caller refuses them); a sign is taken.
std::optional<RewardsServerReply> ParseRewardsServerReply(const std::string& body);
