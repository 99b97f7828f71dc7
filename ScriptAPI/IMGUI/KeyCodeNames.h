#pragma once
// The member names of the key codes, as an event's text shows them.
#include <cstdint>

namespace OrvexEngine
{
// Null for a code no member names; of two members with one value, the first declared.
const char* KeyCodeName(int32_t code);
} // namespace OrvexEngine
