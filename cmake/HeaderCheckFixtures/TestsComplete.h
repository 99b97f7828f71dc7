#pragma once
// header check: Tests, compiles
#include <gtest/gtest.h>
#include "cmake/HeaderCheckFixtures/FixtureColor.h"

class FixtureColorTest : public ::testing::Test
{
protected:
    FixtureColor color{};
};
