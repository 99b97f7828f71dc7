#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/iOS/iPhoneWWW.h"
#include "tests/TestSupport/WebStreamTestContainer.h"
#include "tests/Runtime/iOS/MainQueueTestSupport.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace
{
std::vector<uint8_t> ReadMemoryFile(const std::string& path)
{
    uint64_t length = GetFileLength(path.c_str());
    std::vector<uint8_t> bytes(length);
    if (length != 0 && !ReadFromFile(path.c_str(), bytes.data(), 0, static_cast<uint32_t>(length)))
        bytes.clear();
    return bytes;
}
} // namespace

TEST(iPhoneWWWWebStream, ADownloadedContainerEndsInMemoryFilesAndAReadyStream)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    RegisterIPhoneWWW();
    const std::vector<TestContainedFile> files = {{"CAB-test", TestBytes(30000, 1)},
                                                  {"CAB-test.resS", TestBytes(600000, 2)}};
    for (bool compressed : {false, true})
    {
        TestContainerOptions options;
        options.compressed = compressed;
        options.dictionarySize = 8u * 1024u * 1024u;
        std::vector<uint8_t> container = BuildTestContainer(files, options);
        LoopbackHttpServer::Response response;
        response.body.assign(container.begin(), container.end());
        // Several arrivals, the first one shorter than the header.
        response.pieceSize = 1000;
        std::string path = compressed ? "/web" : "/raw";
        server.Route(path, response);

        WWW* www = WWW::Create(server.GetURL(path).c_str(), nullptr, -1, WWWHeaders());
        ASSERT_NE(nullptr, www);
        ASSERT_TRUE(RunMainQueueUntil([www] { return www->IsDone(); })) << path;
        if (www->GetWebStream() != nullptr)
            WaitForWebStream(*www->GetWebStream());
        ASSERT_NE(nullptr, www->GetWebStream()) << path;
        EXPECT_TRUE(www->IsDoneDownloading()) << path;
        EXPECT_TRUE(www->GetWebStream()->IsReady()) << path;
        EXPECT_EQ(nullptr, www->GetError()) << path;
        EXPECT_EQ(container.size(), static_cast<iPhoneWWW*>(www)->GetExpectedSize()) << path;
        for (const TestContainedFile& file : files)
            EXPECT_EQ(file.bytes, ReadMemoryFile("mem:/CAB-test/" + file.name)) << path << " " << file.name;
        www->Release();
        GetHttpMainQueue().RunPending();
        EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-test")) << path;
    }
}
