#pragma once
// header check: Standard, fails with "testing"
#include "cmake/HeaderCheckFixtures/FixtureColor.h"

class FixtureColorTest : public ::testing::Test
{
    FixtureColor color{};
};

#include <gtest/gtest.h>
