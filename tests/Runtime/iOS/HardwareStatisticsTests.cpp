#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "Runtime/Serialize/WWW.h"
#include "Runtime/iOS/HardwareStatistics.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Runtime/iOS/PlayerPrefs.h"
#include "tests/Runtime/iOS/MainQueueTestSupport.h"
#include "tests/Runtime/iOS/PreferencesTestScope.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace
{
HardwareStatisticsInputs SampleInputs()
{
    HardwareStatisticsInputs inputs;
    inputs.interactive = true;
    inputs.submitAnalytics = true;
    inputs.operatingSystem = "iOS 9.3";
    inputs.processor = "x86_64";
    inputs.gfxRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    inputs.gfxVendor = "Mesa/X.org";
    inputs.gfxVersion = "OpenGL ES 3.2 Mesa 22.3.6";
    inputs.gfxDriver = "Mesa 22.3.6";
    inputs.processorCount = 8;
    inputs.memoryMB = 24000;
    inputs.videoMemoryMB = 511.9f;
    inputs.screenWidth = 640;
    inputs.screenHeight = 1136;
    inputs.bundleIdentifier = "com.example.foot ball&co";
    inputs.deviceIdentifier = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    inputs.deviceModel = "x86_64";
    return inputs;
}

// Salt, identifier, system, processor, renderer, vendor and trimmed version, digested
// independently of the code under test.
const char kSampleBody[] =
    "os=iOS+9.3&cpu=x86_64&gfxname=llvmpipe+(LLVM+15.0.6,+256+bits)&gfxvendor=Mesa%2fX.org"
    "&gfxversion=OpenGL+ES+3.2&gfxdriver=Mesa+22.3.6&cpucount=8&ram=24000&vram=511"
    "&screen=640+x+1136&platform=8&flags=1073743936&hash=645dfb983a6897dde7cc99a2a7fbce87"
    "&appId=com.example.foot+ball%26co&uuid=ecf9b8d897d8c75be0676db71158ef34&model=x86_64"
    "&orvex=5.1.0p1&build=0.0.0";

class HardwareStatisticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Server.Start());
        LoopbackHttpServer::Response ok;
        ok.body = "thanks";
        m_Server.Route("/HWStats.cgi", ok);
        m_Settings.enabled = true;
        m_Settings.endpoint = m_Server.GetURL("/HWStats.cgi");
        m_Settings.allowPlainHttp = true;
    }

    void TearDown() override { ReleaseDownloadHandle(&m_Handle); }

    // Sends, waits for the request to finish and answers whether one was made.
    bool Send(const HardwareStatisticsInputs& inputs)
    {
        WWW* before = m_Handle;
        const bool sent = SendHardwareStatisticsReport(inputs, m_Settings, &m_Handle);
        EXPECT_EQ(sent, m_Handle != before);
        if (sent)
        {
            EXPECT_TRUE(RunMainQueueUntil([this] { return m_Handle->IsDone(); }));
        }
        return sent;
    }

    PreferencesTestScope m_Preferences{"HardwareStatistics"};
    LoopbackHttpServer m_Server;
    HardwareStatisticsSettings m_Settings;
    WWW* m_Handle = nullptr;
};

TEST_F(HardwareStatisticsTest, PostsTheReportOnceWithTheBodyInOrder)
{
    ASSERT_TRUE(Send(SampleInputs()));
    std::vector<LoopbackHttpServer::Request> requests = m_Server.GetRequestsTo("/HWStats.cgi");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ(kSampleBody, requests[0].body);
    ASSERT_NE(nullptr, requests[0].FindHeader("Content-Type"));
    EXPECT_EQ("application/x-www-form-urlencoded", *requests[0].FindHeader("Content-Type"));
    EXPECT_EQ(std::string::npos, requests[0].body.find("6F9619FF"));
    EXPECT_EQ("yes", PlayerPrefs::GetString("StatsDone", ""));

    // A later run of the player sends nothing.
    ReleaseDownloadHandle(&m_Handle);
    EXPECT_FALSE(Send(SampleInputs()));
    EXPECT_EQ(1u, m_Server.GetRequestCount());
}

TEST_F(HardwareStatisticsTest, AStoredStatsDoneOtherThanYesLetsTheReportGo)
{
    for (const char* stored : {"no", "maybe", ""})
    {
        ReleaseDownloadHandle(&m_Handle);
        PlayerPrefs::SetString("StatsDone", stored);
        EXPECT_TRUE(Send(SampleInputs())) << stored;
        EXPECT_EQ("yes", PlayerPrefs::GetString("StatsDone", "")) << stored;
    }
    EXPECT_EQ(3u, m_Server.GetRequestCount());
}

TEST_F(HardwareStatisticsTest, NothingGoesWhenAConditionFails)
{
    struct Row
    {
        const char* what;
        bool enabled;
        const char* endpoint;
        bool allowPlainHttp;
        bool interactive;
        bool submitAnalytics;
        bool storesStatsDone;
    };
    const std::string loopback = m_Server.GetURL("/HWStats.cgi");
    const Row rows[] = {
        {"disabled", false, loopback.c_str(), true, true, true, false},
        {"no service", true, "", true, true, true, false},
        {"not a URL", true, "::", true, true, true, false},
        {"plain http not allowed", true, loopback.c_str(), false, true, true, false},
        {"batch mode", true, loopback.c_str(), true, false, true, false},
        {"analytics off", true, loopback.c_str(), true, true, false, false},
    };
    for (const Row& row : rows)
    {
        PlayerPrefs::DeleteKey("StatsDone");
        m_Settings.enabled = row.enabled;
        m_Settings.endpoint = row.endpoint;
        m_Settings.allowPlainHttp = row.allowPlainHttp;
        HardwareStatisticsInputs inputs = SampleInputs();
        inputs.interactive = row.interactive;
        inputs.submitAnalytics = row.submitAnalytics;
        EXPECT_FALSE(Send(inputs)) << row.what;
        EXPECT_EQ(nullptr, m_Handle) << row.what;
        EXPECT_EQ(row.storesStatsDone, PlayerPrefs::HasKey("StatsDone")) << row.what;
    }
    EXPECT_EQ(0u, m_Server.GetRequestCount());
}

TEST(HardwareStatisticsBody, EncodesValuesAsForms)
{
    struct Row
    {
        const char* text;
        const char* encoded;
    };
    const Row rows[] = {
        {"a b&c", "a+b%26c"},
        {"\xc3\xa9", "%c3%a9"},
        {"AZaz09-._~*()$,[]{}|^`", "AZaz09-._~*()$,[]{}|^`"},
        {"@&;:<>=?\"'/\\!#%+", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b"},
        {"\t\x7f\x1f", "%09%7f%1f"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.encoded, UrlEncodeFormValue(row.text)) << row.text;
}

TEST(HardwareStatisticsBody, TheDriverIsCutFromTheVersionOnlyAfterItsStart)
{
    EXPECT_EQ("OpenGL ES 3.0", GraphicsVersionWithoutDriver("OpenGL ES 3.0 IMGSGX543", "IMGSGX543"));
    EXPECT_EQ("OpenGL ES 3.0 build", GraphicsVersionWithoutDriver("OpenGL ES 3.0 drv build", "drv"));
    EXPECT_EQ("drv 1.0", GraphicsVersionWithoutDriver("drv 1.0", "drv"));
    EXPECT_EQ("Xdrv 1.0", GraphicsVersionWithoutDriver("Xdrv 1.0", "drv"));
    EXPECT_EQ("1.0", GraphicsVersionWithoutDriver("1.0", "absent"));
    EXPECT_EQ("1.0", GraphicsVersionWithoutDriver("1.0", ""));
}

TEST(HardwareStatisticsBody, FlagsFollowTheBuildSettingsAndCapabilities)
{
    struct Row
    {
        bool hasBuild;
        bool flag2;
        bool flag7;
        bool depth;
        bool shadow;
        uint32_t flags;
    };
    const uint32_t always = 64u | 2048u | (1u << 30);
    const Row rows[] = {
        {false, true, false, false, false, always},
        {true, false, false, false, false, always | 1u | 8u},
        {true, true, false, false, false, always | 2u | 8u},
        {true, true, true, true, false, always | 2u | (1u << 24)},
        {true, false, true, false, true, always | 1u | (1u << 25)},
    };
    for (const Row& row : rows)
    {
        HardwareStatisticsInputs inputs;
        inputs.hasBuildSettings = row.hasBuild;
        inputs.buildFlag2 = row.flag2;
        inputs.buildFlag7 = row.flag7;
        inputs.nativeDepthTexture = row.depth;
        inputs.nativeShadowMap = row.shadow;
        EXPECT_EQ(row.flags, HardwareStatisticsFlags(inputs));
    }
}

TEST(HardwareStatisticsBody, TheDefaultsAreSafe)
{
    HardwareStatisticsSettings settings;
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ("", settings.endpoint);
    EXPECT_FALSE(settings.allowPlainHttp);
    EXPECT_EQ(28u, settings.salt.size());
}
// The player's service comes from the environment: an address enables the report, and
// without one (or with an empty one) nothing is sent; plain http stays refused.
TEST(HardwareStatisticsSettings, TheServiceAddressComesFromTheEnvironment)
{
    const char* previous = std::getenv(kHardwareStatisticsURLVariable);
    const std::string saved = previous != nullptr ? previous : "";
    setenv(kHardwareStatisticsURLVariable, "https://stats.example.org/HWStats.cgi", 1);
    HardwareStatisticsSettings settings = HardwareStatisticsSettingsFromEnvironment();
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ("https://stats.example.org/HWStats.cgi", settings.endpoint);
    EXPECT_FALSE(settings.allowPlainHttp);
    EXPECT_EQ(28u, settings.salt.size());
    setenv(kHardwareStatisticsURLVariable, "", 1);
    EXPECT_FALSE(HardwareStatisticsSettingsFromEnvironment().enabled);
    unsetenv(kHardwareStatisticsURLVariable);
    settings = HardwareStatisticsSettingsFromEnvironment();
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ("", settings.endpoint);
    if (previous != nullptr)
        setenv(kHardwareStatisticsURLVariable, saved.c_str(), 1);
}
} // namespace
