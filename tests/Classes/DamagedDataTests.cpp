#include <gtest/gtest.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Player/PlayerExitStatus.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PreloadManager.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/Classes/ShippedDataRun.h"
#include "tests/TestSupport/CommandRun.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void CutToHalf(const std::string& path)
{
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// The header's four size and version words, every bit inverted.
void FlipHeaderBytes(const std::string& path)
{
    std::vector<char> bytes = ReadBytes(path);
    for (size_t i = 0; i < 16 && i < bytes.size(); ++i)
        bytes[i] = char(~uint8_t(bytes[i]));
    WriteBytes(path, bytes);
}

class DamagedDataTest : public shipped::ShippedDataRun
{
};
} // namespace

// Whichever data file is damaged, and whenever play would reach it, the player ends soon
// after start with exit code 1 and a message naming the file and what is wrong with it.
TEST_F(DamagedDataTest, AnyDamagedDataFileEndsThePlayerNamingTheFile)
{
    Build();
    // The main data, the first and the last level, the first and the last level's assets, the
    // assets the levels share, the resources and the built-in resources.
    const std::vector<std::string> files = {
        "mainData",         "level0", "level14", "sharedassets0.assets", "sharedassets15.assets",
        "levelassets.assets", "resources.assets", "orvex default resources",
    };
    struct Damage
    {
        const char* name;
        std::function<void(const std::string&)> apply;
        const char* cause;
    };
    const std::vector<Damage> damages = {
        {"cut to half", CutToHalf, "it is cut short ("},
        {"flipped header bytes", FlipHeaderBytes, "it is not a serialized file ("},
    };
    for (const std::string& file : files)
    {
        ASSERT_TRUE(std::filesystem::is_regular_file(m_Data + "/" + file)) << file;
        for (const Damage& damage : damages)
        {
            // A folder of its own: the player takes the built-in resources from the parent's
            // "Data" when there is one.
            const std::string data = m_Root + "/Damaged/Data";
            std::filesystem::remove_all(m_Root + "/Damaged");
            std::filesystem::create_directories(m_Root + "/Damaged");
            std::filesystem::copy(m_Data, data, std::filesystem::copy_options::recursive);
            const std::string path = data + "/" + file;
            damage.apply(path);
            std::filesystem::remove_all(m_Root + "/home");
            const auto start = std::chrono::steady_clock::now();
            const CommandRun run = RunCommand("cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" +
                                              m_Root + "/home' timeout 60 '" ORVEX_PLAYER_PATH
                                              "' -batchmode -frames 3000 '" + data + "' 2>&1");
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const std::string label = file + ", " + damage.name;
            EXPECT_EQ(1, run.exitCode) << label << "\n" << run.output;
            EXPECT_LT(seconds, 10.0) << label;
            EXPECT_NE(std::string::npos,
                      run.output.find("The player data file '" + path + "' could not be read: " + damage.cause))
                << label << "\n" << run.output;
            EXPECT_EQ(std::string::npos, run.output.find("frames run\n")) << label << "\n" << run.output;
        }
    }
}

// The sound banks of the resource files are checked at start too: a damaged one ends the run
// before any sound is played, naming the file.
TEST_F(DamagedDataTest, ADamagedSoundResourceFileEndsThePlayerNamingTheFile)
{
    Build();
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> damages = {
        {"cut to half", CutToHalf},
        {"flipped header bytes", FlipHeaderBytes},
    };
    for (const char* file : {"resources.resource", "sharedassets0.resource"})
    {
        ASSERT_TRUE(std::filesystem::is_regular_file(m_Data + "/" + file)) << file;
        for (const auto& damage : damages)
        {
            const std::string data = m_Root + "/Damaged/Data";
            std::filesystem::remove_all(m_Root + "/Damaged");
            std::filesystem::create_directories(m_Root + "/Damaged");
            std::filesystem::copy(m_Data, data, std::filesystem::copy_options::recursive);
            const std::string path = data + "/" + file;
            damage.second(path);
            std::filesystem::remove_all(m_Root + "/home");
            const CommandRun run = RunCommand(
                "cd '" + m_Root + "' && env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT='" + m_Root +
                "/home' timeout 60 '" ORVEX_PLAYER_PATH "' -batchmode -frames 3000 '" + data + "' 2>&1");
            const std::string label = std::string(file) + ", " + damage.first;
            EXPECT_EQ(1, run.exitCode) << label << "\n" << run.output;
            EXPECT_NE(std::string::npos, run.output.find("The player data file '" + path +
                                                         "' could not be read: it is a damaged sound bank ("))
                << label << "\n"
                << run.output;
            EXPECT_EQ(std::string::npos, run.output.find("frames run\n")) << label << "\n" << run.output;
        }
    }
}

// A level file damaged after start-up is found by the load on the loading thread; the load's
// main-thread step ends the run with the message.
TEST(DamagedDataLoad, ALevelThatNoLongerOpensEndsTheRunWhenItsLoadIntegrates)
{
    RegisterShellLibrary();
    ResetPlayerExitStatus();
    const std::string root = TestTempFolder("damaged_data_load");
    std::filesystem::remove_all(root);
    const std::string folder = root + "/Data";
    Object::InitializeAllClasses();
    std::string error;
    ASSERT_TRUE(BuildPlayerData(folder, PlayerDataOptions(), error)) << error;
    std::string log = CaptureLog([&] {
        ASSERT_TRUE(PlayerInitEngineNoGraphics(folder, root));
        ASSERT_TRUE(PlayerInitEngineGraphics());
        PlayerLoadFirstLevel();
    });
    EXPECT_EQ(0, GetPlayerExitCode()) << log;
    ASSERT_NE(nullptr, GetInputManagerPtr());
    EXPECT_FALSE(GetInputManagerPtr()->ShouldQuit());

    std::string levelPath, sharedPath;
    int sceneIndex = -1;
    ASSERT_TRUE(GetLevelPathForLoad("Pitch", -1, levelPath, sharedPath, sceneIndex));
    CutToHalf(folder + "/" + levelPath);
    LoadSceneOperation* operation =
        CreateLoadSceneOperation(levelPath, sharedPath, sceneIndex, LoadSceneOperation::kLoadSceneSingle, false);
    log = CaptureLog([&] {
        for (int frame = 0; frame < 2000 && !operation->IsDone(); ++frame)
        {
            PlayerLoop(true, false, nullptr);
            Thread::Sleep(0.002);
        }
        for (int frame = 0; frame < 2000 && GetPreloadManager().IsLoadingOrQueued(); ++frame)
        {
            PlayerLoop(true, false, nullptr);
            Thread::Sleep(0.002);
        }
    });
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
    EXPECT_EQ(1, GetPlayerExitCode());
    EXPECT_TRUE(GetInputManagerPtr()->ShouldQuit());
    EXPECT_NE(std::string::npos, log.find("The player data file '" + folder + "/" + levelPath +
                                          "' could not be read: it is cut short ("))
        << log;
    // Reported once, though the load asks for the file more than once.
    EXPECT_EQ(log.find("could not be read"), log.rfind("could not be read")) << log;
    CaptureLog([] { EXPECT_TRUE(PlayerCleanup(true)); });
    ResetPlayerExitStatus();
}

// Sound data damaged after the start-up check is found when the audio kit reads it; the player
// ends the run with the same message.
TEST(DamagedDataLoad, SoundDataDamagedAfterStartEndsTheRunWhenItIsRead)
{
    RegisterShellLibrary();
    ResetPlayerExitStatus();
    const std::string root = TestTempFolder("damaged_sound_load");
    std::filesystem::remove_all(root);
    const std::string folder = root + "/Data";
    Object::InitializeAllClasses();
    std::string error;
    ASSERT_TRUE(BuildPlayerData(folder, PlayerDataOptions(), error)) << error;
    std::string log = CaptureLog([&] { ASSERT_TRUE(PlayerInitEngineNoGraphics(folder, root)); });
    ASSERT_EQ(0, GetPlayerExitCode()) << log;

    const std::string path = folder + "/sharedassets0.resource";
    const unsigned size = unsigned(std::filesystem::file_size(path));
    CutToHalf(path);
    const AudioKit::OutputType savedOutput = AudioKit::GetOutputOverride();
    AudioKit::SetOutputOverride(AudioKit::kOutputTestPump, nullptr);
    AudioKit::System* system = nullptr;
    ASSERT_EQ(AudioKit::kOk, AudioKit::System_Create(&system));
    ASSERT_EQ(AudioKit::kOk, system->init(8, 0, nullptr));
    AudioKit::CreateSoundExInfo info = {};
    info.size = sizeof(info);
    info.length = size;
    info.suggestedSoundType = AudioKit::kSoundTypeSoundBank;
    AudioKit::Sound* sound = nullptr;
    log = CaptureLog(
        [&]
        {
            EXPECT_EQ(AudioKit::kErrFileBad,
                      system->createSound(path.c_str(), AudioKit::kModeSoftware | AudioKit::kModeCreateSample,
                                          &info, &sound));
        });
    system->release();
    AudioKit::SetOutputOverride(savedOutput, nullptr);
    EXPECT_EQ(1, GetPlayerExitCode());
    EXPECT_NE(std::string::npos, log.find("The player data file '" + path +
                                          "' could not be read: it is shorter than the sound data"))
        << log;
    CaptureLog([] { EXPECT_TRUE(PlayerCleanup(true)); });
    ResetPlayerExitStatus();
}
