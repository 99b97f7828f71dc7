#pragma once
// header check: Standard, fails with "FixtureColor"
#include <vector>

inline std::vector<FixtureColor> FixtureColors() { return {{1, 0, 0, 1}}; }
