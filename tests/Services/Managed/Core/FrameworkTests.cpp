#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <thread>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "ScriptAPI/Texture2D.h"
#include "Services/Managed/Core/Framework.h"
#include "Services/Managed/Core/LambdaReceiver.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace servicestest
{
namespace
{
using kvutil::Framework;

class FrameworkTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
    }
    void TearDown() override
    {
        Framework::SetTextureEncoder(nullptr);
        ManagedServicesTest::TearDown();
    }
};

TEST_F(FrameworkTest, ATwoButtonDialogRunsOnlyThePressedActionADrainLater)
{
    struct Case
    {
        int press;
        std::vector<std::string> expected;
    };
    for (const Case& test : {Case{0, {"cancel"}}, Case{1, {"default"}}})
    {
        std::vector<std::string> ran;
        Framework::DisplaySystemDialog(
            "T", "M", "Yes", [&ran] { ran.push_back("default"); }, "No", [&ran] { ran.push_back("cancel"); });
        DrainMainQueue();
        ASSERT_EQ(GetShownHostAlerts().size(), 1u);
        ASSERT_TRUE(PressHostAlertButton(test.press));
        EXPECT_TRUE(ran.empty());
        Frame();
        EXPECT_EQ(ran, test.expected);
    }
    EXPECT_EQ(kvinternal::LambdaReceiver::GetPendingCount(), 0u);
}

TEST_F(FrameworkTest, AnOtherAnswerRunsNeitherActionAndAnAnswerComesOnce)
{
    std::vector<std::string> ran;
    Framework::DisplaySystemDialog(
        "T", "M", "Yes", [&ran] { ran.push_back("default"); }, "No", [&ran] { ran.push_back("cancel"); });
    ASSERT_EQ(kvinternal::LambdaReceiver::GetPendingCount(), 1u);
    // The handler ids count from 1.
    const int32_t receiver = kvinternal::LambdaReceiver::Instance().GetReceiverId();
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "", kvinternal::MakeArguments({"2"}));
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "", kvinternal::MakeArguments({"1"}));
    Frame();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(kvinternal::LambdaReceiver::GetPendingCount(), 0u);
}

TEST_F(FrameworkTest, AOneButtonDialogWantsNoAnswerAndUsesTheOkText)
{
    kvutil::Language::LoadFromText("\"T_INFO_OK\" = \"Fine\";");
    Framework::DisplaySystemDialog("T", "M");
    DrainMainQueue();
    ASSERT_EQ(GetShownHostAlerts().size(), 1u);
    EXPECT_EQ(GetShownHostAlerts()[0].buttons, std::vector<std::string>{"Fine"});
    EXPECT_EQ(kvinternal::LambdaReceiver::GetPendingCount(), 0u);
}

TEST_F(FrameworkTest, HttpGetAnswersTheCompletionInTheDrain)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    LoopbackHttpServer::Response missing;
    missing.status = 404;
    missing.body = "nf";
    server.Route("/nf", missing);
    std::vector<std::pair<int32_t, std::optional<std::vector<uint8_t>>>> answers;
    const auto record = [&answers](int32_t status, const std::optional<std::vector<uint8_t>>& body) {
        answers.emplace_back(status, body);
    };
    Framework::HttpGetRequest(server.GetURL("/nf"), record);
    const std::string gone = server.GetURL("/x");
    for (int i = 0; i < 500 && answers.empty(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frame();
    }
    server.Stop();
    Framework::HttpGetRequest(gone, record);
    for (int i = 0; i < 500 && answers.size() < 2; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Frame();
    }
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].first, 404);
    ASSERT_TRUE(answers[0].second.has_value());
    EXPECT_EQ(std::string(answers[0].second->begin(), answers[0].second->end()), "nf");
    EXPECT_EQ(answers[1].first, 0);
    EXPECT_FALSE(answers[1].second.has_value());
}

TEST_F(FrameworkTest, GalleryNamesEndInJpegAndAMissingTextureAnswersFalseADrainLater)
{
    EXPECT_EQ(Framework::GalleryFileName("photo"), "photo.jpg");
    EXPECT_EQ(Framework::GalleryFileName("photo.JPG"), "photo.JPG");
    EXPECT_EQ(Framework::GalleryFileName("photo.jpeg"), "photo.jpeg");
    std::vector<std::string> answers;
    Framework::SaveToGallery(nullptr, "g", "photo",
                             [&answers](bool success, const std::string& link) {
                                 answers.push_back((success ? "true:" : "false:") + link);
                             });
    EXPECT_TRUE(answers.empty());
    Frame();
    EXPECT_EQ(answers, std::vector<std::string>{"false:"});
}

TEST_F(FrameworkTest, SharingATextureWritesAFileAndRemovesItWhenTheSheetCloses)
{
    Framework::SetTextureEncoder([](const OrvexEngine::Texture2D&, int quality) {
        EXPECT_EQ(quality, 100);
        return std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xD9};
    });
    Framework::Share("t", "m", Ref<OrvexEngine::Texture2D>());
    EXPECT_TRUE(GetOpenHostShareSheets().empty());
    Framework::Share("t", "m", NewScriptObject<OrvexEngine::Texture2D>(2, 2));
    ASSERT_EQ(GetOpenHostShareSheets().size(), 1u);
    const std::string folder = Framework::GetSharedPictureFolder();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    EXPECT_EQ(name.rfind("Framework-", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
    ASSERT_TRUE(CloseHostShareSheet(false));
    EXPECT_TRUE(std::filesystem::exists(files[0]));
    Frame();
    EXPECT_FALSE(std::filesystem::exists(files[0]));
}

TEST_F(FrameworkTest, DatesPassWholeSecondsCutTowardZero)
{
    EXPECT_EQ(Framework::TimestampSeconds(10.0), 10);
    EXPECT_EQ(Framework::TimestampSeconds(-0.5), 0);
    EXPECT_EQ(Framework::GetViewState(), kvutil::ViewState::VIEWSTATE_FULLSCREEN);
    EXPECT_EQ(Framework::GetVendorName(), std::optional<std::string>("Apple"));
}

// The device requests that want no answer reach the device as they are made.
TEST_F(FrameworkTest, DeviceRequestsReachTheDevice)
{
    Framework::OpenURL("https://example.test/page");
    Framework::OpenRateMe("123456789");
    ASSERT_EQ(GetHostOpenedURLs().size(), 2u);
    EXPECT_EQ(GetHostOpenedURLs()[0], "https://example.test/page");
    EXPECT_NE(GetHostOpenedURLs()[1].find("123456789"), std::string::npos) << GetHostOpenedURLs()[1];

    Framework::Vibrate(0.5f);
    EXPECT_EQ(GetHostVibrationCount(), 1);
    Framework::SetKeepScreenOn(true);
    EXPECT_TRUE(IsHostIdleTimerDisabled());
    Framework::SetKeepScreenOn(false);
    EXPECT_FALSE(IsHostIdleTimerDisabled());

    Framework::RequestNotificationPermission();
    EXPECT_EQ(GetHostNotificationPermissionRequests(), 1);
    Framework::ScheduleNotification("Title", "Come back", 60);
    ASSERT_EQ(GetScheduledHostLocalNotifications().size(), 1u);
    EXPECT_EQ(GetScheduledHostLocalNotifications()[0].alertBody, "Come back");
    EXPECT_EQ(GetScheduledHostLocalNotifications()[0].badgeNumber, 0);
    Framework::ScheduleNotification("Title", "With badge", "", "", true, 30);
    ASSERT_EQ(GetScheduledHostLocalNotifications().size(), 2u);
    EXPECT_EQ(GetScheduledHostLocalNotifications()[1].badgeNumber, 1);
    Framework::RemoveAllNotifications();
    EXPECT_TRUE(GetScheduledHostLocalNotifications().empty());
}

TEST_F(FrameworkTest, TheInfoTextListsEachDisclaimerOnceAfterTheVersion)
{
    kvutil::Language::LoadFromText("\"T_APPNAME\" = \"Pitch\";\n\"T_INFO_DISCLAIMER_GOOGLE\" = \"G\";\n");
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor("Again", "1", "T_INFO_DISCLAIMER_GOOGLE"));
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor("Other", "1", "T_INFO_DISCLAIMER_SUPERSONIC"));
    const std::string version = Framework::GetVersionNumber().value_or("");
    const std::string head = "T_INFO_COPYRIGHT\nT_INFO_VENDOR\nPitch\nT_INFO_SUPPORT_EMAIL\nv." + version + "\n\n";
    EXPECT_EQ(Framework::GetDefaultInfoText(std::string()), head + "G\n\nT_INFO_DISCLAIMER_SUPERSONIC");
    EXPECT_EQ(Framework::GetDefaultInfoText(std::string("Custom")), head + "Custom\n\nG\n\nT_INFO_DISCLAIMER_SUPERSONIC");
}
} // namespace
} // namespace servicestest
