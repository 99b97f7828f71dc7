#pragma once
// header check: Plain, fails with "vector"
#include <cstdint>

inline std::vector<uint32_t> FixtureNumbers() { return {1, 2}; }
