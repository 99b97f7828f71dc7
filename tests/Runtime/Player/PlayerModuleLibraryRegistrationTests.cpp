// This suite links the player module and everything below it: one registration call gives
// every class of those libraries, the managers' transfer functions and the module slots.
#include <gtest/gtest.h>
#include <cstring>
#include "FieldMapTransfer.h"
#include "SettingsTestSupport.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/metal/MetalShell.h"
#include "Runtime/Player/PlayerLoop.h"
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
// The Metal device reads the frame loop's timing record and sets the camera manager's window
// through the hooks the registration installs.
TEST(PlayerModuleLibraryRegistration, TheMetalDeviceReachesTheFrameLoopAndTheCameraManager)
{
    RegisterPlayerModuleLibrary();
    const MetalEngineHooks& hooks = GetMetalEngineHooks();
    ASSERT_NE(nullptr, hooks.copyFrameTiming);
    ASSERT_NE(nullptr, hooks.setWindowRect);
    FrameTimingStats& timing = GetFrameTimingStats();
    const FrameTimingStats saved = timing;
    timing.behaviourTime = 1234;
    timing.renderTime = 5678;
    timing.fixedStepCount = 3;
    MetalPresentStats stats;
    hooks.copyFrameTiming(stats.frameTiming, sizeof(stats.frameTiming));
    FrameTimingStats copied;
    std::memcpy(&copied, stats.frameTiming, sizeof(copied));
    timing = saved;
    EXPECT_EQ(1234, copied.behaviourTime);
    EXPECT_EQ(5678, copied.renderTime);
    EXPECT_EQ(3, copied.fixedStepCount);

    const bool ownsManager = GetCameraManagerPtr() == nullptr;
    if (ownsManager)
        CreateCameraManager();
    const Rectf window = GetCameraManager().GetWindowRect();
    hooks.setWindowRect(0, 0, 320, 240);
    EXPECT_EQ(Rectf(0, 0, 320, 240), GetCameraManager().GetWindowRect());
    GetCameraManager().SetWindowRect(window);
    if (ownsManager)
        DestroyCameraManager();
}
} // namespace PlayerModuleLibraryRegistrationTestsFile
