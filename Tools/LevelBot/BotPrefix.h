#pragma once
// The prefix the bot goes on from: recorded input replayed from the player's launch that ends
// with the "scene" line of the first level the bot plays (maybe with that level's first taps).
// The bot's points are of the view 1024 x 768 and its touches follow the prefix's, so the
// prefix must name that view (or have no events), leave no finger down and not end the run;
// the run's random seed must be fixed, by the prefix or by the bot's -seed.
#include <cstdint>
#include <string>

struct PrefixFacts
{
    // The scene the prefix's last section waits for, and that section's last event's frame
    // (-1: none).
    std::string startScene;
    int lastFrame = -1;
    // Lines that go before the prefix's own: the seed and the view it does not name.
    std::string header;
};

// False with the reason for a prefix the bot cannot go on from.
bool ReadBotPrefix(const std::string& text, bool hasSeed, uint32_t seed, PrefixFacts& facts, std::string& error);
