#pragma once
// header check: Tests, compiles
#include "cmake/HeaderCheckFixtures/FixtureColor.h"
#include "cmake/HeaderCheckFixtures/TestsComplete.h"

class FixtureColorsTest : public FixtureColorTest
{
protected:
    std::vector<FixtureColor> colors;
};
