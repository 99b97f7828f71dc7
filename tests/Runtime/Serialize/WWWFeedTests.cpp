#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/WWW.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/Serialize/WebStream/WebStreamMessages.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace
{
// A download whose bytes the test hands over arrival by arrival, as the platform does.
class ArrivingWWW : public WWW
{
public:
    ArrivingWWW() : WWW(false, nullptr, 0) {}

    const uint8_t* GetData() override { return bytes.empty() ? nullptr : bytes.data(); }
    const uint8_t* GetPartialData() override { return GetData(); }
    size_t GetSize() override { return bytes.size(); }
    size_t GetPartialSize() override { return bytes.size(); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override { ++locks; }
    void UnlockPartialData() override { --locks; }
    void Cancel() override {}
    float GetProgress() override { return 0.0f; }
    float GetUploadProgress() override { return 0.0f; }
    const char* GetUrl() override { return "http://127.0.0.1/bundle"; }
    bool IsDownloadDone() override { return done; }
    int GetKind() override { return kWWWKindPlain; }
    bool IsDone() override { return done; }

    void Arrive(const std::vector<uint8_t>& all, size_t from, size_t to)
    {
        bytes.insert(bytes.end(), all.begin() + from, all.begin() + to);
        FeedReceivedData(false);
        EXPECT_EQ(0, locks);
    }
    void End()
    {
        done = true;
        FeedReceivedData(true);
        if (GetWebStream() != nullptr)
            WaitForWebStream(*GetWebStream());
    }

    std::vector<uint8_t> bytes;
    bool done = false;
    int locks = 0;
};

std::vector<uint8_t> Container(const std::string& name, bool compressed, size_t size)
{
    TestContainerOptions options;
    options.compressed = compressed;
    return BuildTestContainer({{name, TestBytes(size, 9)}}, options);
}
} // namespace

TEST(WWWFeed, AHeaderSplitOverTwoArrivalsIsRecognisedAndEveryByteFed)
{
    for (bool compressed : {false, true})
    {
        std::vector<uint8_t> container = Container("CAB-feed", compressed, 20000);
        ArrivingWWW* www = new ArrivingWWW();
        www->Arrive(container, 0, 10);
        EXPECT_EQ(nullptr, www->GetWebStream());
        EXPECT_FALSE(www->IsDoneDownloading());
        www->Arrive(container, 10, 1000);
        ASSERT_NE(nullptr, www->GetWebStream());
        EXPECT_EQ("", www->GetWebStream()->GetErrorText());
        for (size_t at = 1000; at < container.size(); at += 1000)
            www->Arrive(container, at, std::min(container.size(), at + 1000));
        www->End();
        EXPECT_TRUE(www->IsDoneDownloading());
        EXPECT_EQ(nullptr, www->GetError());
        EXPECT_EQ(container.size(), www->GetStreamExpectedSize());
        EXPECT_FALSE(www->UsesCache());
        EXPECT_EQ(20000u, GetFileLength("mem:/CAB-feed/CAB-feed"));
        www->Release();
        // The download held the stream's last reference.
        EXPECT_FALSE(IsFileCreated("mem:/CAB-feed/CAB-feed"));
    }
}

TEST(WWWFeed, APlainDownloadIsNeverFedToAStream)
{
    std::vector<uint8_t> page(5000, 'x');
    // Even bytes that later look like a container do not make it one.
    std::vector<uint8_t> container = Container("CAB-late", false, 100);
    page.insert(page.end(), container.begin(), container.end());
    ArrivingWWW* www = new ArrivingWWW();
    for (size_t at = 0; at < page.size(); at += 700)
        www->Arrive(page, at, std::min(page.size(), at + 700));
    www->End();
    EXPECT_EQ(nullptr, www->GetWebStream());
    EXPECT_EQ(0u, www->GetStreamExpectedSize());
    EXPECT_TRUE(www->IsDoneDownloading());
    EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-late"));
    www->Release();
}

TEST(WWWFeed, AFailedStreamGivesItsErrorWithTheURL)
{
    std::vector<uint8_t> container = Container("CAB-short", false, 5000);
    ArrivingWWW* www = new ArrivingWWW();
    // The transfer ends early: the stream's length check fails.
    www->Arrive(container, 0, container.size() - 100);
    www->End();
    EXPECT_TRUE(www->IsDoneDownloading());
    ASSERT_NE(nullptr, www->GetError());
    EXPECT_EQ(std::string(kWebStreamBadLength) + " URL: http://127.0.0.1/bundle", www->GetError());
    www->Release();
}
