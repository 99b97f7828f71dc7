// This suite links only the core library: its registration alone gives the core's classes.
#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/CoreLibraryRegistration.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/LibraryRegistrationChecks.h"

TEST(CoreLibraryRegistration, GivesEveryCoreClassAndAgainChangesNothing)
{
    // The test entry registered the library once already; doing it again reports nothing.
    const std::string log = CaptureLog([] {
        RegisterCoreLibrary();
        Object::InitializeAllClasses();
    });
    EXPECT_EQ("", log);
    ExpectLibraryClassesRegistered({ClassLibrary::Core});
}
