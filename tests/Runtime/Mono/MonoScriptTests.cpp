// Script assets: their names, when their class cache is built, data of older builds, and
// the searches of the script manager's set.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

using scripttest::ScriptHostTest;

namespace
{
class MonoScriptTest : public ScriptHostTest
{
protected:
    // A script asset as the class factory makes it for a load: names set, no cache yet.
    MonoScript& ProduceScript()
    {
        Object* produced =
            Object::Produce(ClassID(MonoScript), 0, kMemBaseObject, ObjectCreationMode::Default);
        m_Produced.push_back(produced->GetInstanceID());
        return *static_cast<MonoScript*>(produced);
    }
    void TearDown() override
    {
        for (InstanceID id : m_Produced)
        {
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        }
        m_Produced.clear();
        ScriptHostTest::TearDown();
    }

private:
    std::vector<InstanceID> m_Produced;
};

// A script as a version-1 build stored it: the assembly named by an identifier.
struct VersionOneScript
{
    std::string name = "Old";
    int32_t executionOrder = 7;
    std::string className = "Ball";
    std::string namespaceName = "Stored";
    std::string identifier;
    static const char* GetTypeString() { return "MonoScript"; }
    template <class T> void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(executionOrder, "m_ExecutionOrder");
        transfer.Transfer(className, "m_ClassName");
        transfer.Transfer(namespaceName, "m_Namespace");
        transfer.Transfer(identifier, "m_AssemblyIdentifier");
    }
};
} // namespace

TEST_F(MonoScriptTest, TheFullNameJoinsNamespaceAndClass)
{
    struct Case
    {
        const char* namespaceName;
        const char* className;
        const char* fullName;
    };
    const Case cases[] = {
        {"", "C", "C"},
        {"A.B", "C", "A.B.C"},
        {"Game", "Ball", "Game.Ball"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fullName);
        MonoScript& script = ProduceScript();
        script.Init("", c.className, c.namespaceName, "Game.dll", false);
        EXPECT_EQ(script.GetScriptFullName(), c.fullName);
    }
}

// A file's read leaves the lookup to the load hook; every other mode looks the class up.
TEST_F(MonoScriptTest, TheAfterLoadHookBuildsTheCacheUnlessTheLoadHookDoesIt)
{
    struct Case
    {
        AfterLoadMode mode;
        bool builds;
    };
    const Case cases[] = {
        {AfterLoadMode::Default, true},
        {AfterLoadMode::LoadedFromFile, false},
        {AfterLoadMode::CreatedFromCode, true},
        {AfterLoadMode::Activated, true},
    };
    const ManagedClass klass = Game::LifecycleProbe::StaticClass();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        MonoScript& script = ProduceScript();
        script.InitFromClass(klass);
        ASSERT_EQ(script.GetScriptCache(), nullptr);
        script.AfterLoad(c.mode);
        EXPECT_EQ(script.GetScriptCache() != nullptr, c.builds);
        EXPECT_EQ(script.GetManagedClass(), c.builds ? klass : nullptr);
    }
}

TEST_F(MonoScriptTest, TheLoadHookFindsTheClassFromTheStoredNames)
{
    const ManagedClass klass = Game::LifecycleProbe::StaticClass();
    MonoScript& script = ProduceScript();
    script.InitFromClass(klass);
    static_cast<Object&>(script).LoadHook();
    ASSERT_NE(script.GetScriptCache(), nullptr);
    EXPECT_EQ(script.GetManagedClass(), klass);
    EXPECT_EQ(script.GetScriptType(), kScriptKindBehaviour);
    // The after-load of the same read keeps that cache.
    MonoScriptCache* built = script.GetScriptCache();
    script.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_EQ(script.GetScriptCache(), built);
}

class MonoScriptFileTest : public MonoScriptTest
{
protected:
    void SetUp() override
    {
        MonoScriptTest::SetUp();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        GetPersistentManager()->FinishPendingLoads();
        DestroyLoadedObjects(m_Loaded);
        DestroyPersistentManager();
        MonoScriptTest::TearDown();
    }
    std::vector<InstanceID> m_Loaded;
};

// A script alone in a file: nothing else of the load asks for its class.
TEST_F(MonoScriptFileTest, AScriptReadFromAFileHasItsClassWhenTheLoadEnds)
{
    const ManagedClass klass = Game::LifecycleProbe::StaticClass();
    MonoScript& stored = MakeScript(klass, 3);
    ObjectFileWriter writer(kNewestSerializedFileVersion, false);
    writer.Add(stored);
    const std::string path = TestTempFolder("MonoScriptLoad") + "/script";
    std::string error;
    ASSERT_TRUE(writer.WriteToFile(path, error)) << error;
    LogCapture log;
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    EXPECT_FALSE(GetPersistentManager()->LoadFileObjects(path, nullptr, &ids, -1, false));
    GetPersistentManager()->FinishPendingLoads();
    m_Loaded.assign(ids.begin(), ids.end());
    ASSERT_EQ(ids.size(), 1u) << ::testing::PrintToString(log.messages);
    auto* loaded = static_cast<MonoScript*>(Object::IDToPointer(ids[0]));
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, &stored);
    EXPECT_EQ(loaded->GetExecutionOrder(), 3);
    EXPECT_EQ(loaded->GetManagedClass(), klass);
    EXPECT_EQ(loaded->GetScriptCache(), stored.GetScriptCache()) << "one cache per class";
}

TEST_F(MonoScriptTest, AScriptWhoseClassIsMissingStillGetsACache)
{
    MonoScript& script = ProduceScript();
    script.Init("", "NoSuchScript", "Game", "Game.dll", false);
    static_cast<Object&>(script).LoadHook();
    ASSERT_NE(script.GetScriptCache(), nullptr);
    EXPECT_EQ(script.GetManagedClass(), nullptr);
    EXPECT_EQ(script.GetScriptType(), kScriptKindScriptMissing);
}

TEST_F(MonoScriptTest, AVersionOneScriptNamesItsAssemblyFromTheIdentifier)
{
    struct Case
    {
        const char* identifier;
        const char* assemblyName;
        const char* namespaceName;
    };
    const Case cases[] = {
        {"Orvex Engine Special", "OrvexEngine.dll", "OrvexEngine"},
        {"Orvex Editor Special", "OrvexEditor.dll", "OrvexEditor"},
        {"Game", "Assembly - Game.dll", "Stored"},
        {"", "Assembly - .dll", "Stored"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.identifier);
        VersionOneScript legacy;
        legacy.identifier = c.identifier;
        TypeTree tree;
        {
            TypeTreeBuildTransfer builder(tree, 0);
            builder.BeginTransfer("Base", "MonoScript", &legacy, 0);
            legacy.Transfer(builder);
            builder.EndTransfer();
        }
        dynamic_array<uint8_t> out;
        {
            StreamWriteTransfer writer(out, 0);
            legacy.Transfer(writer);
        }
        MonoScript& script = ProduceScript();
        TolerantReadTransfer reader(out.data(), out.size(), tree.Root(), 0, kMemBaseObject);
        script.VirtualRedirectTransfer(reader);
        EXPECT_FALSE(reader.HasFailed());
        EXPECT_STREQ(script.GetName(), "Old");
        EXPECT_EQ(script.GetExecutionOrder(), 7);
        EXPECT_EQ(script.GetScriptClassName(), "Ball");
        EXPECT_EQ(script.GetAssemblyName(), c.assemblyName);
        EXPECT_EQ(script.GetNamespace(), c.namespaceName);
    }
}

// A text asset stores its name, its text and its path; a script asset keeps its own fields
// and none of the text asset's.
TEST_F(MonoScriptTest, ATextAssetStoresItsTextAndPathWithTheirFlags)
{
    auto* text = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default));
    text->SetName("notes");
    EXPECT_TRUE(text->SetScriptText(std::string("line one\n\0two", 14)));
    text->SetPathName("Assets/notes.txt");
    EXPECT_EQ(text->GetScriptClassName(), "");
    TypeTree tree;
    {
        TypeTreeBuildTransfer builder(tree, 0);
        text->VirtualRedirectTransfer(builder);
    }
    // The transfer's own meta flags, without the alignment mark of the string's array.
    constexpr uint32_t kAlignedMark = 0x8000;
    std::vector<std::string> children;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        children.push_back(std::string(child.GetName()) + ":" + child.GetType() + ":" +
                           std::to_string(child.GetNode().m_MetaFlag & ~kAlignedMark));
    EXPECT_EQ(children, (std::vector<std::string>{"m_Name:string:0", "m_Script:string:" + std::to_string(0x4000001),
                                                  "m_PathName:string:1"}));
    dynamic_array<uint8_t> out;
    {
        StreamWriteTransfer writer(out, 0);
        text->VirtualRedirectTransfer(writer);
    }
    // Name, text and path, each a length, its bytes and padding to 4.
    EXPECT_EQ(out.size(), size_t(4 + 8 + 4 + 16 + 4 + 16));
    auto* copy = static_cast<TextAsset*>(Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default));
    StreamReadTransfer reader(out.data(), out.size(), 0, kMemBaseObject);
    copy->VirtualRedirectTransfer(reader);
    EXPECT_FALSE(reader.HasFailed());
    EXPECT_STREQ(copy->GetName(), "notes");
    EXPECT_EQ(copy->GetScriptText(), std::string("line one\n\0two", 14));
    EXPECT_EQ(copy->GetPathName(), "Assets/notes.txt");
    DestroySingleObject(text);
    DestroySingleObject(copy);

    MonoScript& script = ProduceScript();
    TypeTree scriptTree;
    {
        TypeTreeBuildTransfer builder(scriptTree, 0);
        script.VirtualRedirectTransfer(builder);
    }
    EXPECT_TRUE(FindInTypeTree(scriptTree.Root(), "m_Script").IsNull());
    EXPECT_TRUE(FindInTypeTree(scriptTree.Root(), "m_PathName").IsNull());
    EXPECT_FALSE(FindInTypeTree(scriptTree.Root(), "m_ClassName").IsNull());
}

// A search that meets a destroyed script's entry drops it and goes on to the next one.
TEST_F(MonoScriptTest, SearchesSkipAndDropTheEntriesOfDestroyedScripts)
{
    const ManagedClass klass = Game::LifecycleProbe::StaticClass();
    struct Case
    {
        const char* name;
        std::function<MonoScript*()> find;
    };
    const Case cases[] = {
        {"by class", [klass] { return FindScriptByClass(klass); }},
        {"by class name", [] { return FindScriptByClassName("LifecycleProbe"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager->GetScripts().clear();
        MonoScript& one = MakeScript(klass);
        MonoScript& two = MakeScript(klass);
        ASSERT_EQ(manager->GetScripts().size(), 2u);
        // The set is walked in ascending instance-ID order.
        MonoScript& first = one.GetInstanceID() < two.GetInstanceID() ? one : two;
        MonoScript& later = &first == &one ? two : one;
        EXPECT_EQ(c.find(), &first);
        const InstanceID laterID = later.GetInstanceID();
        DestroySingleObject(&first);
        MonoScript* found = c.find();
        EXPECT_EQ(found, Object::IDToPointer(laterID));
        EXPECT_EQ(manager->GetScripts().size(), 1u);
        EXPECT_EQ(manager->GetScripts().count(laterID), 1u);
        // The last one gone too: nothing is found and the set ends empty.
        DestroySingleObject(found);
        EXPECT_EQ(c.find(), nullptr);
        EXPECT_TRUE(manager->GetScripts().empty());
    }
}
