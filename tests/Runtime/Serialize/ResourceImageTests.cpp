#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/ResourceImageFile.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/SerializeTestObjects.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"

namespace
{
TEST(ResourceImage, LoadsTheWholeFileUnlessDeferred)
{
    ScratchFolder scratch;
    std::string path = scratch / "data.resS";
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    WriteLocalFile(path, bytes);

    ResourceImage loaded(path.c_str(), false);
    ASSERT_NE(loaded.GetData(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(loaded.GetData()) % 16, 0u);
    EXPECT_EQ(loaded.GetSize(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded.GetData()), loaded.GetSize()), bytes);
    // The block reader reaches the data through the first member.
    EXPECT_EQ(*reinterpret_cast<uint8_t**>(&loaded), loaded.GetData());

    ResourceImage deferred(path.c_str(), true);
    EXPECT_EQ(deferred.GetData(), nullptr);
    EXPECT_EQ(deferred.GetSize(), 0u);
    EXPECT_EQ(deferred.GetPath(), path);

    ResourceImage missing((scratch / "missing").c_str(), false);
    EXPECT_EQ(missing.GetData(), nullptr);
    EXPECT_EQ(missing.GetSize(), 0u);

    // A deferred image reads its file when asked, once.
    EXPECT_TRUE(deferred.Load());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(deferred.GetData()), deferred.GetSize()), bytes);
    uint8_t* first = deferred.GetData();
    EXPECT_TRUE(deferred.Load());
    EXPECT_EQ(deferred.GetData(), first);
    EXPECT_FALSE(missing.Load());
}
}

namespace
{
std::string Image(const ResourceImageSource* image)
{
    if (image == nullptr || image->GetResourceImageData() == nullptr)
        return "<none>";
    return std::string(reinterpret_cast<const char*>(image->GetResourceImageData()), image->GetResourceImageSize());
}

TEST(ResourceImageFile, EagerImagesAreReadAtOnceStreamedOnesOnFirstUse)
{
    ScratchFolder scratch;
    const std::string eagerPath = scratch / "eager";
    const std::string streamedPath = scratch / "streamed";
    WriteLocalFile(eagerPath, "first");
    WriteLocalFile(streamedPath, "first");

    ResourceImageFile eager(eagerPath.c_str(), false);
    ResourceImageFile streamed(streamedPath.c_str(), true);
    EXPECT_TRUE(eager.IsLoaded());
    EXPECT_FALSE(streamed.IsLoaded());
    WriteLocalFile(eagerPath, "second");
    WriteLocalFile(streamedPath, "second");
    EXPECT_EQ(Image(&eager), "first");
    EXPECT_EQ(Image(&streamed), "second");
    EXPECT_TRUE(streamed.IsLoaded());
    // Read once: later changes of the file do not reach a loaded image.
    WriteLocalFile(streamedPath, "third");
    EXPECT_EQ(Image(&streamed), "second");

    ResourceImageFile missing((scratch / "missing").c_str(), true);
    EXPECT_EQ(missing.GetResourceImageData(), nullptr);
    EXPECT_EQ(missing.GetResourceImageSize(), 0u);
}

TEST(ResourceImageFile, TheImagesBesideAFileAreThoseThatExist)
{
    struct Case
    {
        std::vector<std::string> present;
        bool expected[3];
    };
    const std::vector<Case> cases = {
        {{}, {false, false, false}},
        {{"resS"}, {false, false, true}},
        {{"resG", "res", "resS"}, {true, true, true}},
        {{"res", "other"}, {false, true, false}},
    };
    for (const Case& c : cases)
    {
        ScratchFolder scratch;
        const std::string path = scratch / "level0";
        for (const std::string& extension : c.present)
            WriteLocalFile(path + "." + extension, "bytes of " + extension);
        ResourceImageSource* images[3];
        CreateResourceImagesBeside(path, images);
        for (int group = 0; group < 3; ++group)
        {
            SCOPED_TRACE(group);
            ASSERT_EQ(images[group] != nullptr, c.expected[group]);
            if (images[group] == nullptr)
                continue;
            const ResourceImageFile& image = dynamic_cast<const ResourceImageFile&>(*images[group]);
            EXPECT_EQ(image.GetPath(), path + "." + kResourceImageExtensions[group]);
            EXPECT_EQ(image.IsStreamed(), group == 2);
            EXPECT_EQ(Image(images[group]), std::string("bytes of ") + kResourceImageExtensions[group]);
            DeleteResourceImage(images[group]);
        }
    }
}

class ResourceImageBesideFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { serializetest::RegisterSerializeTestClasses(); }
    void SetUp() override { CreatePersistentManager(); }
    void TearDown() override
    {
        for (InstanceID id : m_IDs)
        {
            if (Object* object = Object::IDToPointer(id))
            {
                object->SetIsPersistent(false);
                DestroySingleObject(object);
            }
        }
        DestroyPersistentManager();
    }

    // Objects 1 and 2 take five bytes at offsets 6 and 20 of the streamed image.
    void WriteLevel()
    {
        auto* source = serializetest::ProduceTestObject<serializetest::ImagePayloadObject>();
        source->size = 5;
        SerializedFileWriter writer;
        source->offset = 6;
        writer.AddObject(1, *source);
        source->offset = 20;
        writer.AddObject(2, *source);
        serializetest::DestroyTestObject(source);
        const std::vector<uint8_t> bytes = writer.Write();
        WriteLocalFile(m_Path, std::string(bytes.begin(), bytes.end()));
    }
    std::string Payload(int64_t pathID)
    {
        const InstanceID id = GetPersistentManager()->InstanceIDFromPathAndLocalID(m_Path, pathID);
        m_IDs.push_back(id);
        auto* object = dynamic_cast<serializetest::ImagePayloadObject*>(GetPersistentManager()->LoadObject(id));
        return object != nullptr ? object->payload : "<not loaded>";
    }

    ScratchFolder m_Scratch;
    std::string m_Path = m_Scratch / "level1";
    std::vector<InstanceID> m_IDs;
};

TEST_F(ResourceImageBesideFileTest, AFileServesTheStreamedDataBesideIt)
{
    WriteLevel();
    WriteLocalFile(m_Path + ".resS", "stale");
    // Opening the file does not read its streamed image yet.
    dynamic_array<int64_t> pathIDs;
    GetPersistentManager()->GetAllFileIDs(m_Path, pathIDs);
    ASSERT_EQ(pathIDs.size(), 2u);
    WriteLocalFile(m_Path + ".resS", "hello world");

    EXPECT_EQ(Payload(1), "world");
    std::string payload;
    const std::string log = CaptureLog([&] { payload = Payload(2); });
    EXPECT_EQ(payload, "none");
    EXPECT_NE(log.find("Resource image for '" + m_Path + "' couldn't be loaded!"), std::string::npos) << log;
}

TEST_F(ResourceImageBesideFileTest, WithoutAnImageTheReadReportsIt)
{
    WriteLevel();
    std::string payload;
    const std::string log = CaptureLog([&] { payload = Payload(1); });
    EXPECT_EQ(payload, "none");
    EXPECT_NE(log.find("Resource image for '" + m_Path + "' couldn't be loaded!"), std::string::npos) << log;
}
} // namespace
