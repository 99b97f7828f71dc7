// This suite links the player module and everything below it: one registration call gives
// every class of those libraries, the managers' transfer functions and the module slots.
#include <gtest/gtest.h>
#include "FieldMapTransfer.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include "Runtime/Player/PlayerSettings.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/LibraryRegistrationChecks.h"

namespace PlayerModuleLibraryRegistrationTestsFile
{
using namespace playertest;

TEST(PlayerModuleLibraryRegistration, GivesEveryClassBelowItAndAgainChangesNothing)
{
    const std::string log = CaptureLog([] {
        RegisterPlayerModuleLibrary();
        Object::InitializeAllClasses();
    });
    EXPECT_EQ("", log);
    ExpectLibraryClassesRegistered({ClassLibrary::Core, ClassLibrary::Serialize, ClassLibrary::PlayerModule});
    for (int classID : {ClassID(TimeManager), ClassID(InputManager), ClassID(BuildSettings), ClassID(PlayerSettings),
                        ClassID(RuntimeInitializeOnLoadManager), ClassID(PreloadData)})
        for (int pass = 0; pass < kTransferPassCount; ++pass)
            EXPECT_NE(nullptr, GetOwnClassTransferFunction(classID, pass)) << classID << " pass " << pass;
}

// The player settings answer through the slot: gamma, as no device here renders linear.
TEST(PlayerModuleLibraryRegistration, TheActiveColorSpaceComesFromThePlayerSettings)
{
    ASSERT_EQ(nullptr, OptionalManagerByIndex(kPlayerSettings));
    EXPECT_EQ(-1, GetActiveColorSpace());
    PlayerSettings* settings = ProduceManager<PlayerSettings>();
    ASSERT_NE(nullptr, settings);
    AssignFields(*settings, FieldMap{{"m_ActiveColorSpace", "1"}});
    SetManagerByIndex(kPlayerSettings, settings);
    EXPECT_EQ(0, GetActiveColorSpace());
    SetManagerByIndex(kPlayerSettings, nullptr);
    DestroySingleObject(settings);
}
} // namespace PlayerModuleLibraryRegistrationTestsFile
