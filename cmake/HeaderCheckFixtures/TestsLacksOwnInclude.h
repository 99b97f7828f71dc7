#pragma once
// header check: Tests, fails with "FixtureColor"
#include <gtest/gtest.h>

class FixtureColorTest : public ::testing::Test
{
protected:
    FixtureColor color{};
};
