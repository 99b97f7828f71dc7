#pragma once
// header check: Standard, compiles
#include "cmake/HeaderCheckFixtures/FixtureColor.h"

inline std::vector<FixtureColor> FixtureColors() { return {{1, 0, 0, 1}}; }
