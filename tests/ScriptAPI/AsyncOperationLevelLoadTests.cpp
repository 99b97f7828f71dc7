#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Player/LoadSceneOperation.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "ScriptAPI/Behaviour.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/Runtime/Mono/TestScripts.h"
#include "tests/TestSupport/TestTempFolder.h"

using Strings = std::vector<std::string>;

namespace
{
Ref<OrvexEngine::AsyncOperation> gLevelLoad;

std::vector<Orvex::GameObject*> GameObjectsNamed(const char* name)
{
    dynamic_array<Object*> found(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(GameObject), &found, false);
    std::vector<Orvex::GameObject*> named;
    for (Object* object : found)
    {
        if (std::string(object->GetName()) == name)
            named.push_back(static_cast<Orvex::GameObject*>(object));
    }
    return named;
}
} // namespace

namespace Game
{
class LevelLoadWaiter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelLoadWaiter)
public:
    ScriptCoroutine WaitForLevel()
    {
        scripttest::Log().push_back("load awaited");
        co_yield Ref<ScriptingObject>(gLevelLoad);
        scripttest::Log().push_back(GameObjectsNamed("LoadedRoot").size() == 1 ? "resumed with the level"
                                                                               : "resumed without the level");
    }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::LevelLoadWaiter, "Game.dll", "Game", "LevelLoadWaiter", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}

namespace
{
class LevelLoadOperationTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        Game::LevelLoadWaiter::StaticClass();
        ScriptHostTest::SetUp();
        CreatePersistentManager();
        levelPath = TestTempFolder("api_level_load") + "/level";
    }
    void TearDown() override
    {
        gLevelLoad = nullptr;
        ReleasePreloadManager();
        for (Orvex::GameObject* loaded : GameObjectsNamed("LoadedRoot"))
            DestroyGameObjectHierarchy(*loaded);
        DestroyPersistentManager();
        ScriptHostTest::TearDown();
    }

    // A level of one game object with its transform.
    void WriteLevel()
    {
        Orvex::GameObject& root = CreateGameObjectWithComponents("LoadedRoot", "Transform", nullptr);
        ObjectFileWriter writer;
        writer.Add(root);
        writer.Add(*root.GetTransformPtr());
        std::string error;
        ASSERT_TRUE(writer.WriteToFile(levelPath, error)) << error;
        DestroyGameObjectHierarchy(root);
    }

    std::string levelPath;
};
} // namespace

TEST_F(LevelLoadOperationTest, ACoroutineYieldingABackgroundLevelLoadResumesWhenTheLevelIsIn)
{
    WriteLevel();
    Orvex::GameObject& gameObject = MakeGameObject("waiter");
    MonoBehaviour& component = AddScript(gameObject, Game::LevelLoadWaiter::StaticClass());
    auto& waiter = *static_cast<Game::LevelLoadWaiter*>(component.GetInstance());
    TakeLog();

    LoadSceneOperation* load =
        CreateLoadSceneOperation(levelPath, "", 1, LoadSceneOperation::kLoadSceneAdditive, false);
    // Held back from activating, so the frames below cannot finish it.
    load->SetAllowSceneActivation(false);
    gLevelLoad = WrapAsyncOperation(load);
    EXPECT_NE(waiter.StartCoroutine(waiter.WaitForLevel()).Get(), nullptr);
    EXPECT_EQ(TakeLog(), Strings{"load awaited"});
    for (int i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_TRUE(GameObjectsNamed("LoadedRoot").empty());

    load->SetAllowSceneActivation(true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(TakeLog(), Strings{"resumed with the level"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});

    // A done operation yielded again resumes the next frame.
    waiter.StartCoroutine(waiter.WaitForLevel());
    EXPECT_EQ(TakeLog(), Strings{"load awaited"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"resumed with the level"});
}
