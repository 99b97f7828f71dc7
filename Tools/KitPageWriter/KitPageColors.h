#pragma once
// The colour each footballer sprite is drawn in, from what its name says it shows: a team's
// kit part, an outfit's, a skin tone, hair, a face's parts.
#include <cstdint>
#include <string>

struct KitColor
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A team's kit, home or away: shirt, shorts, socks and shoes.
struct TeamKitColors
{
    KitColor shirt, shorts, socks, shoes;
};

// Team 1..32; second for the away kit. White for a team out of range.
TeamKitColors TeamKit(int team, bool second);

// False for a name no rule explains (a new kit rule the colours do not know yet).
bool KitPageColor(const std::string& spriteName, KitColor& color);
