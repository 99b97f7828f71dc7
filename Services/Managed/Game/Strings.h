#pragma once
// The game's text keys as constants, each valued as its own name, made from StringKeys.def.
#include <cstddef>

namespace Game
{
class Strings
{
public:
#define ORVEX_TEXT_KEY(name) static constexpr const char* name = #name;
#include "Services/Managed/Game/StringKeys.def"
#undef ORVEX_TEXT_KEY

    // Every key, in the list's order.
    static const char* const kAllKeys[];
    static const size_t kKeyCount;
};
} // namespace Game
