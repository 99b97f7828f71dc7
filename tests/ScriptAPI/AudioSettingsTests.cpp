#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Audio/AudioManager.h"
#include "ScriptAPI/AudioSettings.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using OrvexEngine::AudioConfigurationChangeHandler;
using OrvexEngine::AudioSettings;

// An error logged inside a script call carries the call's stack after its text.
bool LoggedLineStartingWith(const LogCapture& log, const std::string& text)
{
    for (const std::string& message : log.messages)
        if (message.rfind(text, 0) == 0)
            return true;
    return false;
}

class AudioSettingsTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        audio = audiotest::MakePumpAudioManager();
        audio->CheckConsistency();
        audio->AfterLoad(AfterLoadMode::Default);
        calls.clear();
    }
    void TearDown() override
    {
        AudioSettings::OnAudioConfigurationChanged.Clear();
        ScriptHostTest::TearDown();
        audiotest::DestroyPumpAudioManager(audio);
    }

    AudioManager* audio = nullptr;
    static std::vector<std::string> calls;
};
std::vector<std::string> AudioSettingsTest::calls;

TEST_F(AudioSettingsTest, NoSubscriberIsNoCallAndSubscribersRunInTheOrderTheyWereCombined)
{
    EXPECT_NO_THROW(AudioSettings::InvokeOnAudioConfigurationChanged(true));
    AudioSettings::OnAudioConfigurationChanged += AudioConfigurationChangeHandler::OfCallable(
        [](bool changed) { calls.push_back(std::string("A ") + (changed ? "true" : "false")); });
    AudioSettings::OnAudioConfigurationChanged += AudioConfigurationChangeHandler::OfCallable(
        [](bool changed) { calls.push_back(std::string("B ") + (changed ? "true" : "false")); });
    AudioSettings::InvokeOnAudioConfigurationChanged(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A true", "B true"}));
}

TEST_F(AudioSettingsTest, TheEngineTellsScriptsOfAResetAndCutsARecursionAfterTwoCalls)
{
    static AudioManager* manager;
    manager = audio;
    // Each notice resets the output again, as a careless handler would.
    AudioSettings::OnAudioConfigurationChanged += AudioConfigurationChangeHandler::OfCallable([](bool changed) {
        calls.push_back(changed ? "changed" : "same");
        manager->ResetAudioSystem();
    });
    LogCapture log;
    audio->ResetAudioSystem();
    EXPECT_EQ(calls, (std::vector<std::string>{"same", "same"}));
    EXPECT_TRUE(LoggedLineStartingWith(log, "It appears that OnAudioConfigurationChanged is being called recursively and therefore the "
                             "calls have been aborted after two recursions. Use the deviceWasChanged argument to only "
                             "call AudioSettings.SetConfiguration in response to device changes."));
}

TEST_F(AudioSettingsTest, ADeviceChangeReachesScriptsAtTheNextUpdate)
{
    AudioSettings::OnAudioConfigurationChanged += AudioConfigurationChangeHandler::OfCallable(
        [](bool changed) { calls.push_back(changed ? "changed" : "same"); });
    audio->OnDeviceListChanged();
    EXPECT_TRUE(calls.empty());
    audio->Update();
    EXPECT_EQ(calls, std::vector<std::string>{"changed"});
}
} // namespace
