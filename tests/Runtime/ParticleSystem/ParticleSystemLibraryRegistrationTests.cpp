#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/ParticleSystem/ParticleSystemLibraryRegistration.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/LibraryRegistrationChecks.h"

TEST(ParticleSystemLibraryRegistration, GivesItsClassesAndAgainChangesNothing)
{
    // The test entry registered the library once already; doing it again reports nothing.
    const std::string log = CaptureLog([] {
        RegisterParticleSystemLibrary();
        Object::InitializeAllClasses();
    });
    EXPECT_EQ("", log);
    ExpectLibraryClassesRegistered({ClassLibrary::Core, ClassLibrary::Serialize, ClassLibrary::PlayerModule,
                                    ClassLibrary::ParticleSystem});
    EXPECT_EQ(198, Object::StringToClassID("ParticleSystem"));
}
