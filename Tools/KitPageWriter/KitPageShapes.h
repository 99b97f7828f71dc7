#pragma once
// The drawing each footballer sprite shows, from what its name says it is, and the colours its
// key colours are painted in: one drawing of a shirt serves every team and outfit.
#include <cstdint>
#include <string>
#include <vector>
#include "Tools/KitPageWriter/KitPageColors.h"

// The key colours the kit drawings are made in (0xRRGGBB): the part's main colour, its shade,
// its highlight and its outline.
constexpr uint32_t kKitKeyMain = 0xff00ff;
constexpr uint32_t kKitKeyShade = 0xc000c0;
constexpr uint32_t kKitKeyLight = 0xff99ff;
constexpr uint32_t kKitKeyLine = 0x600060;

struct KitPaint
{
    uint32_t key = 0;
    KitColor color;
};

// The drawing of the sprite, named from the content folder ("Art/Kit/Shirt.svg"); empty for a
// name no rule explains.
std::string KitPageShape(const std::string& spriteName);

// What each key colour is painted in for a part whose main colour is given.
std::vector<KitPaint> KitPagePaint(KitColor main);
