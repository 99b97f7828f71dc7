// The data builder's scripted objects: script components bound in the builder, their fields
// set by name, written into a file and read back as the player loads it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "ScriptFieldTestScripts.h"
#include "ScriptHostFixture.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/ScriptedObjectAuthoring.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace ScriptedObjectAuthoringTestsFile
{
using namespace Game;

namespace
{
class ScriptedObjectAuthoringTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        DefineFieldTestScriptClasses();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        GetPersistentManager()->FinishPendingLoads();
        DestroyLoadedObjects(m_Loaded);
        for (Object* script : m_Scripts)
            DestroySingleObject(script);
        DestroyPersistentManager();
        ScriptHostTest::TearDown();
    }

    // As the builder makes a file's script assets.
    std::function<MonoScript*(const char*)> ScriptMaker(ObjectFileWriter& writer)
    {
        return [this, &writer](const char* className) {
            auto* script = static_cast<MonoScript*>(
                Object::Produce(ClassID(MonoScript), 0, kMemBaseObject, ObjectCreationMode::Default));
            script->Reset();
            script->Init("", className, "Game", "Game.dll", false);
            script->SetName(className);
            m_Scripts.push_back(script);
            writer.Add(*script);
            return script;
        };
    }

    std::vector<InstanceID> m_Loaded;
    std::vector<Object*> m_Scripts;
};

MonoBehaviour* ScriptOf(Object* gameObject)
{
    auto* go = dynamic_cast<Orvex::GameObject*>(gameObject);
    if (go == nullptr)
        return nullptr;
    for (int i = 0; i < go->GetComponentCount(); ++i)
        if (go->GetComponentClassIDAtIndex(i) == ClassID(MonoBehaviour))
            return static_cast<MonoBehaviour*>(go->GetComponentPtrAtIndex(i));
    return nullptr;
}
} // namespace

TEST_F(ScriptedObjectAuthoringTest, FieldsSetByNameAreReadBackByTheLoadedComponents)
{
    const std::string path = TestTempFolder("ScriptedObjects") + "/level";
    {
        ObjectFileWriter writer;
        ScriptedObjects objects;
        std::vector<ScriptedObjectSettings> settings(2);
        settings[0].name = "Kicker";
        settings[0].scriptClass = "FieldReferences";
        settings[0].fields = {{"plain", ScriptValue(int32_t(42))}, {"note", ScriptValue("far post")}};
        settings[0].references = {{"target", "Counter"}};
        settings[1].name = "Counter";
        settings[1].scriptClass = "FieldBytes";
        settings[1].fields = {{"flag", ScriptValue(true)},
                              {"number", ScriptValue(int32_t(-7))},
                              {"small", ScriptValue(int32_t(300))},
                              {"big", ScriptValue(int64_t(1) << 40)}};
        std::string error;
        ASSERT_TRUE(objects.Add(writer, settings, ScriptMaker(writer), error)) << error;
        ASSERT_TRUE(writer.WriteToFile(path, error)) << error;
    }
    EXPECT_TRUE(TakeLog().empty()) << "no game code ran in the builder";

    LogCapture log;
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    ASSERT_FALSE(GetPersistentManager()->LoadFileObjects(path, nullptr, &ids, -1, false));
    GetPersistentManager()->FinishPendingLoads();
    m_Loaded.assign(ids.begin(), ids.end());
    MonoBehaviour* kicker = nullptr;
    MonoBehaviour* counter = nullptr;
    InstanceID counterObject = 0;
    for (InstanceID id : ids)
        if (MonoBehaviour* component = ScriptOf(Object::IDToPointer(id)))
        {
            ASSERT_NE(component->GetInstance(), nullptr) << ::testing::PrintToString(log.messages);
            if (component->GetManagedClass() == FieldReferences::StaticClass())
                kicker = component;
            else
            {
                counter = component;
                counterObject = id;
            }
        }
    ASSERT_NE(kicker, nullptr);
    ASSERT_NE(counter, nullptr);
    auto& k = *static_cast<FieldReferences*>(kicker->GetInstance());
    EXPECT_EQ(k.plain, 42);
    EXPECT_EQ(k.note, "far post");
    ASSERT_NE(k.target.Get(), nullptr);
    EXPECT_EQ(k.target->GetInstanceID(), counterObject);
    auto& c = *static_cast<FieldBytes*>(counter->GetInstance());
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.number, -7);
    EXPECT_EQ(c.small, 300);
    EXPECT_EQ(c.big, int64_t(1) << 40);
}

TEST_F(ScriptedObjectAuthoringTest, BadSettingsAreRefusedNamingTheObject)
{
    const struct
    {
        const char* scriptClass;
        const char* field;
        ScriptValue value;
        const char* reference;
        const char* message;
    } cases[] = {
        {"NoSuchScript", nullptr, ScriptValue(), nullptr, "scripted object A: the script class Game.NoSuchScript of Game.dll is not found"},
        {"FieldBytes", "missing", ScriptValue(int32_t(1)), nullptr, "scripted object A: the script class FieldBytes has no instance field missing"},
        {"FieldBytes", "small", ScriptValue(int32_t(70000)), nullptr, "scripted object A: field small: "},
        {"FieldBytes", "number", ScriptValue("text"), nullptr, "scripted object A: field number: "},
        {"FieldReferences", nullptr, ScriptValue(), "Nobody", "scripted object A: no scripted object Nobody"},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.message);
        ObjectFileWriter writer;
        ScriptedObjects objects;
        ScriptedObjectSettings settings;
        settings.name = "A";
        settings.scriptClass = entry.scriptClass;
        if (entry.field != nullptr)
            settings.fields = {{entry.field, entry.value}};
        if (entry.reference != nullptr)
            settings.references = {{"target", entry.reference}};
        LogCapture log;
        std::string error;
        EXPECT_FALSE(objects.Add(writer, {settings}, ScriptMaker(writer), error));
        EXPECT_EQ(error.rfind(entry.message, 0), 0u) << error;
    }
}
} // namespace ScriptedObjectAuthoringTestsFile
