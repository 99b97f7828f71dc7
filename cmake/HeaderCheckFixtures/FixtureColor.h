#pragma once
// header check: Standard, compiles
#include <vector>

struct FixtureColor
{
    float r, g, b, a;
};
