// Test entry for suites that need the engine runtime (memory manager, static
// initialisers, logging) up and their libraries registered, as the player has them. The
// suite's build names the registration call of its top library.
#include <gtest/gtest.h>
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "tests/TestSupport/RegistryRestoringListener.h"

void ORVEX_TEST_LIBRARY_REGISTRATION();

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    SetupArgv(argc, const_cast<const char**>(argv));
    StartEngineRuntime();
    ORVEX_TEST_LIBRARY_REGISTRATION();
    ::testing::UnitTest::GetInstance()->listeners().Append(new RegistryRestoringListener);
    int result = RUN_ALL_TESTS();
    StopEngineRuntime();
    return result;
}
