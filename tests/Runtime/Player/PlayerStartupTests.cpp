#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "FieldMapTransfer.h"
#include "PlayerTestSupport.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LoadedLevelState.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleManager.h"
#include "Runtime/Serialize/FileSystem/FileSystem.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/PlayerMessageRecorder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace PlayerStartupTestsFile
{
using namespace playertest;
using Orvex::GameObject;

namespace
{
std::vector<std::string>& gMessages = PlayerMessageRecorder::Messages();

void RegisterMessageRecorder()
{
    PlayerMessageRecorder::RegisterClass();
    Object::InitializeAllClasses();
    DestroyMessageHandlers();
    CreateMessageHandlers();
    PlayerMessageRecorder::RegisterHandlers();
    BuildMessageHandlerTable();
    if (Orvex::GetActiveGameObjectList(0) == nullptr)
        Object::CallInitializeClassCallbacks();
    gMessages.clear();
}

const char* const kScenes[] = {"Scenes/Main.scene", "Scenes/Two.scene", "Scenes/Three.scene",
                               "Scenes/Four.scene", "Scenes/Five.scene"};

// Build settings with five scenes over a data folder that holds the files of the first
// four; the folder is the file system's current directory while the test runs.
class PlayerStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPlayerClasses();
        RegisterMessageRecorder();
        m_Folder = TestTempFolder("player_startup");
        for (const char* name : {"mainData", "level0", "level1", "level2"})
        {
            FILE* file = std::fopen((m_Folder + "/" + name).c_str(), "wb");
            ASSERT_NE(nullptr, file);
            std::fclose(file);
        }
        std::filesystem::remove(m_Folder + "/level3");
        m_PreviousDirectory = GetFileSystem().SetCurrentDirectory(m_Folder.c_str());

        settings = ProduceManager<BuildSettings>();
        FieldMap fields;
        fields["scenes.size"] = std::to_string(std::size(kScenes));
        for (size_t i = 0; i < std::size(kScenes); ++i)
            fields["scenes[" + std::to_string(i) + "]"] = kScenes[i];
        fields["m_Version"] = dataVersion;
        AssignFields(*settings, fields);
        settings->AfterLoad(AfterLoadMode::Default);
        // A level activation fills the whole manager table, as the player's start-up has it.
        SetupManagerClassIDs();
        SetManagerByIndex(kBuildSettings, settings);
        GetLoadedLevelState().Reset(-1);
    }
    void TearDown() override
    {
        for (int index = 0; index < kManagerCount; ++index)
        {
            Object* manager = OptionalManagerByIndex(index);
            SetManagerByIndex(index, nullptr);
            if (manager != nullptr && manager != settings)
                DestroySingleObject(manager);
        }
        DestroySingleObject(settings);
        GetFileSystem().SetCurrentDirectory(m_PreviousDirectory.c_str());
        GetLoadedLevelState().Reset(-1);
    }

    BuildSettings* settings = nullptr;
    std::string dataVersion = "5.1.0p1";
    std::string m_Folder;

private:
    std::string m_PreviousDirectory;
};
} // namespace

TEST_F(PlayerStartupTest, LevelsResolveToTheirFilesOrAreRefused)
{
    struct Case
    {
        const char* name;
        int index;
        bool found;
        const char* levelPath;
        const char* sharedPath;
        int sceneIndex;
    };
    const Case cases[] = {
        {"Four", -1, true, "level2", "sharedassets3.assets", 3},
        {"four", -1, true, "level2", "sharedassets3.assets", 3},
        {"", 0, true, "mainData", "sharedassets0.assets", 0},
        {"", 1, true, "level0", "sharedassets1.assets", 1},
        // In the build, but its file is not in the player data.
        {"Five", -1, false, "", "", -1},
        {"Beyond", 9, false, "", "", -1},
        {"Nowhere", -1, false, "", "", -1},
    };
    for (const Case& c : cases)
    {
        std::string levelPath = "stale", sharedPath = "stale";
        int sceneIndex = 42;
        bool found = false;
        const std::string log =
            CaptureLog([&] { found = GetLevelPathForLoad(c.name, c.index, levelPath, sharedPath, sceneIndex); });
        EXPECT_EQ(c.found, found) << c.name << " " << c.index;
        EXPECT_EQ(c.levelPath, levelPath) << c.name;
        EXPECT_EQ(c.sharedPath, sharedPath) << c.name;
        EXPECT_EQ(c.sceneIndex, sceneIndex) << c.name;
        if (!c.found)
        {
            const int reported = c.index != -1 ? c.index : settings->GetSceneIndex(c.name);
            const std::string expected = "Level '" + std::string(c.name) + "' (" + std::to_string(reported) +
                                         ") couldn't be loaded because it has not been added to the build "
                                         "settings.\nTo add a level to the build settings use the menu File->Build "
                                         "Settings...";
            EXPECT_NE(std::string::npos, log.find(expected)) << log;
        }
        else
            EXPECT_EQ("", log);
    }
}

// The audio module hears of each level load, before the old scene goes, and of the quit.
TEST_F(PlayerStartupTest, TheAudioModuleHearsOfLevelLoadsAndTheQuit)
{
    std::vector<std::string> calls;
    RecordingAudio audio(&calls);
    GameObject& old = CreateGameObjectWithComponents("Old", "Transform", nullptr);
    const InstanceID oldID = old.GetInstanceID();
    LoadedObjectQueues loaded;
    CaptureLog([&] { CompleteLevelLoad(1, "level0", loaded); });
    EXPECT_EQ(std::vector<std::string>{"audio scene load"}, calls);
    EXPECT_EQ(nullptr, Object::IDToPointer(oldID));

    calls.clear();
    // The level load may have made the settings from code already: one manager in the slot.
    if (OptionalManagerByIndex(kPlayerSettings) == nullptr)
        SetManagerByIndex(kPlayerSettings, ProduceManager<PlayerSettings>());
    EXPECT_TRUE(NotifyApplicationQuit(true));
    EXPECT_EQ(std::vector<std::string>{"audio quit"}, calls);
}

TEST_F(PlayerStartupTest, ALevelLoadKeepsTheObjectsMarkedToSurviveIt)
{
    GameObject& old = CreateGameObjectWithComponents("Old", "Transform", nullptr);
    GameObject& keeper = CreateGameObjectWithComponents("Keeper", "Transform", nullptr);
    GameObject& doomed = CreateGameObjectWithComponents("Doomed", "Transform", nullptr);
    const InstanceID oldID = old.GetInstanceID(), keeperID = keeper.GetInstanceID();
    KeepObjectAcrossLoads(&doomed);
    KeepObjectAcrossLoads(&keeper);
    KeepObjectAcrossLoads(nullptr);
    DestroyObjectImmediate(&doomed);

    LoadedObjectQueues loaded;
    CaptureLog([&] { CompleteLevelLoad(2, "level1", loaded); });

    EXPECT_EQ(nullptr, Object::IDToPointer(oldID));
    ASSERT_EQ(&keeper, Object::IDToPointer(keeperID));
    // The protection was for the load only.
    EXPECT_EQ(0, keeper.GetHideFlags());
    // The destroyed one and the empty entry left the list.
    const dynamic_array<InstanceID>& kept = GetLoadedLevelState().keptObjects;
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(keeperID, kept[0]);
    EXPECT_EQ(2, GetLoadedLevelIndex());
    EXPECT_EQ("Three", GetLoadedLevelName());
    EXPECT_EQ("level1", GetLoadedLevelState().levelPath);
    DestroyObjectImmediate(&keeper);
}

TEST_F(PlayerStartupTest, AKeptObjectKeepsItsOwnHideFlags)
{
    GameObject& keeper = CreateGameObjectWithComponents("Keeper", "Transform", nullptr);
    keeper.SetHideFlags(4 | 1);
    KeepObjectAcrossLoads(&keeper);
    LoadedObjectQueues loaded;
    CaptureLog([&] { CompleteLevelLoad(1, "level0", loaded); });
    EXPECT_EQ(4 | 1, keeper.GetHideFlags());
    DestroyObjectImmediate(&keeper);
}

TEST_F(PlayerStartupTest, ALevelFromABundleIsNamedByItsLoadCall)
{
    GetLoadedLevelState().pendingBundleSceneName = "Bonus";
    LoadedObjectQueues loaded;
    CaptureLog([&] { CompleteLevelLoad(-1, "BuildPlayer-Bonus", loaded); });
    EXPECT_EQ(-1, GetLoadedLevelIndex());
    EXPECT_EQ("Bonus", GetLoadedLevelName());
    EXPECT_TRUE(GetLoadedLevelState().pendingBundleSceneName.empty());
}

TEST_F(PlayerStartupTest, ActiveGameObjectsHearThatTheLevelWasLoaded)
{
    GameObject& listener = CreateGameObjectWithComponents("Listener", "Transform", "MessageRecorder", nullptr);
    KeepObjectAcrossLoads(&listener);
    LoadedObjectQueues loaded;
    CaptureLog([&] { CompleteLevelLoad(3, "level2", loaded); });
    EXPECT_EQ(std::vector<std::string>{"OnLevelWasLoaded 3"}, gMessages);

    // Focus changes reach scripts of data newer than the first versions that had them.
    gMessages.clear();
    SendApplicationFocus(false);
    EXPECT_EQ(std::vector<std::string>{"OnApplicationFocus false"}, gMessages);
    DestroyObjectImmediate(&listener);
}

class OldPlayerDataTest : public PlayerStartupTest
{
protected:
    void SetUp() override
    {
        dataVersion = "2.6.1f3";
        PlayerStartupTest::SetUp();
    }
};

TEST_F(OldPlayerDataTest, FocusChangesAreNotSent)
{
    GameObject& listener = CreateGameObjectWithComponents("Listener", "Transform", "MessageRecorder", nullptr);
    SendApplicationFocus(true);
    EXPECT_TRUE(gMessages.empty());
    DestroyObjectImmediate(&listener);
}

TEST_F(PlayerStartupTest, ASceneOfALoadedStreamedSceneBundleLoadsFromTheBundle)
{
    CreatePersistentManager();
    AssetBundle& bundle = *static_cast<AssetBundle*>(
        Object::Produce(ClassID(AssetBundle), 0, kMemBaseObject, ObjectCreationMode::Default));
    bundle.SetAssetBundleName("scenes");
    bundle.SetIsStreamedSceneAssetBundle(true);
    GetAssetBundleManager().RegisterScene("Arena", bundle);
    const std::string scenePath = GetAssetBundleManager().GetScenePath("Arena");
    ASSERT_EQ("archive:/BuildPlayer-Arena", scenePath);

    std::string levelPath, sharedPath;
    int sceneIndex = 7;
    // Registered, but its stream is not open: the build settings decide, and they lack it.
    std::string log = CaptureLog([&] { EXPECT_FALSE(GetLevelPathForLoad("Arena", -1, levelPath, sharedPath, sceneIndex)); });
    EXPECT_NE(std::string::npos, log.find("Level 'Arena' (-1) couldn't be loaded")) << log;

    // The bundle's scene file, opened under the scene path as a downloaded stream would be.
    const std::string file = m_Folder + "/arena-scene";
    {
        Orvex::GameObject& root = CreateGameObjectWithComponents("ArenaRoot", "Transform", nullptr);
        ObjectFileWriter writer;
        writer.Add(root);
        writer.Add(*root.GetTransformPtr());
        std::string error;
        ASSERT_TRUE(writer.WriteToFile(file, error)) << error;
        DestroyObjectImmediate(&root);
    }
    ASSERT_TRUE(GetPersistentManager()->LoadStreamFromContainer(scenePath, file, 0x100, 0, size_t(-1)));

    log = CaptureLog([&] { EXPECT_TRUE(GetLevelPathForLoad("Arena", -1, levelPath, sharedPath, sceneIndex)); });
    EXPECT_EQ("", log);
    EXPECT_EQ(scenePath, levelPath);
    EXPECT_EQ(scenePath + ".sharedAssets", sharedPath);
    EXPECT_EQ(-1, sceneIndex);
    EXPECT_EQ("Arena", GetLoadedLevelState().pendingBundleSceneName);

    GetAssetBundleManager().UnregisterBundle(bundle);
    DestroySingleObject(&bundle);
    DestroyPersistentManager();
}
} // namespace PlayerStartupTestsFile
