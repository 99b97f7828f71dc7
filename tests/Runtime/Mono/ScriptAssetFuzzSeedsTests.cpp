// The script-asset fuzzer's seed files: a text asset, script assets and a script component
// in one small file, read back whole. With ORVEX_WRITE_FUZZ_SEEDS set to a folder they are
// also written there.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/SerializeTestObjects.h"

namespace
{
template <class T> T* Produce(int classID)
{
    return static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default));
}
} // namespace

TEST(ScriptAssetFuzzSeeds, SeedsOpenAndReadBack)
{
    Object::InitializeAllClasses();
    TextAsset* text = Produce<TextAsset>(ClassID(TextAsset));
    text->SetScriptText("line one\nline two");
    text->SetName("notes");
    MonoScript* script = Produce<MonoScript>(ClassID(MonoScript));
    script->Init("", "Ball", "Game", "Game.dll", false);
    script->SetName("Ball");
    script->SetExecutionOrder(-10);
    MonoBehaviour* component = Produce<MonoBehaviour>(ClassID(MonoBehaviour));
    component->SetScriptReferenceForLoad(script->GetInstanceID());

    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    for (bool bigEndian : {false, true})
    {
        SerializedFileWriter writer(15, bigEndian);
        writer.AddObject(1, *text);
        writer.AddObject(2, *script);
        writer.AddObject(3, *component);
        seeds.push_back({std::string("script_assets") + (bigEndian ? "_be" : "_le"), writer.Write()});
    }
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (const auto& seed : seeds)
    {
        SCOPED_TRACE(seed.first);
        serializetest::MemoryFile memory;
        ASSERT_EQ(memory.Open(seed.second), 0);
        ASSERT_EQ(memory.file->GetObjects().size(), 3u);
        TextAsset* readText = Produce<TextAsset>(ClassID(TextAsset));
        EXPECT_TRUE(memory.file->ReadObject(1, ObjectCreationMode::Default, false, nullptr, nullptr, *readText));
        EXPECT_EQ(readText->GetScriptText(), "line one\nline two");
        MonoScript* readScript = Produce<MonoScript>(ClassID(MonoScript));
        EXPECT_TRUE(memory.file->ReadObject(2, ObjectCreationMode::Default, false, nullptr, nullptr, *readScript));
        EXPECT_EQ(readScript->GetScriptClassName(), "Ball");
        EXPECT_EQ(readScript->GetExecutionOrder(), -10);
        if (folder != nullptr)
        {
            std::ofstream out(std::filesystem::path(folder) / ("seed_" + seed.first), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.second.data()), std::streamsize(seed.second.size()));
        }
        DestroySingleObject(readText);
        DestroySingleObject(readScript);
    }
    DestroySingleObject(component);
    DestroySingleObject(script);
    DestroySingleObject(text);
}

// A stored length far beyond the data is refused before anything is allocated for it: the
// read reports the bad count and the asset keeps no text.
TEST(ScriptAssetFuzzSeeds, AnOversizedStoredLengthIsRefused)
{
    Object::InitializeAllClasses();
    TextAsset* text = Produce<TextAsset>(ClassID(TextAsset));
    const std::string body = "stored text";
    text->SetScriptText(body);
    SerializedFileWriter writer(15, false);
    writer.AddObject(1, *text);
    std::vector<uint8_t> bytes = writer.Write();
    DestroySingleObject(text);

    // The length word just before the text.
    const auto found = std::search(bytes.begin(), bytes.end(), body.begin(), body.end());
    ASSERT_NE(found, bytes.end());
    const size_t at = size_t(found - bytes.begin()) - 4;
    ASSERT_EQ(bytes[at], body.size());
    bytes[at] = 0xF0;
    bytes[at + 1] = 0xFF;
    bytes[at + 2] = 0xFF;
    bytes[at + 3] = 0x7F;

    serializetest::MemoryFile memory;
    ASSERT_EQ(memory.Open(bytes), 0);
    LogCapture capture;
    TextAsset* read = Produce<TextAsset>(ClassID(TextAsset));
    memory.file->ReadObject(1, ObjectCreationMode::Default, false, nullptr, nullptr, *read);
    EXPECT_TRUE(read->GetScriptText().empty());
    EXPECT_FALSE(capture.messages.empty());
    DestroySingleObject(read);
}
