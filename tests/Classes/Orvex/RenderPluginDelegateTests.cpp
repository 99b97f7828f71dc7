// Render delegates: only the operations a receiver answers reach it, the array delegate
// fans out in order to the list held at the call, and mainDisplayInited registers for the
// life-cycle notifications the receiver answers.
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "Classes/Orvex/OrvexRendering.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Platform/Host/NotificationCenter.h"
#include "tests/Classes/ShellDisplayFixture.h"

namespace
{
// Answers the operations it is given and logs each call with its name.
class LoggingReceiver : public RenderDelegateReceiver
{
public:
    LoggingReceiver(std::string name, std::set<RenderDelegateOperation> answers, std::vector<std::string>& log)
        : m_Name(std::move(name)), m_Answers(std::move(answers)), m_Log(log)
    {
    }
    bool Answers(RenderDelegateOperation operation) const override { return m_Answers.count(operation) != 0; }
    void MainDisplayInited(OrvexDisplaySurfaceBase*) override { m_Log.push_back(m_Name + " inited"); }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override
    {
        m_Log.push_back(m_Name + " before");
        params->sampleCount = 1;
    }
    void OnAfterMainDisplaySurfaceRecreate() override { m_Log.push_back(m_Name + " after"); }
    void OnFrameResolved() override { m_Log.push_back(m_Name + " resolved"); }
    void DidBecomeActive(const Notification&) override { m_Log.push_back(m_Name + " active"); }
    void WillTerminate(const Notification&) override { m_Log.push_back(m_Name + " terminate"); }

private:
    std::string m_Name;
    std::set<RenderDelegateOperation> m_Answers;
    std::vector<std::string>& m_Log;
};

const char* const kLifecycleNotifications[] = {
    "UIApplicationDidFinishLaunchingNotification", "UIApplicationDidBecomeActiveNotification",
    "UIApplicationWillResignActiveNotification",   "UIApplicationDidEnterBackgroundNotification",
    "UIApplicationWillEnterForegroundNotification", "UIApplicationWillTerminateNotification",
};

// An application delegate over the fixture's main display and view that attaches the
// plug-in when graphics comes up, as a delegate with a rendering plug-in does.
class AttachingAppController : public OrvexAppController
{
public:
    AttachingAppController(DisplayConnection* main, const std::shared_ptr<OrvexView>& view,
                           const std::shared_ptr<RenderDelegateReceiver>& plugin)
        : m_Plugin(plugin)
    {
        m_MainDisplay = main;
        m_OrvexView = view;
    }
    void ShouldAttachRenderDelegate() override { SetRenderDelegate(m_Plugin); }

private:
    std::shared_ptr<RenderDelegateReceiver> m_Plugin;
};

typedef ShellDisplayFixture RenderPluginShellTest;

std::vector<size_t> ObserverCounts()
{
    std::vector<size_t> counts;
    for (const char* name : kLifecycleNotifications)
        counts.push_back(GetNotificationCenter().GetObserverCount(name));
    return counts;
}
} // namespace

TEST(RenderPluginArrayDelegate, FansOutOnlyWhatEachDelegateAnswersInArrayOrder)
{
    std::vector<std::string> log;
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    auto first = std::make_shared<LoggingReceiver>(
        "first", std::set<RenderDelegateOperation>{kRenderDelegateOnFrameResolved, kRenderDelegateDidBecomeActive},
        log);
    auto silent = std::make_shared<LoggingReceiver>("silent", std::set<RenderDelegateOperation>{}, log);
    auto second = std::make_shared<LoggingReceiver>(
        "second",
        std::set<RenderDelegateOperation>{kRenderDelegateOnBeforeMainDisplaySurfaceRecreate,
                                          kRenderDelegateOnFrameResolved, kRenderDelegateMainDisplayInited},
        log);
    array->SetDelegateArray({first, silent, second});

    const std::vector<size_t> before = ObserverCounts();
    OrvexDisplaySurfaceBase surface;
    array->MainDisplayInited(&surface);
    EXPECT_EQ(&surface, array->GetMainDisplaySurface());
    // The array answers five of the six life-cycle operations: all but didFinishLaunching.
    const std::vector<size_t> after = ObserverCounts();
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(before[i] + (i == 0 ? 0u : 1u), after[i]) << kLifecycleNotifications[i];

    RenderingSurfaceParams params = {4, -1, -1, 0, 0, 0};
    array->OnBeforeMainDisplaySurfaceRecreate(&params);
    array->OnAfterMainDisplaySurfaceRecreate();
    array->OnFrameResolved();
    GetNotificationCenter().Post("UIApplicationDidBecomeActiveNotification", nullptr);
    GetNotificationCenter().Post("UIApplicationWillTerminateNotification", nullptr);
    EXPECT_EQ((std::vector<std::string>{"second inited", "second before", "first resolved", "second resolved",
                                        "first active"}),
              log);
    // The receiver lowered the sample count the rebuild will use.
    EXPECT_EQ(1, params.sampleCount);

    // A list replaced later is the one the next call goes to; a gone delegate hears nothing.
    log.clear();
    array->SetDelegateArray({second});
    array->OnFrameResolved();
    array.reset();
    GetNotificationCenter().Post("UIApplicationDidBecomeActiveNotification", nullptr);
    EXPECT_EQ((std::vector<std::string>{"second resolved"}), log);
}

TEST(RenderPluginDelegate, AnswersOnlyMainDisplayInitedAndRegistersForNothingItDoesNotAnswer)
{
    auto plain = std::make_shared<RenderPluginDelegate>();
    EXPECT_TRUE(plain->Answers(kRenderDelegateMainDisplayInited));
    EXPECT_FALSE(plain->Answers(kRenderDelegateOnFrameResolved));
    const std::vector<size_t> before = ObserverCounts();
    OrvexDisplaySurfaceBase surface;
    plain->MainDisplayInited(&surface);
    EXPECT_EQ(&surface, plain->GetMainDisplaySurface());
    EXPECT_EQ(before, ObserverCounts());
}

// The shell tells the attached delegate of the main display's surface once graphics is up,
// of the first rebuild around it, then of one resolved frame per display per frame.
TEST_F(RenderPluginShellTest, TheAttachedDelegateHearsTheSurfaceTheRebuildAndEachResolvedFrame)
{
    std::vector<std::string> log;
    auto array = std::make_shared<RenderPluginArrayDelegate>();
    array->SetDelegateArray({std::make_shared<LoggingReceiver>(
        "plugin",
        std::set<RenderDelegateOperation>{kRenderDelegateMainDisplayInited,
                                          kRenderDelegateOnBeforeMainDisplaySurfaceRecreate,
                                          kRenderDelegateOnAfterMainDisplaySurfaceRecreate,
                                          kRenderDelegateOnFrameResolved},
        log)});
    AttachingAppController controller(m_Main, m_View, array);
    controller.CallbackGfxInited();
    ASSERT_NE(nullptr, m_Main->GetSurface());
    EXPECT_EQ(m_Main->GetSurface(), array->GetMainDisplaySurface());
    EXPECT_EQ((std::vector<std::string>{"plugin inited", "plugin before", "plugin after"}), log);
    // The plug-in's lowered sample count is what the surface was built with.
    EXPECT_EQ(1, m_Main->GetSurface()->sampleCount);

    log.clear();
    const uint8_t colour[4] = {0, 0, 255, 255};
    int width = 0;
    int height = 0;
    ClearAndPresent(colour, width, height);
    ClearAndPresent(colour, width, height);
    EXPECT_EQ((std::vector<std::string>{"plugin resolved", "plugin resolved"}), log);
}
