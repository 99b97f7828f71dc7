#include "GameServicesFixture.h"
#include <gtest/gtest.h>
#include "Game/Flow/GameController.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/HostWallClock.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/LoadFromWebController.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"
#include "tests/Services/Managed/ServiceGlobals.h"
#include "tests/TestSupport/LogCapture.h"

namespace servicestest
{
double GameServicesTest::clockNow = 0.0;

struct GameServicesTest::Capture
{
    LogCapture log;
    size_t taken = 0;
};

namespace
{
double Clock()
{
    return GameServicesTest::clockNow;
}

void ResetControllers()
{
    Game::InterstitialController::ResetStatics();
    Game::VirtualCurrencyController::ResetStatics();
    Game::LoadFromWebController::ResetStatics();
    Game::SocialGamingController::ResetStatics();
    Game::SpinnerDisplayLoading::spinnerDisplayCurrentlyActive = false;
    Game::GameController::beforeStampedCoinSave = nullptr;
}
} // namespace

void GameServicesTest::SetUp()
{
    flowtest::GameFlowTest::SetUp();
    clockNow = 1700000000.0;
    SetHostWallClock(&Clock);
    SetHostTimerClock(&Clock);
    ClearHostMainQueue();
    ResetHostDeviceEffects();
    SetSystemLogSink([](const std::string&) {});
    ResetServiceGlobals();
    ResetControllers();
    UseSettings({});
    kvutil::PluginRegistry::Startup();
    m_Capture = new Capture();
}

void GameServicesTest::TearDown()
{
    DestroyServiceManagers();
    RunFrame();
    ClearHostMainQueue();
    ResetHostDeviceEffects();
    ResetControllers();
    ResetServiceGlobals();
    delete m_Capture;
    m_Capture = nullptr;
    kvinternal::SetBuildSettings(nullptr);
    SetSystemLogSink(nullptr);
    SetHostWallClock(nullptr);
    SetHostTimerClock(nullptr);
    flowtest::GameFlowTest::TearDown();
}

void GameServicesTest::UseSettings(const std::map<std::string, std::string>& extra)
{
    std::map<std::string, std::string> settings = {
        {"adcolony.application.identifier", "app0000000000000000000"},
        {"adcolony.zone.identifier", "zone0000000000000000"},
        {"admob.application.identifier", "0123456789abcdef"},
        {"supersonic.application.identifier", "1a2b3c4d"},
        {"sponsorpay.application.identifier", "12345"},
        {"sponsorpay.security.token", "0123456789abcdef0123456789abcdef"},
    };
    for (const auto& entry : extra)
        settings[entry.first] = entry.second;
    kvinternal::SetBuildSettings(&settings);
}

void GameServicesTest::Settle(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        for (int round = 0; round < 20 && DrainHostMainQueue() > 0; ++round)
        {
        }
        GetHttpMainQueue().RunPending();
        RunFrame();
    }
}

void GameServicesTest::Wait(double seconds)
{
    const int steps = static_cast<int>(seconds * 5.0 + 0.5);
    if (seconds > 0.0 && steps == 0)
        ADD_FAILURE() << "a wait of " << seconds << " s is shorter than the frame clock's step and runs nothing";
    for (int step = 0; step < steps; ++step)
    {
        clockNow += 0.2;
        for (int round = 0; round < 20 && DrainHostMainQueue() > 0; ++round)
        {
        }
        GetHttpMainQueue().RunPending();
        // What the player loop does for downloads each frame.
        UpdateActiveWebStreams();
        RunFrame(0.2);
    }
}

void GameServicesTest::Restart()
{
    DestroyServiceManagers();
    RunFrame();
    ClearHostMainQueue();
    ResetServiceGlobals();
    ResetControllers();
    NewRun();
    kvutil::PluginRegistry::Startup();
}

std::vector<std::string> GameServicesTest::TakeLog()
{
    std::vector<std::string> taken(m_Capture->log.messages.begin() + static_cast<long>(m_Capture->taken),
                                   m_Capture->log.messages.end());
    m_Capture->taken = m_Capture->log.messages.size();
    return taken;
}
} // namespace servicestest
