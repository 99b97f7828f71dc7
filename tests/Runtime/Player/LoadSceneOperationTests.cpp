#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>
#include "PlayerTestSupport.h"
#include "SettingsTestSupport.h"
#include "WebService/WebServiceTestSupport.h"
#include "Runtime/Core/BaseClasses/LevelGameManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Player/LoadedLevelState.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/TestSupport/ClassTableRows.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace LoadSceneOperationTestsFile
{
using namespace playertest;
using Orvex::GameObject;

namespace
{
// Level managers whose classes have no code in this build yet.
template <int ID> class LevelManagerStandIn : public LevelGameManager
{
public:
    static constexpr int kClassID = ID;
    explicit LevelManagerStandIn(MemoryLabel label) : LevelGameManager(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};
typedef LevelManagerStandIn<ClassID(LightmapSettings)> LightmapSettingsStandIn;

// What the probes saw as they were read: their names and the progress of the load.
struct ProbeRecord
{
    std::mutex mutex;
    std::vector<std::string> names;
    std::vector<float> progress;
    AsyncOperation* operation = nullptr;
};
ProbeRecord gProbes;

// A named asset that records, on the loading thread right after its read, its name and how
// far the operation under test had got. Class 285 has no row of its own.
class ProgressProbe : public NamedObject
{
public:
    static constexpr int kClassID = 285;
    explicit ProgressProbe(MemoryLabel label) : NamedObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void LoadHook() override
    {
        std::lock_guard<std::mutex> lock(gProbes.mutex);
        gProbes.names.push_back(GetName());
        gProbes.progress.push_back(gProbes.operation != nullptr ? gProbes.operation->GetProgress() : -1.0f);
    }
};

void RegisterSceneTestClasses()
{
    RegisterPlayerClasses();
    if (Object::ClassIDToRTTI(ProgressProbe::kClassID) == nullptr)
    {
        Object::RegisterClass(ProgressProbe::kClassID, ClassID(NamedObject), "ProgressProbe", sizeof(ProgressProbe),
                              &ConstructObject<ProgressProbe>, false);
        Object::RegisterClass(LightmapSettingsStandIn::kClassID, ClassID(LevelGameManager), "LightmapSettings",
                              sizeof(LightmapSettingsStandIn), &ConstructObject<LightmapSettingsStandIn>, false);
    }
    // The asset classes decide which level objects are the scene's.
    RegisterClassTableRows({ClassID(Material), ClassID(Sprite), ClassID(Texture2D), ClassID(Mesh),
                            ClassID(AnimationClip)});
    SetupManagerClassIDs();
}

template <class T> T& Produce()
{
    return *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
}

ProgressProbe& MakeProbe(const char* name)
{
    ProgressProbe& probe = Produce<ProgressProbe>();
    probe.SetName(name);
    return probe;
}

std::vector<Object*> LiveObjectsOf(int classID)
{
    dynamic_array<Object*> found(kMemTempAlloc);
    Object::FindObjectsOfType(classID, &found, false);
    return std::vector<Object*>(found.begin(), found.end());
}

std::vector<std::string> LiveProbeNames()
{
    std::vector<std::string> names;
    for (Object* probe : LiveObjectsOf(ProgressProbe::kClassID))
        names.push_back(probe->GetName());
    std::sort(names.begin(), names.end());
    return names;
}

bool HasGameObjectNamed(const char* name)
{
    for (Object* object : LiveObjectsOf(ClassID(GameObject)))
    {
        if (std::string(object->GetName()) == name)
            return true;
    }
    return false;
}

int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

void WriteFileOrFail(ObjectFileWriter& writer, const std::string& path)
{
    std::string error;
    ASSERT_TRUE(writer.WriteToFile(path, error)) << error;
}

class LoadSceneOperationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterSceneTestClasses(); }
    void SetUp() override
    {
        m_Folder = TestTempFolder("load_scene");
        levelPath = m_Folder + "/level";
        sharedPath = m_Folder + "/shared.assets";
        CreatePersistentManager();
        GetLoadedLevelState().Reset(-1);
        {
            std::lock_guard<std::mutex> lock(gProbes.mutex);
            gProbes.names.clear();
            gProbes.progress.clear();
            gProbes.operation = nullptr;
        }

        runningTime = &CreateTimeManager();
        ReadTimeSettings(*runningTime, 0.02f, 0.25f, 1.0f);
        runningRenderSettings = &Produce<RenderSettings>();
        SetManagerByIndex(kRenderSettings, runningRenderSettings);
    }
    void TearDown() override
    {
        ReleasePreloadManager();
        for (Object* object : LiveObjectsOf(ClassID(GameObject)))
        {
            GameObject& gameObject = static_cast<GameObject&>(*object);
            if (Object::IDToPointer(object->GetInstanceID()) != nullptr &&
                (gameObject.GetTransformPtr() == nullptr || gameObject.GetTransformPtr()->GetParent() == nullptr))
                DestroyGameObjectHierarchy(gameObject);
        }
        for (int index = 0; index < kManagerCount; ++index)
        {
            Object* manager = OptionalManagerByIndex(index);
            SetManagerByIndex(index, nullptr);
            DestroySingleObject(manager);
        }
        for (int classID : {int(ProgressProbe::kClassID), int(ClassID(PreloadData)),
                            int(RenderSettings::kClassID), int(LightmapSettingsStandIn::kClassID),
                            int(ClassID(TimeManager))})
        {
            for (Object* object : LiveObjectsOf(classID))
                DestroySingleObject(object);
        }
        DestroyPersistentManager();
        GetLoadedLevelState().Reset(-1);
    }

    // The shared-assets file: object 1 is PreloadData listing "listed" (object 3) and naming a
    // dependency, unless firstIsPreloadData is false, then object 1 is a plain asset.
    void WriteSharedAssets(bool firstIsPreloadData = true)
    {
        ObjectFileWriter writer;
        ProgressProbe& other = MakeProbe("other");
        ProgressProbe& listed = MakeProbe("listed");
        if (firstIsPreloadData)
        {
            PreloadData& preload = Produce<PreloadData>();
            preload.SetName("preload");
            preload.m_Assets.push_back(PPtr<Object>(&listed));
            preload.m_Dependencies.push_back("dependency");
            writer.Add(preload);
        }
        else
            writer.Add(MakeProbe("first"));
        writer.Add(other);
        writer.Add(listed);
        WriteFileOrFail(writer, sharedPath);
        for (Object* object : LiveObjectsOf(ProgressProbe::kClassID))
            DestroySingleObject(object);
        for (Object* object : LiveObjectsOf(ClassID(PreloadData)))
            DestroySingleObject(object);
    }

    // The level file: a game object with its transform, a time manager (a global manager,
    // with its time scale at 0.5), render and lightmap settings and an asset.
    void WriteLevel()
    {
        GameObject& root = CreateGameObjectWithComponents("LevelRoot", "Transform", nullptr);
        TimeManager& storedTime = *static_cast<TimeManager*>(
            Object::Produce(ClassID(TimeManager), 0, kMemBaseObject, ObjectCreationMode::Default));
        ReadTimeSettings(storedTime, 0.02f, 0.25f, 0.5f);
        RenderSettings& storedRender = Produce<RenderSettings>();
        // Another suite may have registered the class with code of its own: an Object is all
        // the level needs of it.
        Object& storedLightmap = *Object::Produce(LightmapSettingsStandIn::kClassID, 0, kMemBaseObject,
                                                  ObjectCreationMode::Default);
        ProgressProbe& levelAsset = MakeProbe("level asset");

        ObjectFileWriter writer;
        writer.Add(root);
        writer.Add(*root.GetTransformPtr());
        writer.Add(storedTime);
        writer.Add(storedRender);
        writer.Add(storedLightmap);
        writer.Add(levelAsset);
        WriteFileOrFail(writer, levelPath);
        DestroyGameObjectHierarchy(root);
        for (Object* object : {static_cast<Object*>(&storedTime), static_cast<Object*>(&storedRender),
                               static_cast<Object*>(&storedLightmap), static_cast<Object*>(&levelAsset)})
            DestroySingleObject(object);
    }

    // A case of a table starts from the state of a new test, with both files written.
    void StartWithSceneFiles(bool firstIsPreloadData = true)
    {
        TearDown();
        SetUp();
        WriteSharedAssets(firstIsPreloadData);
        WriteLevel();
    }

    // Queues the load, runs it to its end and answers what was logged meanwhile.
    std::string LoadToCompletion(int loadMode, const std::string& assetPath)
    {
        LoadSceneOperation* operation = Load(loadMode, assetPath);
        const std::string log = CaptureLog([] { GetPreloadManager().WaitForAllAsyncOperationsToComplete(); });
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(1.0f, operation->GetProgress());
        {
            std::lock_guard<std::mutex> lock(gProbes.mutex);
            gProbes.operation = nullptr;
        }
        operation->Release();
        return log;
    }

    LoadSceneOperation* Load(int loadMode, const std::string& assetPath, bool mustCompleteNextFrame = false)
    {
        // Held across the creation: the loading thread may start on it at once, and its probes
        // must see this operation, never the one released before.
        std::lock_guard<std::mutex> lock(gProbes.mutex);
        LoadSceneOperation* operation = CreateLoadSceneOperation(levelPath, assetPath, 3, loadMode,
                                                                 mustCompleteNextFrame);
        gProbes.operation = operation;
        return operation;
    }

    std::string levelPath;
    std::string sharedPath;
    TimeManager* runningTime = nullptr;
    RenderSettings* runningRenderSettings = nullptr;

private:
    std::string m_Folder;
};
} // namespace

TEST_F(LoadSceneOperationTest, LevelObjectsAreChosenByClassAndLoadMode)
{
    enum Mode
    {
        kSingle = LoadSceneOperation::kLoadSceneSingle,
        kAdditive = LoadSceneOperation::kLoadSceneAdditive,
        kMainData = LoadSceneOperation::kLoadMainData,
    };
    struct Case
    {
        int classID;
        bool single;
        bool additive;
        bool mainData;
        bool sceneObject;
    };
    const std::vector<Case> cases = {
        {ClassID(GameObject), true, true, true, true},
        {ClassID(Transform), true, true, true, true},
        {ClassID(TimeManager), false, false, false, true},
        {ClassID(TagManager), false, false, false, true},
        {ClassID(BuildSettings), false, false, false, true},
        {ClassID(RenderSettings), true, false, true, true},
        {ClassID(LightmapSettings), true, true, true, true},
        // Not a class of this build: no known base keeps it out.
        {196, true, true, true, true},
        {ClassID(PreloadData), true, true, true, true},
        {ClassID(Material), true, true, true, false},
        {ClassID(Sprite), true, true, true, false},
        {ClassID(Texture2D), true, true, true, false},
        {ClassID(Mesh), true, true, true, false},
        {ClassID(AnimationClip), true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.classID);
        EXPECT_EQ(c.single, LoadSceneOperation::IsLoadedFromLevelFile(c.classID, kSingle));
        EXPECT_EQ(c.additive, LoadSceneOperation::IsLoadedFromLevelFile(c.classID, kAdditive));
        EXPECT_EQ(c.mainData, LoadSceneOperation::IsLoadedFromLevelFile(c.classID, kMainData));
        EXPECT_EQ(c.sceneObject, LoadSceneOperation::IsSceneObjectClass(c.classID));
    }
}

TEST_F(LoadSceneOperationTest, LevelFilesNeverReplaceGlobalManagersAndAdditiveLoadsKeepTheRunningScenesSettings)
{
    struct Case
    {
        const char* name;
        int loadMode;
        bool renderSettingsReplaced;
    };
    const std::vector<Case> cases = {
        {"additive", LoadSceneOperation::kLoadSceneAdditive, false},
        {"single", LoadSceneOperation::kLoadSceneSingle, true},
        {"first scene", LoadSceneOperation::kLoadMainData, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartWithSceneFiles();
        const InstanceID runningTimeID = runningTime->GetInstanceID();
        const InstanceID runningRenderID = runningRenderSettings->GetInstanceID();
        const std::string log = LoadToCompletion(c.loadMode, sharedPath);

        EXPECT_TRUE(HasGameObjectNamed("LevelRoot"));
        const std::vector<Object*> times = LiveObjectsOf(ClassID(TimeManager));
        ASSERT_EQ(1u, times.size());
        EXPECT_EQ(runningTimeID, times[0]->GetInstanceID());
        EXPECT_EQ(times[0], OptionalManagerByIndex(kTimeManager));
        EXPECT_EQ(1.0f, static_cast<TimeManager*>(times[0])->GetTimeScale());
        EXPECT_EQ(0, CountOccurrences(log, "Multiple managers")) << log;

        const std::vector<Object*> render = LiveObjectsOf(ClassID(RenderSettings));
        ASSERT_EQ(1u, render.size());
        EXPECT_EQ(c.renderSettingsReplaced, render[0]->GetInstanceID() != runningRenderID);
        EXPECT_EQ(1u, LiveObjectsOf(ClassID(LightmapSettings)).size());
        if (c.renderSettingsReplaced)
        {
            EXPECT_EQ(render[0], OptionalManagerByIndex(kRenderSettings));
            EXPECT_NE(nullptr, OptionalManagerByIndex(kLightmapSettings));
        }
    }
}

TEST_F(LoadSceneOperationTest, OnlyASingleLoadQueuesAnUnusedAssetUnloadBehindItself)
{
    struct Case
    {
        const char* name;
        int loadMode;
        int unloads;
    };
    const std::vector<Case> cases = {
        {"single", LoadSceneOperation::kLoadSceneSingle, 1},
        {"additive", LoadSceneOperation::kLoadSceneAdditive, 0},
        {"first scene", LoadSceneOperation::kLoadMainData, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartWithSceneFiles();
        const std::string log = LoadToCompletion(c.loadMode, sharedPath);
        EXPECT_EQ(c.unloads, CountOccurrences(log, "Unused Serialized files")) << log;
        EXPECT_EQ(c.unloads, CountOccurrences(log, "unused Assets to reduce memory usage")) << log;
    }
}

TEST_F(LoadSceneOperationTest, EachLoadStartsANewProceduralGeneration)
{
    ProceduralMaterialSystem procedural;
    SetProceduralMaterialSystem(&procedural);
    StartWithSceneFiles();
    LoadToCompletion(LoadSceneOperation::kLoadSceneAdditive, sharedPath);
    EXPECT_EQ(1, procedural.GetLoadGeneration());
    LoadToCompletion(LoadSceneOperation::kLoadSceneAdditive, "");
    EXPECT_EQ(2, procedural.GetLoadGeneration());
    SetProceduralMaterialSystem(nullptr);
}

TEST_F(LoadSceneOperationTest, TheSharedAssetsAreLoadedPreloadListFirstUnlessThereIsNoAssetPath)
{
    struct Case
    {
        const char* name;
        bool withAssetPath;
        bool firstIsPreloadData;
        std::vector<std::string> readOrder;
        std::vector<std::string> liveProbes;
    };
    const std::vector<Case> cases = {
        {"preload data", true, true, {"listed", "other", "level asset"}, {"level asset", "listed", "other"}},
        {"object 1 is no preload data", true, false, {"first", "other", "listed", "level asset"},
         {"first", "level asset", "listed", "other"}},
        {"no asset path", false, true, {"level asset"}, {"level asset"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartWithSceneFiles(c.firstIsPreloadData);
        LoadToCompletion(LoadSceneOperation::kLoadSceneAdditive, c.withAssetPath ? sharedPath : std::string());
        {
            std::lock_guard<std::mutex> lock(gProbes.mutex);
            EXPECT_EQ(c.readOrder, gProbes.names);
        }
        EXPECT_EQ(c.liveProbes, LiveProbeNames());
        EXPECT_EQ(c.withAssetPath && c.firstIsPreloadData ? 1u : 0u, LiveObjectsOf(ClassID(PreloadData)).size());
        EXPECT_TRUE(HasGameObjectNamed("LevelRoot"));
    }
}

TEST_F(LoadSceneOperationTest, ProgressIsZeroQueuedRisesOnTheWorkerHoldsAtNineTenthsThenReachesOne)
{
    WriteSharedAssets();
    WriteLevel();
    LoadSceneOperation* operation = Load(LoadSceneOperation::kLoadSceneAdditive, sharedPath);
    operation->SetAllowSceneActivation(false);
    EXPECT_FALSE(operation->GetAllowSceneActivation());
    EXPECT_EQ(0.0f, operation->GetProgress());

    ASSERT_TRUE(webtest::WaitUntil([&] {
        GetPreloadManager().UpdatePreloading();
        return operation->GetStatus() == PreloadManagerOperation::kPerformed;
    }));
    {
        std::lock_guard<std::mutex> lock(gProbes.mutex);
        ASSERT_EQ(3u, gProbes.progress.size());
        EXPECT_GE(gProbes.progress.front(), 0.0f);
        EXPECT_TRUE(std::is_sorted(gProbes.progress.begin(), gProbes.progress.end()));
        EXPECT_GT(gProbes.progress.back(), gProbes.progress.front());
        EXPECT_LE(gProbes.progress.back(), 0.9f);
    }
    for (int frame = 0; frame < 5; ++frame)
    {
        GetPreloadManager().UpdatePreloading();
        EXPECT_FLOAT_EQ(0.9f, operation->GetProgress());
        EXPECT_FALSE(operation->IsDone());
    }
    EXPECT_FALSE(HasGameObjectNamed("LevelRoot")) << "the scene is activated only when allowed";

    operation->SetAllowSceneActivation(true);
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(1.0f, operation->GetProgress());
    EXPECT_TRUE(HasGameObjectNamed("LevelRoot"));
    operation->Release();
}

TEST_F(LoadSceneOperationTest, ALoadThatMustCompleteFinishesInTheNextFrame)
{
    WriteSharedAssets();
    WriteLevel();
    LoadSceneOperation* operation = Load(LoadSceneOperation::kLoadSceneAdditive, sharedPath, true);
    EXPECT_TRUE(operation->MustCompleteNextFrame());
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(HasGameObjectNamed("LevelRoot"));
    operation->Release();
}

TEST_F(LoadSceneOperationTest, AnUnreadableLevelFileIsReportedAndTheLoadStillCompletes)
{
    WriteSharedAssets();
    levelPath += ".missing";
    const std::string log = LoadToCompletion(LoadSceneOperation::kLoadSceneAdditive, sharedPath);
    EXPECT_NE(std::string::npos, log.find("Unknown error occurred while loading '" + levelPath + "'.")) << log;
    EXPECT_EQ((std::vector<std::string>{"listed", "other"}), LiveProbeNames());
}
} // namespace LoadSceneOperationTestsFile
