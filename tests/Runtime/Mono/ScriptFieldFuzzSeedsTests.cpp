// The script-field fuzzer's seed files: script assets and script components of the field
// test scripts in both byte orders, read back whole through a fresh component. With
// ORVEX_WRITE_FUZZ_SEEDS set to a folder they are also written there.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ScriptFieldClasses.h"
#include "ScriptFieldTestScripts.h"
#include "ScriptHostFixture.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/ScriptFieldAuthoring.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace ScriptFieldFuzzSeedsTestsFile
{
using namespace Game;

namespace
{
class ScriptFieldFuzzSeeds : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        DefineFieldTestScriptClasses();
        m_Overrides.vector3 = ScriptStructClassOf<FieldVector3>();
        m_Overrides.color32 = ScriptStructClassOf<FieldColor32>();
        m_Overrides.matrix4x4 = ScriptStructClassOf<FieldMatrix>();
        SetScriptFieldClassOverrides(&m_Overrides);
    }
    void TearDown() override
    {
        SetScriptFieldClassOverrides(nullptr);
        ScriptHostTest::TearDown();
    }
    ScriptFieldClasses m_Overrides;
};
} // namespace

TEST_F(ScriptFieldFuzzSeeds, SeedsOpenAndReadBack)
{
    Orvex::GameObject& holder = MakeGameObject("holder");
    MonoBehaviour& values = AddScript(holder, FieldValues::StaticClass());
    FieldValues& v = *static_cast<FieldValues*>(values.GetInstance());
    v.position = {1, 2, 3};
    v.tint = {10, 20, 30, 40};
    v.mode = FieldSmallEnum::kOne;
    v.path = ScriptArray<FieldVector3>::New(2);
    v.path[1] = {4, 5, 6};
    MonoBehaviour& collections = AddScript(holder, FieldCollections::StaticClass());
    FieldCollections& c = *static_cast<FieldCollections*>(collections.GetInstance());
    c.values = ScriptList<float>::New();
    c.values.Add(1.5f);
    c.bytes = ScriptArray<uint8_t>::New(3);
    c.names = ScriptArray<ScriptString>::New(2);
    c.names.Set(0, "seed");
    MonoBehaviour& references = AddScript(holder, FieldReferences::StaticClass());
    std::string error;
    ASSERT_TRUE(SetScriptFieldObject(references, "target", &holder, error)) << error;
    ASSERT_TRUE(SetScriptFieldValue(references, "note", ScriptValue("note"), error)) << error;
    FieldReferences& r = *static_cast<FieldReferences*>(references.GetInstance());
    r.items = ScriptArray<Ref<FieldItem>>::New(2);
    r.items.Set(0, NewScriptObject<FieldItem>());
    r.items.Get(0)->count = 9;
    MonoBehaviour& old = AddScript(holder, FieldLayoutOld::StaticClass());
    ASSERT_TRUE(SetScriptFieldValue(old, "first", ScriptValue(int32_t(3)), error)) << error;
    MonoBehaviour& cycle = AddScript(holder, FieldCycle::StaticClass());
    MonoBehaviour& bytes = AddScript(holder, FieldBytes::StaticClass());
    ASSERT_TRUE(SetScriptFieldValue(bytes, "big", ScriptValue(int64_t(-2)), error)) << error;

    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    for (bool bigEndian : {false, true})
    {
        ObjectFileWriter writer(kNewestSerializedFileVersion, bigEndian);
        for (MonoBehaviour* component : {&values, &collections, &references, &old, &cycle, &bytes})
            writer.Add(*component->GetScript());
        writer.Add(holder);
        writer.Add(holder.GetComponentAtIndex(0));
        for (MonoBehaviour* component : {&values, &collections, &references, &old, &cycle, &bytes})
            writer.Add(*component);
        std::vector<uint8_t> file;
        ASSERT_TRUE(writer.WriteToMemory(file, error)) << error;
        seeds.push_back({std::string("seed_script_fields_") + (bigEndian ? "be" : "le"), file});
    }
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        serializetest::MemoryFile memory;
        ASSERT_EQ(memory.Open(seed.second), 0);
        ASSERT_EQ(memory.file->GetObjects().size(), 14u);
        // The values component (path 9) read into a fresh component of its class.
        MonoBehaviour& target = AddScript(MakeGameObject("target"), FieldValues::StaticClass());
        EXPECT_TRUE(memory.file->ReadObject(9, ObjectCreationMode::Default, false, nullptr, nullptr, target));
        const FieldValues& read = *static_cast<FieldValues*>(target.GetInstance());
        EXPECT_EQ(read.position.y, 2.0f);
        EXPECT_EQ(read.tint.b, 30);
        EXPECT_EQ(read.mode, FieldSmallEnum::kOne);
        ASSERT_EQ(read.path.Length(), 2);
        EXPECT_EQ(read.path[1].z, 6.0f);
        // Every script class has a stored type (and tree) of its own.
        EXPECT_EQ(memory.file->GetTypes().size(), 3u + 6u);
        MonoBehaviour& bytesTarget = AddScript(MakeGameObject("bytes"), FieldBytes::StaticClass());
        EXPECT_TRUE(memory.file->ReadObject(14, ObjectCreationMode::Default, false, nullptr, nullptr, bytesTarget));
        EXPECT_EQ(static_cast<FieldBytes*>(bytesTarget.GetInstance())->big, -2);
        MonoBehaviour& collectionsTarget = AddScript(MakeGameObject("lists"), FieldCollections::StaticClass());
        EXPECT_TRUE(memory.file->ReadObject(10, ObjectCreationMode::Default, false, nullptr, nullptr, collectionsTarget));
        const FieldCollections& lists = *static_cast<FieldCollections*>(collectionsTarget.GetInstance());
        ASSERT_EQ(lists.names.Length(), 2);
        EXPECT_EQ(lists.names.Get(0), "seed");
        EXPECT_EQ(lists.values.Get(0), 1.5f);
        if (folder != nullptr)
        {
            std::ofstream out(std::string(folder) + "/" + seed.first, std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
    }
}
} // namespace ScriptFieldFuzzSeedsTestsFile
