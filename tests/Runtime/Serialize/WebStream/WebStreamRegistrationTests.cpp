// Finished files of in-memory streams that register their files: serialized files are opened
// in the persistent manager under their names, the others are redirected below "archive:/".
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace
{
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::vector<uint8_t> bytes(GetFileLength(path.c_str()));
    if (bytes.empty() || !ReadFromFile(path.c_str(), bytes.data(), 0, uint32_t(bytes.size())))
        bytes.clear();
    return bytes;
}

// One download's reference on a stream fed with a whole container at once.
struct Stream
{
    Stream(const std::vector<uint8_t>& container, bool registerFiles)
        : stream(CreateWebStream(nullptr, nullptr, 0, nullptr))
    {
        stream->SetRegisterFiles(registerFiles);
        stream->Retain();
        FeedWebStream(*stream, container.data(), uint32_t(container.size()), true);
    }
    ~Stream()
    {
        if (stream != nullptr)
            stream->Release();
    }
    void Release()
    {
        stream->Release();
        stream = nullptr;
    }
    WebStream* stream;
};

class WebStreamRegistration : public ::testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { bundletest::RegisterBundleTestClasses(); }
    void SetUp() override { CreatePersistentManager(); }
    void TearDown() override { DestroyPersistentManager(); }

    std::vector<uint8_t> Container(const std::vector<TestContainedFile>& files)
    {
        TestContainerOptions options;
        options.compressed = GetParam();
        return BuildTestContainer(files, options);
    }
    static TestContainedFile SerializedFile(const std::string& name)
    {
        bundletest::BundleFile file = bundletest::SharedBundle();
        file.withBundle = false;
        return {name, bundletest::WriteBundleFile(file)};
    }
};
} // namespace

TEST_P(WebStreamRegistration, FinishedFilesAreRegisteredByTheFrameUpdateAndLeaveWithTheStream)
{
    PersistentManager& manager = *GetPersistentManager();
    const std::vector<uint8_t> resource = TestBytes(70000, 4);
    const std::vector<uint8_t> text = TestBytes(300, 5);
    const std::string suffix = GetParam() ? "web" : "raw";
    const std::string cab = "CAB-registered-" + suffix;
    Stream download(
        Container({SerializedFile(cab), {cab + ".resS", resource}, {"notes-" + suffix + ".txt", text}}),
        true);
    // Only the thread's own end: no frame update has run yet.
    if (GetParam())
    {
        for (int i = 0; i < 400 && !download.stream->IsFinished(); ++i)
            Thread::Sleep(0.01);
    }
    ASSERT_TRUE(download.stream->IsFinished());
    EXPECT_FALSE(manager.IsStreamLoaded(cab));
    EXPECT_TRUE(download.stream->GetRegisteredFileNames().empty());

    UpdateActiveWebStreams();
    EXPECT_TRUE(download.stream->IsReady());
    EXPECT_TRUE(manager.IsStreamLoaded(cab));
    EXPECT_TRUE(manager.IsContainerStream(cab));
    EXPECT_EQ(download.stream->GetRegisteredFileNames(), (std::vector<std::string>{cab}));
    dynamic_array<int64_t> pathIDs;
    manager.GetAllFileIDs(cab, pathIDs);
    EXPECT_EQ(std::vector<int64_t>(pathIDs.begin(), pathIDs.end()), (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(ReadAll("archive:/" + cab + ".resS"), resource);
    EXPECT_EQ(ReadAll("archive:/notes-" + suffix + ".txt"), text);
    std::string first;
    EXPECT_TRUE(download.stream->GetFirstInMemoryFileName(first));
    EXPECT_EQ(first, cab);

    download.Release();
    EXPECT_FALSE(manager.IsStreamLoaded(cab));
    EXPECT_FALSE(IsDirectoryCreated(("mem:/" + cab).c_str()));
}

TEST_P(WebStreamRegistration, WithoutRegisterFilesNothingIsRegistered)
{
    const std::string name = std::string("CAB-unregistered-") + (GetParam() ? "web" : "raw");
    Stream download(Container({SerializedFile(name), {name + ".resS", TestBytes(100, 1)}}), false);
    WaitForWebStream(*download.stream);
    EXPECT_TRUE(download.stream->IsReady());
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded(name));
    EXPECT_TRUE(download.stream->GetRegisteredFileNames().empty());
    EXPECT_TRUE(ReadAll("archive:/" + name + ".resS").empty());
}

TEST_P(WebStreamRegistration, AFileOfANameAlreadyLoadedIsLeftToItsOwner)
{
    PersistentManager& manager = *GetPersistentManager();
    const std::string name = std::string("CAB-twice-") + (GetParam() ? "web" : "raw");
    const std::vector<uint8_t> container = Container({SerializedFile(name)});
    Stream first(container, true);
    WaitForWebStream(*first.stream);
    Stream second(container, true);
    WaitForWebStream(*second.stream);
    EXPECT_EQ(first.stream->GetRegisteredFileNames(), (std::vector<std::string>{name}));
    EXPECT_TRUE(second.stream->GetRegisteredFileNames().empty());
    EXPECT_EQ(second.stream->GetFilesLoadedElsewhere(), (std::vector<std::string>{name}));
    second.Release();
    EXPECT_TRUE(manager.IsStreamLoaded(name));
    first.stream->UnloadRegisteredFiles();
    EXPECT_FALSE(manager.IsStreamLoaded(name));
    EXPECT_TRUE(first.stream->GetRegisteredFileNames().empty());
}

TEST_P(WebStreamRegistration, AFileThatIsNoSerializedFileIsNotRegistered)
{
    const std::string name = std::string("CAB-garbage-") + (GetParam() ? "web" : "raw");
    Stream download(Container({{name, TestBytes(5000, 8)}}), true);
    WaitForWebStream(*download.stream);
    EXPECT_FALSE(download.stream->IsFailed());
    EXPECT_TRUE(download.stream->IsReady());
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded(name));
    EXPECT_TRUE(download.stream->GetRegisteredFileNames().empty());
    EXPECT_TRUE(download.stream->GetFilesLoadedElsewhere().empty());
}

TEST_P(WebStreamRegistration, WithoutAPersistentManagerOnlyRedirectsAreMade)
{
    DestroyPersistentManager();
    const std::string name = std::string("CAB-alone-") + (GetParam() ? "web" : "raw");
    const std::vector<uint8_t> resource = TestBytes(1000, 2);
    Stream download(Container({SerializedFile(name), {name + ".resS", resource}}), true);
    WaitForWebStream(*download.stream);
    EXPECT_TRUE(download.stream->IsReady());
    EXPECT_TRUE(download.stream->GetRegisteredFileNames().empty());
    EXPECT_EQ(ReadAll("archive:/" + name + ".resS"), resource);
}

INSTANTIATE_TEST_SUITE_P(RawAndCompressed, WebStreamRegistration, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "OrvexWeb" : "OrvexRaw"); });
