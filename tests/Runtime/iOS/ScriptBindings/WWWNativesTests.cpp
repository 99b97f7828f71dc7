#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Serialize/WWW.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/WWW.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
// A download whose state the test sets; it records what was asked of it.
class RecordedDownload : public WWW
{
public:
    RecordedDownload(const std::string& url, const WWWHeaders& headers, const void* body, int length)
        : WWW(false, nullptr, 0), url(url), headers(headers), postLength(length)
    {
        if (body != nullptr && length > 0)
            postBody.assign(static_cast<const char*>(body), static_cast<size_t>(length));
        last = this;
    }
    ~RecordedDownload() override
    {
        ++destroyed;
        if (last == this)
            last = nullptr;
    }
    const uint8_t* GetData() override { return data.empty() ? nullptr : reinterpret_cast<const uint8_t*>(data.data()); }
    const uint8_t* GetPartialData() override { return GetData(); }
    size_t GetSize() override { return data.size(); }
    size_t GetPartialSize() override { return data.size(); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override { ++cancels; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetUrl() override { return url.c_str(); }
    bool IsDownloadDone() override { return done; }
    bool IsAccessAllowed() override { return accessAllowed; }
    int GetKind() override { return kind; }
    bool IsDone() override { return done; }

    std::string url;
    WWWHeaders headers;
    std::string postBody;
    int postLength;
    std::string data;
    bool done = false;
    bool accessAllowed = true;
    int kind = kWWWKindPlain;
    int cancels = 0;

    static RecordedDownload* last;
    static int destroyed;
};
RecordedDownload* RecordedDownload::last = nullptr;
int RecordedDownload::destroyed = 0;

WWW* CreateRecordedDownload(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool,
                            const uint32_t*, uint32_t)
{
    return new RecordedDownload(url, headers, postData, postLength);
}

class WWWNativesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = GetWWWPlatformCreateFunction();
        SetWWWPlatformCreateFunction(&CreateRecordedDownload);
        RecordedDownload::destroyed = 0;
    }
    void TearDown() override { SetWWWPlatformCreateFunction(previous); }

    WWWPlatformCreateFunction previous = nullptr;
};
} // namespace

TEST_F(WWWNativesTest, TheVersionHeaderIsForcedOnlyForHttpURLs)
{
    const struct
    {
        const char* url;
        bool forced;
    } cases[] = {{"http://example.invalid/x", true}, {"https://example.invalid/x", true}, {"file:///tmp/x", false},
                 {"HTTP://example.invalid/x", false}, {"ftp://example.invalid/x", false},
                 {"http", true},           {"htt", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        Ref<api::WWW> request = NewScriptObject<api::WWW>(ScriptString(c.url));
        ASSERT_NE(nullptr, RecordedDownload::last);
        const WWWHeaders& sent = RecordedDownload::last->headers;
        EXPECT_EQ(c.forced ? 1u : 0u, sent.count("X-Orvex-Version"));
        EXPECT_EQ(-1, RecordedDownload::last->postLength);
        request->Dispose();
    }
}

TEST_F(WWWNativesTest, BytesFollowTheDownloadState)
{
    Ref<api::WWW> request = NewScriptObject<api::WWW>(ScriptString("http://example.invalid/b"));
    RecordedDownload& download = *RecordedDownload::last;
    download.data = "partial";
    // Running without error: an empty array, whatever has arrived.
    EXPECT_EQ(0, request->get_bytes().Length());
    download.SetError("broken");
    EXPECT_EQ("partial", api::ByteArrayView(request->get_bytes()));
    EXPECT_EQ("broken", request->get_error().View());
    download.SetError("");
    download.done = true;
    download.data.clear();
    ScriptArray<uint8_t> none = request->get_bytes();
    ASSERT_FALSE(none.IsNull());
    EXPECT_EQ(0, none.Length());

    download.kind = WWW::kWWWKindCached;
    {
        LogCapture log;
        EXPECT_TRUE(request->get_bytes().IsNull());
        EXPECT_TRUE(log.Contains("WWWCached data can only be accessed using the assetBundle property!"));
    }
    download.kind = WWW::kWWWKindPlain;
    download.accessAllowed = false;
    EXPECT_EQ("No valid crossdomain policy available to allow access",
              RaisedMessage<SecurityException>([&] { request->get_bytes(); }));
}

TEST_F(WWWNativesTest, DisposeCancelsTheEndOnlyReleases)
{
    {
        Ref<api::WWW> request = NewScriptObject<api::WWW>(ScriptString("http://example.invalid/a"));
        RecordedDownload* download = RecordedDownload::last;
        // Held elsewhere too, as a running transfer would.
        download->Retain();
        request->Dispose();
        EXPECT_EQ(1, download->cancels);
        EXPECT_EQ(0, RecordedDownload::destroyed);
        EXPECT_EQ(1, download->GetRefCount());
        download->Release();
        EXPECT_EQ(1, RecordedDownload::destroyed);
    }
    {
        Ref<api::WWW> request = NewScriptObject<api::WWW>(ScriptString("http://example.invalid/b"));
        RecordedDownload* download = RecordedDownload::last;
        download->Retain();
        request = nullptr;
        // The script object went without Dispose: released, never cancelled.
        EXPECT_EQ(0, download->cancels);
        EXPECT_EQ(1, download->GetRefCount());
        download->Release();
        EXPECT_EQ(2, RecordedDownload::destroyed);
    }
}

TEST_F(WWWNativesTest, NoPlatformDownloadLeavesTheRequestDisposed)
{
    SetWWWPlatformCreateFunction(nullptr);
    LogCapture log;
    Ref<api::WWW> request = NewScriptObject<api::WWW>(ScriptString("http://example.invalid/none"));
    EXPECT_TRUE(log.Contains("No platform web download is installed; the request cannot be made"));
    EXPECT_EQ("WWW class has already been disposed.",
              RaisedMessage<NullReferenceException>([&] { request->get_isDone(); }));
}
