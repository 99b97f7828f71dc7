#include <gtest/gtest.h>
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/DialogManager/DialogBackendRateMe.h"
#include "Services/iOS/DialogManager/DialogManager.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
class DialogBackendsTest : public NativeServicesTest
{
protected:
    bool CreateRateMe(const std::string& id, const BackendData& extra = {})
    {
        DialogManager_configure(6);
        FrameworkWrapper_initDictionary();
        const BackendData texts{{"rateme.title", "Rate"}, {"rateme.message", "Please"}, {"rateme.rate.button", "Now"},
                                {"rateme.later.button", "Later"}, {"rateme.application.identifier", "42"}};
        for (const auto& entry : texts)
            FrameworkWrapper_insertInDictionary(entry.first.c_str(), entry.second.c_str());
        for (const auto& entry : extra)
            FrameworkWrapper_insertInDictionary(entry.first.c_str(), entry.second.c_str());
        const bool created = DialogManager_createModule(id.c_str(), "DialogBackendRateMe");
        DialogManager_initModule(id.c_str());
        DrainMainQueue();
        return created;
    }
    bool Default(const char* id = "MyRateMe") { return DialogManager_requestDialog(id, 0); }
    void Press(int index)
    {
        DrainMainQueue();
        ASSERT_FALSE(GetShownHostAlerts().empty());
        ASSERT_TRUE(PressHostAlertButton(index));
    }
};

TEST_F(DialogBackendsTest, RateMeScheduleWalksTheTimeoutsAndRepeatsTheLast)
{
    const double start = clockNow;
    ASSERT_TRUE(CreateRateMe("MyRateMe"));
    EXPECT_FALSE(Default());
    SetClock(start + 899);
    EXPECT_FALSE(Default());
    SetClock(start + 900);
    ASSERT_TRUE(Default());
    // Each "later" moves to the next timeout: 1 day, 3 days, 7 days, then 7 days again.
    double now = start + 900;
    for (double gap : {86400.0, 259200.0, 604800.0, 604800.0})
    {
        Press(0);
        const std::vector<ReceivedMessage> received = TakeMessages();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].receiver, 6);
        EXPECT_EQ(received[0].module, "MyRateMe");
        EXPECT_EQ(received[0].Arguments(), std::vector<std::string>{"1"});
        SetClock(now + gap - 1);
        EXPECT_FALSE(Default()) << gap;
        SetClock(now + gap);
        ASSERT_TRUE(Default()) << gap;
        now += gap;
    }
}

TEST_F(DialogBackendsTest, AfterRateNowOnlyForcedRequestsShow)
{
    ASSERT_TRUE(CreateRateMe("MyRateMe"));
    ASSERT_TRUE(DialogManager_requestDialog("MyRateMe", 2));
    Press(1);
    EXPECT_EQ(TakeMessages()[0].Arguments(), std::vector<std::string>{"0"});
    EXPECT_EQ(GetHostOpenedURLs(), std::vector<std::string>{"itms-apps://store.localhost/en/app/id42"});
    SetClock(clockNow + 1e7);
    EXPECT_FALSE(DialogManager_requestDialog("MyRateMe", 0));
    EXPECT_FALSE(DialogManager_requestDialog("MyRateMe", 1));
    EXPECT_TRUE(DialogManager_requestDialog("MyRateMe", 2));
}

TEST_F(DialogBackendsTest, StateSurvivesARestartAndIsSharedByEveryRateMeModule)
{
    ASSERT_TRUE(CreateRateMe("MyRateMe"));
    ASSERT_TRUE(DialogManager_requestDialog("MyRateMe", 2));
    Press(1);
    // A restart: the store is read back from its file.
    std::string error;
    ASSERT_TRUE(GetStandardUserDefaults().Load(&error)) << error;
    DialogManager_disposeModule("MyRateMe");
    ASSERT_TRUE(CreateRateMe("Other"));
    EXPECT_FALSE(DialogManager_requestDialog("Other", 1));
}

TEST_F(DialogBackendsTest, TimeoutEntriesAreSortedAndTheIndexKeyIsNoTimeout)
{
    DialogManager_configure(6);
    const BackendData data{{"rateme.title", "t"},        {"rateme.message", "m"},
                           {"rateme.rate.button", "r"},  {"rateme.later.button", "l"},
                           {"rateme.url", "https://x"},  {"rateme.timeout.a", "60"},
                           {"rateme.timeout.b", "30"},   {"rateme.timeout.index", "7"}};
    std::shared_ptr<DialogBackendRateMe> backend = DialogBackendRateMe::Create("R", &data);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->GetTimeouts(), (std::vector<long long>{30, 60}));
    EXPECT_EQ(backend->GetRateMeUrl(), "https://x");
}

TEST_F(DialogBackendsTest, RateMeWithoutTextsOrAddressIsRefusedWithTheReasons)
{
    DialogManager_configure(6);
    FrameworkWrapper_initDictionary();
    EXPECT_FALSE(DialogManager_createModule("R", "DialogBackendRateMe"));
    const std::vector<std::string> log = TakeSystemLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "DialogBackendRateme(R): init:");
    EXPECT_EQ(log[2], "    Missing dialog title, use rateme.title to set a dialog title");
    EXPECT_EQ(log[log.size() - 2], "    Missing application identifier, use rateme.application.identifier to set an url");
    EXPECT_EQ(log.back(), "Failed to create backend DialogBackendRateMe");
}

TEST_F(DialogBackendsTest, InfoButtonsReportTheReverseOfTheirIndexAndPolicyOpensTheAddress)
{
    DialogManager_configure(6);
    FrameworkWrapper_initDictionary();
    const BackendData texts{{"info.title", "Info"}, {"info.message", "About"}, {"info.back.button", "Back"},
                            {"info.policy.button", "Policy"}, {"info.policy.url", "https://policy.test/"}};
    for (const auto& entry : texts)
        FrameworkWrapper_insertInDictionary(entry.first.c_str(), entry.second.c_str());
    ASSERT_TRUE(DialogManager_createModule("MyInfoDialog", "DialogBackendInfo"));
    DialogManager_initModule("MyInfoDialog");
    ASSERT_TRUE(DialogManager_requestDialog("MyInfoDialog", 0));
    Press(1);
    ASSERT_TRUE(DialogManager_requestDialog("MyInfoDialog", 0));
    Press(0);
    // Sent presses follow the alert's indexes: 1 is the policy.
    DialogManager_sendDialogButtonPressed("MyInfoDialog", 1);
    DrainMainQueue();
    std::vector<std::string> answers;
    for (const ReceivedMessage& message : TakeMessages())
        answers.push_back(message.Arguments().at(0));
    EXPECT_EQ(answers, (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_EQ(GetHostOpenedURLs(), (std::vector<std::string>{"https://policy.test/", "https://policy.test/"}));
    EXPECT_FALSE(DialogManager_requestDialog("Nobody", 2));
}
} // namespace
} // namespace servicestest
