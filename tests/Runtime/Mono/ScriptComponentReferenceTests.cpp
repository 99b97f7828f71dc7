// Stored references from one script component to another: whichever of the two a file holds
// first, and whichever way the file is loaded or a loaded prefab is instantiated, the field
// holds the other component's live script instance by the time Awake runs, and already when
// its after-deserialize callback runs.
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/Serialize/CloneObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/ScriptComponentTypes.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace Game
{
// Names the component it links to in Awake, by that component's stored label.
class LinkedScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LinkedScript)
public:
    void Awake();
    void OnAfterDeserialize();
    ScriptString label;
    Ref<LinkedScript> link;
};

std::string LinkLabel(const Ref<LinkedScript>& link)
{
    return link.Get() != nullptr ? std::string(link->label.CStr()) : std::string("null");
}

void LinkedScript::Awake()
{
    scripttest::Log().push_back(std::string(label.CStr()) + ".Awake link=" + LinkLabel(link));
}

// The target's own fields may still wait for their read: only the link itself is named.
void LinkedScript::OnAfterDeserialize()
{
    scripttest::Log().push_back(std::string(label.CStr()) + ".OnAfterDeserialize link=" +
                                (link.Get() != nullptr ? "set" : "null"));
}

ORVEX_SCRIPT_CLASS(LinkedScript, "Game.dll", "Game", "LinkedScript", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnAfterDeserialize);
    ORVEX_FIELD(label);
    ORVEX_FIELD(link);
    builder.Interface(FindManagedClass(kEngineImageName, "OrvexEngine", "ISerializationCallbackReceiver"));
}
} // namespace Game

namespace ScriptComponentReferenceTestsFile
{
using namespace Game;

namespace
{
LinkedScript& Script(MonoBehaviour& component)
{
    return *static_cast<LinkedScript*>(component.GetInstance());
}

// The log's lines that contain the word, taken out of it.
std::vector<std::string> TakeLines(std::vector<std::string>& log, const std::string& word)
{
    std::vector<std::string> taken;
    for (auto it = log.begin(); it != log.end();)
    {
        if (it->find(word) != std::string::npos)
        {
            taken.push_back(*it);
            it = log.erase(it);
        }
        else
            ++it;
    }
    return taken;
}

LinkedScript* ScriptOf(Object* object)
{
    auto* component = dynamic_cast<MonoBehaviour*>(object);
    return component != nullptr ? static_cast<LinkedScript*>(component->GetInstance()) : nullptr;
}

// What a test builds in memory, by label: the components and the objects that carry them.
struct Layout
{
    const char* name;
    // Each component's game object ("x" or "y"; "c" is a child of "x").
    std::vector<std::pair<std::string, std::string>> components;
    // label → label of the component it links to.
    std::map<std::string, std::string> links;
    // Labels in the order the file stores the components.
    std::vector<std::string> storeOrder;
};

class ScriptComponentReferenceTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        LinkedScript::StaticClass();
        CreatePersistentManager();
        m_Script = &MakeScript(LinkedScript::StaticClass());
    }
    void TearDown() override
    {
        GetPersistentManager()->FinishPendingLoads();
        DestroyLoadedObjects(m_Loaded);
        DestroyPersistentManager();
        ScriptHostTest::TearDown();
    }

    // Builds the layout, writes it (script first, then each game object with its
    // transform, then the components in store order) and answers the file's path. With the
    // script table, the file's object table names each component's script (as the format
    // allows), so that a component is bound to it as soon as it is produced.
    std::string Write(const Layout& layout, const std::string& fileName, bool scriptTable = false)
    {
        std::map<std::string, Orvex::GameObject*> objects;
        std::vector<std::string> objectOrder;
        std::map<std::string, MonoBehaviour*> components;
        for (const auto& [label, objectName] : layout.components)
        {
            if (objects.count(objectName) == 0)
            {
                objects[objectName] = &MakeGameObject(objectName);
                objectOrder.push_back(objectName);
                if (objectName == "c")
                    objects["c"]->GetTransformPtr()->SetParent(objects.at("x")->GetTransformPtr());
            }
            std::string error;
            auto* component =
                static_cast<MonoBehaviour*>(AddComponentByName(*objects[objectName], "MonoBehaviour", &error));
            EXPECT_NE(component, nullptr) << error;
            component->SetScript(m_Script->GetInstanceID());
            Script(*component).label = ScriptString(label.c_str());
            components[label] = component;
        }
        for (const auto& [from, to] : layout.links)
            Script(*components.at(from)).link = Ref<LinkedScript>(&Script(*components.at(to)));

        std::vector<Object*> stored{m_Script};
        for (const std::string& name : objectOrder)
        {
            stored.push_back(objects[name]);
            stored.push_back(&objects[name]->GetComponentAtIndex(0));
        }
        for (const std::string& label : layout.storeOrder)
            stored.push_back(components.at(label));
        const std::string path = TestTempFolder("ScriptComponentReferences") + "/" + fileName;
        if (scriptTable)
            WriteWithScriptTable(stored, path);
        else
        {
            ObjectFileWriter writer;
            for (Object* object : stored)
                writer.Add(*object);
            std::string error;
            EXPECT_TRUE(writer.WriteToFile(path, error)) << error;
        }
        // Only the loaded copies are left to wake.
        for (const char* name : {"x", "y"})
            if (objects.count(name) != 0)
                DestroyGameObjectHierarchy(*objects[name]);
        TakeLog();
        return path;
    }

    // The objects at path IDs 1, 2, ...; the script is the first.
    static void WriteWithScriptTable(const std::vector<Object*>& stored, const std::string& path)
    {
        SerializedFileWriter writer;
        {
            WriteReferenceMapping mapping;
            ScriptComponentTypes types;
            for (size_t i = 0; i < stored.size(); ++i)
                mapping.Map(*stored[i], 0, int64_t(i) + 1);
            writer.AddScriptReference(0, 1);
            for (size_t i = 0; i < stored.size(); ++i)
            {
                const int16_t script = stored[i]->GetClassID() == ClassID(MonoBehaviour) ? 0 : -1;
                EXPECT_TRUE(writer.AddObject(int64_t(i) + 1, *stored[i], 0x1, types.TypeIDOf(*stored[i]), script));
            }
        }
        const std::vector<uint8_t> bytes = writer.Write();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The loaded components by label.
    std::map<std::string, MonoBehaviour*> Load(const std::string& path, bool asScene)
    {
        dynamic_array<InstanceID> ids(kMemTempAlloc);
        EXPECT_FALSE(GetPersistentManager()->LoadFileObjects(path, nullptr, &ids, -1, asScene));
        GetPersistentManager()->FinishPendingLoads();
        m_Loaded.insert(m_Loaded.end(), ids.begin(), ids.end());
        std::map<std::string, MonoBehaviour*> loaded;
        for (InstanceID id : ids)
        {
            auto* component = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(id));
            if (component != nullptr && component->GetInstance() != nullptr)
                loaded[Script(*component).label.CStr()] = component;
        }
        return loaded;
    }

    MonoScript* m_Script = nullptr;
    std::vector<InstanceID> m_Loaded;
};

const Layout kLayouts[] = {
    {"target_stored_after", {{"a", "x"}, {"b", "x"}}, {{"a", "b"}}, {"a", "b"}},
    {"target_stored_before", {{"a", "x"}, {"b", "x"}}, {{"a", "b"}}, {"b", "a"}},
    {"target_on_another_object", {{"a", "x"}, {"b", "y"}}, {{"a", "b"}}, {"a", "b"}},
    {"each_names_the_other", {{"a", "x"}, {"b", "y"}}, {{"a", "b"}, {"b", "a"}}, {"a", "b"}},
    {"target_on_a_child", {{"a", "x"}, {"b", "c"}}, {{"a", "b"}, {"b", "a"}}, {"a", "b"}},
};
} // namespace

TEST_F(ScriptComponentReferenceTest, StoredLinkHoldsTheLiveTargetInAwakeWhateverTheStoreOrder)
{
    for (const Layout& layout : kLayouts)
    {
        for (int mode = 0; mode < 4; ++mode)
        {
            const bool asScene = (mode & 1) != 0, scriptTable = (mode & 2) != 0;
            const std::string variant = std::string(asScene ? "_scene" : "_assets") + (scriptTable ? "_table" : "");
            SCOPED_TRACE(layout.name + variant);
            LogCapture log;
            const std::string path = Write(layout, layout.name + variant, scriptTable);
            const std::map<std::string, MonoBehaviour*> loaded = Load(path, asScene);
            ASSERT_EQ(loaded.size(), layout.components.size()) << ::testing::PrintToString(log.messages);
            EXPECT_EQ(CountDeferredScriptReferences(), 0u) << "every waiting reference is settled by the load";
            EXPECT_EQ(CountPostponedAfterDeserializeCalls(), 0u);
            std::vector<std::string> awakes = TakeLog();
            const std::vector<std::string> deserialized = TakeLines(awakes, ".OnAfterDeserialize");
            EXPECT_EQ(deserialized.size(), loaded.size()) << ::testing::PrintToString(deserialized);
            // Objects of a scene wake; stored assets (prefabs) do not.
            EXPECT_EQ(awakes.size(), asScene ? loaded.size() : 0u) << ::testing::PrintToString(awakes);
            for (const auto& [label, component] : loaded)
            {
                auto link = layout.links.find(label);
                const std::string expected = link != layout.links.end() ? link->second : "null";
                const std::string linkState = link != layout.links.end() ? "set" : "null";
                EXPECT_NE(std::find(deserialized.begin(), deserialized.end(), label + ".OnAfterDeserialize link=" + linkState),
                          deserialized.end())
                    << ::testing::PrintToString(deserialized);
                if (asScene)
                {
                    EXPECT_NE(std::find(awakes.begin(), awakes.end(), label + ".Awake link=" + expected), awakes.end())
                        << ::testing::PrintToString(awakes);
                }
                if (link != layout.links.end())
                {
                    EXPECT_EQ(Script(*component).link.Get(), &Script(*loaded.at(link->second)))
                        << label << " holds the loaded component's own instance";
                }
            }
            EXPECT_TRUE(log.messages.empty()) << ::testing::PrintToString(log.messages);
        }
    }
}

TEST_F(ScriptComponentReferenceTest, InstanceOfALoadedPrefabLinksItsOwnCopies)
{
    for (bool instantiate : {false, true})
    {
        SCOPED_TRACE(instantiate ? "instantiated" : "cloned");
        const Layout prefab = {"prefab", {{"a", "x"}, {"b", "c"}}, {{"a", "b"}, {"b", "a"}}, {"a", "b"}};
        const std::map<std::string, MonoBehaviour*> loaded =
            Load(Write(prefab, instantiate ? "prefab_instantiated" : "prefab_cloned"), false);
        ASSERT_EQ(loaded.size(), 2u);
        TakeLog();
        Orvex::GameObject& root = *loaded.at("a")->GetGameObjectPtr();
        Object* made = instantiate ? InstantiateObject(root, Vector3f(1, 2, 3), Quaternionf::identity())
                                   : CloneObject(root);
        auto* copy = dynamic_cast<Orvex::GameObject*>(made);
        ASSERT_NE(copy, nullptr);
        m_Loaded.push_back(copy->GetInstanceID());
        ASSERT_EQ(copy->GetTransformPtr()->GetChildrenCount(), 1);
        Orvex::GameObject* child = copy->GetTransformPtr()->GetChild(0).GetGameObjectPtr();
        ASSERT_NE(child, nullptr);
        LinkedScript* a = ScriptOf(copy->GetComponentPtrAtIndex(1));
        LinkedScript* b = ScriptOf(child->GetComponentPtrAtIndex(1));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->link.Get(), b) << "the copy of a names the copy of b";
        EXPECT_EQ(b->link.Get(), a) << "the copy of b names the copy of a";
        const std::vector<std::string> awakes = TakeLog();
        EXPECT_EQ(std::count(awakes.begin(), awakes.end(), "a.Awake link=b"), 1) << ::testing::PrintToString(awakes);
        EXPECT_EQ(std::count(awakes.begin(), awakes.end(), "b.Awake link=a"), 1) << ::testing::PrintToString(awakes);
    }
}
} // namespace ScriptComponentReferenceTestsFile
