#include "Services/iOS/RewardsServer/RewardsServerReply.h"
#include <cctype>

std::optional<RewardsServerReply> ParseRewardsServerReply(const std::string& body)
{
    const size_t separator = body.find('@');
    if (separator == std::string::npos || body.find('@', separator + 1) != std::string::npos)
        return std::nullopt;
    RewardsServerReply reply;
    reply.issued = body.substr(separator + 1);
    size_t i = 0;
    while (i < separator && std::isspace(static_cast<unsigned char>(body[i])))
        ++i;
    bool negative = false;
    if (i < separator && (body[i] == '+' || body[i] == '-'))
        negative = body[i++] == '-';
    int64_t value = 0;
    for (; i < separator && std::isdigit(static_cast<unsigned char>(body[i])); ++i)
    {
        // Saturates well beyond the 32-bit range: the caller refuses anything there.
        if (value < (int64_t(1) << 40))
            value = value * 10 + (body[i] - '0');
    }
    reply.coins = negative ? -value : value;
    return reply;
}
