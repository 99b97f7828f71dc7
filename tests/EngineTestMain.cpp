// Test entry for suites that need the engine runtime (memory manager, static
// initialisers, logging) up, as the player has it.
#include <gtest/gtest.h>
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "tests/TestSupport/RegistryRestoringListener.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    SetupArgv(argc, const_cast<const char**>(argv));
    StartEngineRuntime();
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistryRestoringListener);
    int result = RUN_ALL_TESTS();
    StopEngineRuntime();
    return result;
}
