#pragma once
// header check: Plain, compiles
#include <cstdint>

inline uint32_t FixtureNumber() { return 1; }
