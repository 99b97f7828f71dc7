// The pure rules of the frame timer and the rendering-API choice, and the choice itself
// over the system version, the build settings' list and what can be created here.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Classes/OrvexAppController.h"
#include "Classes/RenderingAPISelection.h"
#include "Classes/ShellState.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/SystemVersion.h"

TEST(DisplayLinkIntervals, FollowTheTargetFrameRateAtCreationAndOnChange)
{
    struct Case
    {
        int rate;
        int linkRate;
        int atCreation;
        int onChange;
    };
    const Case cases[] = {
        {-1, 30, 2, 1}, {0, 30, 2, 1},  {1, 1, 60, 60}, {25, 25, 2, 2}, {30, 30, 2, 2},
        {45, 45, 1, 1}, {60, 60, 1, 1}, {61, 60, 1, 1}, {120, 60, 1, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.linkRate, DisplayLinkFrameRateFromTarget(c.rate)) << c.rate;
        EXPECT_EQ(c.atCreation, DisplayLinkIntervalForCreation(c.linkRate)) << c.rate;
        EXPECT_EQ(c.onChange, DisplayLinkIntervalForRateChange(c.rate)) << c.rate;
    }
    // A rate that skipped the clamp gives no interval, which the creation reports.
    EXPECT_EQ(0, DisplayLinkIntervalForCreation(0));
}

TEST(PreferredRenderingAPIs, MapTheFirstThreeKnownEntriesAndFallBackToOpenGLES2)
{
    struct Case
    {
        std::vector<int32_t> list;
        std::vector<int32_t> preferred;
    };
    const Case cases[] = {
        {{}, {apiOpenGLES2}},
        {{16, 11}, {apiMetal, apiOpenGLES3}},
        {{8, 11, 16}, {apiOpenGLES2, apiOpenGLES3, apiMetal}},
        {{4, 11}, {apiOpenGLES3}},
        {{4, 17, 2}, {apiOpenGLES2}},
        // Only the first three entries count.
        {{4, 4, 4, 11}, {apiOpenGLES2}},
        {{11, 11, 8, 16}, {apiOpenGLES3, apiOpenGLES3, apiOpenGLES2}},
    };
    for (const Case& c : cases)
    {
        int32_t out[3] = {-1, -1, -1};
        const int count = GetPreferredRenderingAPIs(c.list.data(), c.list.size(), out);
        EXPECT_EQ(c.preferred, std::vector<int32_t>(out, out + count)) << ::testing::PrintToString(c.list);
    }
}

TEST(SystemVersionCheck, ComparesDotSeparatedNumbersAsNumbers)
{
    struct Case
    {
        const char* version;
        const char* minimum;
        bool atLeast;
    };
    const Case cases[] = {
        {"8.0", "8.0", true}, {"8", "8.0", true},    {"7.1.2", "8.0", false}, {"10.0", "8.1", true},
        {"8.0.1", "8.1", false}, {"9.3", "7.0", true}, {"8.1", "8.1", true},   {"", "7.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.atLeast, IsSystemVersionAtLeast(c.version, c.minimum)) << c.version << " vs " << c.minimum;
}

namespace
{
void* gFakeMetalDevice = nullptr;
int gMetalUnloads = 0;

class RenderingAPISelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_BackEnd.Open(&error)) << error;
        gMetalUnloads = 0;
    }
    void TearDown() override
    {
        ResetShellRenderingRecord();
        SetShellMetalSupport(ShellMetalSupport());
        SetHostSystemVersion("");
        ResetShellState();
        GLContext::SetCurrent(nullptr);
        m_BackEnd.Close();
    }
    int Select(const char* version, std::vector<int32_t> list, void* metalDevice)
    {
        ResetShellRenderingRecord();
        SetHostSystemVersion(version);
        CheckSystemVersion();
        gFakeMetalDevice = metalDevice;
        ShellMetalSupport metal;
        metal.loadFramework = [](const char* path) {
            return std::string(path) == "/System/Library/Frameworks/Metal.framework";
        };
        metal.createSystemDefaultDevice = [] { return gFakeMetalDevice; };
        metal.unloadFramework = [] { ++gMetalUnloads; };
        SetShellMetalSupport(metal);
        return SelectShellRenderingAPI(list.data(), list.size());
    }

    HeadlessBackEnd m_BackEnd;
};
} // namespace

TEST_F(RenderingAPISelectionTest, TakesTheFirstAPIThisSystemCanCreate)
{
    int device = 0;
    struct Case
    {
        const char* version;
        std::vector<int32_t> list;
        void* metalDevice;
        int api;
        int unloads;
    };
    const Case cases[] = {
        {"7.1", {16, 11}, &device, apiOpenGLES3, 0},
        {"8.0", {16, 11}, &device, apiMetal, 0},
        // A framework without a device falls through and is unloaded.
        {"9.3", {16, 11}, nullptr, apiOpenGLES3, 1},
        {"9.3", {}, &device, apiOpenGLES2, 0},
        {"6.1", {11}, nullptr, apiNone, 0},
        {"6.1", {11, 8}, nullptr, apiOpenGLES2, 0},
    };
    for (const Case& c : cases)
    {
        gMetalUnloads = 0;
        EXPECT_EQ(c.api, Select(c.version, c.list, c.metalDevice)) << c.version;
        EXPECT_EQ(c.api, OrvexSelectedRenderingAPI());
        EXPECT_EQ(c.unloads, gMetalUnloads) << c.version;
        const bool gl = c.api == apiOpenGLES2 || c.api == apiOpenGLES3;
        ASSERT_EQ(gl, ShellEAGLContext() != nullptr) << c.version;
        if (gl)
        {
            EXPECT_EQ(c.api, ShellEAGLContext()->GetAPI());
        }
        EXPECT_EQ(c.api == apiMetal ? &device : nullptr, ShellMetalDevice());
    }
}

TEST_F(RenderingAPISelectionTest, ChoosingTwiceIsReportedAndKeepsTheFirstChoice)
{
    ASSERT_EQ(apiOpenGLES3, Select("9.3", {11}, nullptr));
    const int failures = HostAssertionFailureCount();
    std::vector<int32_t> gles2 = {8};
    EXPECT_EQ(apiOpenGLES3, SelectShellRenderingAPI(gles2.data(), gles2.size()));
    EXPECT_EQ(failures + 1, HostAssertionFailureCount());
    EXPECT_EQ(apiOpenGLES3, OrvexSelectedRenderingAPI());
}
