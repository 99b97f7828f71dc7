#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/ResourceRequest.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/SystemType.h"
#include "ScriptAPI/YieldInstructions.h"
#include "ResourceTestFiles.h"
#include "RaisedMessage.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::Resources;


using resourceapitest::InstalledResources;

using scriptapitest::RaisedMessage;

namespace
{
// The table of the tests, over two files:
//   text file: 1 "Greeting" "Hello", 2 "Notes", 3 "Readme", 4 "Zero" "ab\0cd", 5 "Empty" ""
//   actor file: game object "Player" (2, Transform 3), mesh "Ball" (4), material "Skin" (5)
class ResourcesTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        files = std::make_unique<InstalledResources>();
        textFile = files->WriteFile("text.assets", resourceapitest::WriteTextAssetFile({
                                                       {"Greeting", "Hello"},
                                                       {"Notes", "notes"},
                                                       {"Readme", "readme"},
                                                       {"Zero", std::string("ab\0cd", 5)},
                                                       {"Empty", ""},
                                                   }));
        bundletest::BundleFile actors;
        actors.withBundle = false;
        actors.assets = {{2, ClassID(GameObject), "Player", 3}, {4, ClassID(Mesh), "Ball", 0},
                         {5, ClassID(Material), "Skin", 0}};
        actorFile = files->WriteFile("actors.assets", bundletest::WriteBundleFile(actors));
        // Keys as the build stores them: lower case.
        files->Add("text/greeting", Text(1));
        files->Add("text/sub/notes", Text(2));
        files->Add("textures/readme", Text(3));
        files->Add("text/zero", Text(4));
        files->Add("text/empty", Text(5));
        files->Add("actors/player", Actor(4));
        files->Add("actors/player", Actor(2));
        files->SetDependencies(Actor(2), {Actor(5)});
        bundletest::ReadLog().clear();
    }
    void TearDown() override
    {
        files.reset();
        ScriptHostTest::TearDown();
    }

    InstanceID Text(int64_t pathID) { return files->IDOf(textFile, pathID); }
    InstanceID Actor(int64_t pathID) { return files->IDOf(actorFile, pathID); }

    static std::vector<std::string> NamesOf(const ScriptArray<Ref<OrvexEngine::Object>>& objects)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < objects.Length(); ++i)
            names.emplace_back(objects.Get(i)->get_name().View());
        return names;
    }
    template <class T> static std::vector<std::string> NamesOf(const ScriptArray<Ref<T>>& objects)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < objects.Length(); ++i)
            names.emplace_back(objects.Get(i)->get_name().View());
        return names;
    }

    std::unique_ptr<InstalledResources> files;
    std::string textFile;
    std::string actorFile;
};

} // namespace

TEST_F(ResourcesTest, PathsThatDifferInCaseLoadTheSameStoredObject)
{
    Ref<OrvexEngine::Object> lower = Resources::Load("text/greeting");
    Ref<OrvexEngine::Object> mixed = Resources::Load("Text/GREETING");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower.Get(), mixed.Get());
    EXPECT_EQ(lower->GetInstanceID(), Text(1));
    Ref<OrvexEngine::TextAsset> text = Resources::Load<OrvexEngine::TextAsset>("TEXT/greeting");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->get_text(), "Hello");
    EXPECT_FALSE(Resources::Load("text/nothing-here"));
    // A null path is the empty path, under which nothing is stored.
    EXPECT_FALSE(Resources::Load(ScriptString()));
}

TEST_F(ResourcesTest, AGameObjectResourceAnswersForItsComponents)
{
    // The first entry under the path is a mesh; the game object after it has the Transform.
    Ref<OrvexEngine::Transform> transform = Resources::Load<OrvexEngine::Transform>("Actors/Player");
    ASSERT_TRUE(transform);
    EXPECT_EQ(transform->get_name(), "Player");
    Object* native = transform->GetCachedPtr();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetClassID(), ClassID(Transform));
    Ref<OrvexEngine::GameObject> gameObject = Resources::Load<OrvexEngine::GameObject>("actors/player");
    ASSERT_TRUE(gameObject);
    EXPECT_EQ(gameObject->GetInstanceID(), Actor(2));
    // Untyped, the first entry wins.
    EXPECT_EQ(Resources::Load("actors/player")->GetInstanceID(), Actor(4));
    // Neither entry is a text asset nor has one.
    EXPECT_FALSE(Resources::Load<OrvexEngine::TextAsset>("actors/player"));
}

TEST_F(ResourcesTest, DependenciesAreLoadedBeforeTheResourceIsHandedOut)
{
    ASSERT_TRUE(Resources::Load<OrvexEngine::GameObject>("actors/player"));
    EXPECT_NE(Object::IDToPointer(Actor(5)), nullptr);
    // The read order shows only where the mesh and material are the recording stand-ins (a binary
    // that registers the graphics library reads the real classes, which log nothing).
    if (bundletest::IsRecordingClass(ClassID(Mesh)) && bundletest::IsRecordingClass(ClassID(Material)))
    {
        EXPECT_EQ(bundletest::ReadLog(), (std::vector<std::string>{"Ball", "Skin"}));
    }
}

TEST_F(ResourcesTest, LoadAllTakesAFolderAndItsSubfoldersButNoNamesakeFolder)
{
    const std::vector<std::string> inText = {"Empty", "Greeting", "Notes", "Zero"};
    EXPECT_EQ(NamesOf(Resources::LoadAll<OrvexEngine::TextAsset>("Text")), inText);
    EXPECT_EQ(NamesOf(Resources::LoadAll<OrvexEngine::TextAsset>("text/")), inText);
    EXPECT_EQ(NamesOf(Resources::LoadAll<OrvexEngine::TextAsset>("TEXT/Sub")), (std::vector<std::string>{"Notes"}));
    // A path ending in "/" takes whatever begins with it; without, "tex" names no folder.
    EXPECT_EQ(Resources::LoadAll<OrvexEngine::TextAsset>("tex").Length(), 0);
    EXPECT_EQ(NamesOf(Resources::LoadAll<OrvexEngine::TextAsset>("text/greeting")),
              (std::vector<std::string>{"Greeting"}));
}

TEST_F(ResourcesTest, LoadAllOfTheEmptyPathTakesEveryResourceOfTheType)
{
    EXPECT_EQ(NamesOf(Resources::LoadAll<OrvexEngine::TextAsset>("")),
              (std::vector<std::string>{"Empty", "Greeting", "Notes", "Zero", "Readme"}));
    ScriptArray<Ref<OrvexEngine::Object>> all = Resources::LoadAll("", OrvexEngine::Object::StaticClass());
    EXPECT_EQ(all.Length(), 7);
    // Components of resource game objects count as resources of their type.
    EXPECT_EQ(NamesOf(Resources::LoadAll<OrvexEngine::Transform>("")), (std::vector<std::string>{"Player"}));
    EXPECT_EQ(NamesOf(Resources::LoadAll<OrvexEngine::GameObject>("actors")), (std::vector<std::string>{"Player"}));
}

TEST_F(ResourcesTest, BadArgumentsRaiseBeforeAnythingLoads)
{
    ScriptingClass* const type = OrvexEngine::Object::StaticClass();
    EXPECT_EQ(RaisedMessage<NullReferenceException>([] { Resources::Load("text/greeting", nullptr); }), "(null)");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([] { Resources::LoadAll("text", nullptr); }), "(null)");
    // The path is checked before the type.
    EXPECT_EQ(RaisedMessage<ArgumentException>([] { Resources::LoadAll(ScriptString(), nullptr); }), "Input path is null.");
    EXPECT_EQ(RaisedMessage<ArgumentException>([&] { Resources::LoadAll(ScriptString(), type); }), "Input path is null.");
    EXPECT_EQ(Object::IDToPointer(Text(1)), nullptr);
}

TEST_F(ResourcesTest, TextStopsAtAZeroByteWhileBytesKeepEverything)
{
    Ref<OrvexEngine::TextAsset> zero = Resources::Load<OrvexEngine::TextAsset>("text/zero");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->get_text(), "ab");
    EXPECT_EQ(zero->ToString(), "ab");
    ScriptArray<uint8_t> bytes = zero->get_bytes();
    ASSERT_EQ(bytes.Length(), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0]), 5), std::string("ab\0cd", 5));
    // Each call hands out a copy of its own.
    bytes[0] = 'X';
    EXPECT_EQ(zero->get_bytes()[0], 'a');

    Ref<OrvexEngine::TextAsset> empty = Resources::Load<OrvexEngine::TextAsset>("text/empty");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->get_bytes().IsNull());
    EXPECT_EQ(empty->get_bytes().Length(), 0);
    EXPECT_EQ(empty->get_text(), "");
}

TEST_F(ResourcesTest, TextAssetMembersOfADestroyedAssetRaiseNullReference)
{
    Object* produced = Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default);
    static_cast<TextAsset*>(produced)->SetScriptText("gone soon");
    Ref<OrvexEngine::TextAsset> asset = RefAs<OrvexEngine::TextAsset>(Ref<ScriptingObject>(GetManagedWrapperOfObject(produced)));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->get_text(), "gone soon");
    DestroySingleObject(produced);
    EXPECT_FALSE(asset);
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { asset->get_text(); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { asset->get_bytes(); }), "");
}

TEST_F(ResourcesTest, ConvertObjectsChecksEveryElement)
{
    EXPECT_TRUE(Resources::ConvertObjects<OrvexEngine::TextAsset>(nullptr).IsNull());
    ScriptArray<Ref<OrvexEngine::TextAsset>> none =
        Resources::ConvertObjects<OrvexEngine::TextAsset>(ScriptArray<Ref<OrvexEngine::Object>>::New(0));
    ASSERT_FALSE(none.IsNull());
    EXPECT_EQ(none.Length(), 0);

    ScriptArray<Ref<OrvexEngine::Object>> mixed = ScriptArray<Ref<OrvexEngine::Object>>::New(3);
    mixed.Set(0, Resources::Load("text/greeting"));
    // A null element stays null.
    mixed.Set(2, Resources::Load("actors/player"));
    ScriptArray<Ref<OrvexEngine::Object>> asObjects = Resources::ConvertObjects<OrvexEngine::Object>(mixed);
    EXPECT_EQ(asObjects.Get(0).Get(), mixed.Get(0).Get());
    EXPECT_EQ(asObjects.Get(1).Get(), nullptr);
    EXPECT_THROW(Resources::ConvertObjects<OrvexEngine::TextAsset>(mixed), InvalidCastException);
}

TEST_F(ResourcesTest, FindObjectsOfTypeAllIncludesStoredAndHiddenObjects)
{
    Ref<OrvexEngine::Object> stored = Resources::Load("text/greeting");
    Object* hidden = Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default);
    hidden->SetHideFlags(4);
    const InstanceID hiddenID = hidden->GetInstanceID();
    ScriptArray<Ref<OrvexEngine::TextAsset>> all = Resources::FindObjectsOfTypeAll<OrvexEngine::TextAsset>();
    std::vector<InstanceID> ids;
    for (int32_t i = 0; i < all.Length(); ++i)
        ids.push_back(all.Get(i)->GetInstanceID());
    DestroySingleObject(hidden);
    EXPECT_NE(std::find(ids.begin(), ids.end(), stored->GetInstanceID()), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), hiddenID), ids.end());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // A bad type is logged and answers null.
    LogCapture log;
    EXPECT_TRUE(Resources::FindObjectsOfTypeAll(nullptr).IsNull());
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: Invalid Type"));
}

TEST_F(ResourcesTest, AnUnloadedAssetLoadsAgainFromItsFile)
{
    Ref<OrvexEngine::TextAsset> first = Resources::Load<OrvexEngine::TextAsset>("text/greeting");
    ASSERT_TRUE(first);
    Resources::UnloadAsset(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(Object::IDToPointer(Text(1)), nullptr);
    Ref<OrvexEngine::TextAsset> again = Resources::Load<OrvexEngine::TextAsset>("text/greeting");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInstanceID(), Text(1));
    EXPECT_EQ(again->get_text(), "Hello");
    // Null is allowed and does nothing.
    Resources::UnloadAsset(nullptr);
}

TEST_F(ResourcesTest, UnloadUnusedAssetsHandsOutAnOperationThatFreesUnreferencedAssets)
{
    ASSERT_TRUE(Resources::Load("text/greeting"));
    // Only the wrapper the engine keeps for the object refers to it now.
    ASSERT_NE(Object::IDToPointer(Text(1)), nullptr);

    Ref<OrvexEngine::AsyncOperation> operation = Resources::UnloadUnusedAssets();
    ASSERT_TRUE(operation);
    ASSERT_EQ(operation->GetScriptingClass(), OrvexEngine::AsyncOperation::StaticClass());
    ::AsyncOperation* native = operation->m_Ptr;
    ASSERT_NE(native, nullptr);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    WaitForBatchDeletion();
    ReleasePreloadManager();
    ASSERT_TRUE(native->IsDone());
    EXPECT_EQ(Object::IDToPointer(Text(1)), nullptr);
}

TEST_F(ResourcesTest, AResourceRequestLoadsItsPathAndTypeWhenAsked)
{
    Ref<OrvexEngine::ResourceRequest> request = NewScriptObject<OrvexEngine::ResourceRequest>();
    request->m_Path = "Text/Greeting";
    request->m_Type = OrvexEngine::TypeOf<Ref<OrvexEngine::TextAsset>>();
    Ref<OrvexEngine::Object> asset = request->get_asset();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->GetInstanceID(), Text(1));
    request->m_Type = OrvexEngine::TypeOf<Ref<OrvexEngine::GameObject>>();
    EXPECT_FALSE(request->get_asset());
}
