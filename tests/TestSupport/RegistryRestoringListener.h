#pragma once
// Gives every test suite, and every test inside it, the class registry it started with:
// classes a suite registers in SetUpTestSuite last until the suite ends, those of a test
// until the test ends, whatever order the tests run in.
#include <gtest/gtest.h>
#include <memory>
#include "tests/TestSupport/ClassRegistryRestore.h"

class RegistryRestoringListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestSuiteStart(const ::testing::TestSuite&) override
    {
        m_Suite = std::make_unique<ClassRegistryRestore>();
    }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_Test = std::make_unique<ClassRegistryRestore>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_Test.reset(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { m_Suite.reset(); }

private:
    std::unique_ptr<ClassRegistryRestore> m_Suite;
    std::unique_ptr<ClassRegistryRestore> m_Test;
};
