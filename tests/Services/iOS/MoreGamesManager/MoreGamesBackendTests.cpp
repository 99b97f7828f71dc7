#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>
#include "Classes/ShellState.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/OrvexViewHandling.h"
#include "Classes/UI/ShellWindow.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/HostAnimations.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/Host/MainBundle.h"
#include "Platform/Host/NotificationCenter.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/MoreGamesManager/MGViewController.h"
#include "Services/iOS/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Services/iOS/MoreGamesManager/MoreGamesFiles.h"
#include "Services/iOS/MoreGamesManager/MoreGamesManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesPackage.h"
#include "Services/iOS/MoreGamesManager/MoreGamesThread.h"
#include "tests/Services/iOS/MoreGamesManager/MoreGamesZip.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"
#include "tests/TestSupport/FileContents.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace
{
using servicestest::MakeZip;
using servicestest::ZipEntry;

constexpr int32_t kReceiver = 41;
constexpr char kModule[] = "MyMoreGames";
constexpr char kBundle[] = "com.example.football";

HostViewRef MakeView(float width, float height)
{
    HostRect frame;
    frame.width = width;
    frame.height = height;
    return std::make_shared<HostView>(frame);
}

class QuietViewHost : public OrvexViewHandlingHost
{
public:
    HostViewRef CreateRenderingView() override { return MakeView(1024.0f, 768.0f); }
    void RenderingViewWillRotate(int, int) override {}
    void RenderingViewDidRotate() override {}
    void RecreateRenderingSurface() override {}
    void LayoutRenderingView() override {}
    void FinishRendering() override {}
    bool IsApplicationReady() const override { return false; }
    void SetApplicationReady() override {}
    void SetPresentSuppressed(bool) override {}
    void RunFrameStep() override {}
    void Repaint() override {}
};

void WritePng(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
    std::ofstream out(path, std::ios::binary);
    EncodePNGImage(pixels.data(), width, height, width * 4, kTexFormatRGBA32, &out,
                   [](void* output, const void* data, size_t size) {
                       static_cast<std::ofstream*>(output)->write(static_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
                   });
}

// The back end against a more-games server on 127.0.0.1, over the shell's root view on a
// 1024 x 768 landscape screen, with the documents and bundle folders in the test's folder.
class MoreGamesBackendTest : public servicestest::NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        documents = folder + "/Documents";
        std::filesystem::create_directories(documents);
        MoreGamesFiles::SetDocumentsFolderOverride(documents);
        savedBundle = GetMainBundleFolder();
        std::filesystem::create_directories(folder + "/bundle");
        SetMainBundleFolder(folder + "/bundle");
        WritePng(folder + "/bundle/mg_continue@2x.png", 100, 400);
        GetMainBundleInfo().GetString("CFBundleIdentifier", savedIdentifier);
        GetMainBundleInfo().SetString("CFBundleIdentifier", kBundle);

        ASSERT_TRUE(server.Start());
        server.Route("/ios.md5", [this](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.body = checksumText;
            return response;
        });
        server.Route("/ios.zip", [this](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.body = package;
            return response;
        });
        SetPackage({{"index.html", "<p>page one</p>"}});

        CheckSystemVersion();
        GetIPhoneScreenState() = IPhoneScreenState();
        CreateScreenManager();
        handling = std::make_unique<OrvexViewHandling>(host);
        SetOrvexViewHandling(handling.get());
        HostRect frame;
        frame.width = 1024.0f;
        frame.height = 768.0f;
        window = std::make_shared<ShellWindow>(frame);
        handling->SetWindow(window);
        handling->SetOrvexView(handling->CreateOrvexView());
        GetIPhoneScreenState().requestedOrientation = kLandscapeLeft;
        handling->CreateUI();
        handling->ShowGameUI();
        SetMainHostScreen(&screen);
        GetHostStatusBar().orientation = 4;

        RegisterBuiltInBackendFactories();
        MoreGamesManager_configure(kReceiver);
    }

    void TearDown() override
    {
        MoreGamesThread::WaitUntilIdle();
        MoreGamesBackendRichMoreGames::Reset();
        GetNativeMoreGamesManager().Reset();
        MoreGamesFiles::SetDocumentsFolderOverride(std::string());
        SetMainBundleFolder(savedBundle);
        GetMainBundleInfo().SetString("CFBundleIdentifier", savedIdentifier);
        SetMainHostScreen(nullptr);
        HideActivityIndicator();
        HideSplashScreen();
        SetOrvexViewHandling(nullptr);
        handling.reset();
        window.reset();
        DestroyScreenManager();
        GetIPhoneScreenState() = IPhoneScreenState();
        GetNotificationCenter().Clear();
        ResetViewControllerStatusBarCache();
        ResetShellState();
        ResetHostAnimations();
        GetHostStatusBar() = HostStatusBar();
        server.Stop();
        NativeServicesTest::TearDown();
    }

    void SetPackage(const std::vector<ZipEntry>& entries)
    {
        package = MakeZip(entries, folder + "/zips");
        checksumText = MoreGamesPackageMd5(reinterpret_cast<const uint8_t*>(package.data()), package.size()) + "\n";
    }

    void CreateModule(const std::string& server, bool allowHttp = true)
    {
        InitConfigurationDictionary();
        InsertInConfigurationDictionary("moregames.debug.logs", "true");
        InsertInConfigurationDictionary("moregames.server", server);
        if (allowHttp)
            InsertInConfigurationDictionary("moregames.allow.http", "true");
        ASSERT_TRUE(MoreGamesManager_createModule(kModule, "MoreGamesBackendRichMoreGames"));
        MoreGamesManager_initModule(kModule);
        DrainMainQueue();
    }

    // One display, its main-queue work and the download it started.
    std::vector<servicestest::ReceivedMessage> Display()
    {
        MoreGamesManager_displayMoreGames(kModule);
        DrainMainQueue();
        MoreGamesThread::WaitUntilIdle();
        return TakeMessages();
    }

    std::string StoredChecksum()
    {
        std::string stored;
        GetStandardUserDefaults().GetString(kMoreGamesChecksumDefault, &stored);
        return stored;
    }

    void RunHttpUntilOpened()
    {
        for (int round = 0; round < 100 && GetHostOpenedURLs().empty(); ++round)
        {
            GetHttpMainQueue().WaitForPending(0.05);
            GetHttpMainQueue().RunPending();
        }
    }

    std::string documents;
    std::string savedBundle;
    std::string savedIdentifier;
    LoopbackHttpServer server;
    std::string package;
    std::string checksumText;
    HostScreen screen{1024.0f, 768.0f, 1.0f};
    QuietViewHost host;
    std::unique_ptr<OrvexViewHandling> handling;
    std::shared_ptr<ShellWindow> window;
};

bool IsPlayButtonAnswer(const servicestest::ReceivedMessage& message)
{
    return message.receiver == kReceiver && message.method == 0 && message.module == kModule;
}

TEST_F(MoreGamesBackendTest, TheFirstRunContinuesAtOnceAndDownloadsThePage)
{
    CreateModule(server.GetURL(""));
    const std::vector<servicestest::ReceivedMessage> answers = Display();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(IsPlayButtonAnswer(answers[0]));
    EXPECT_EQ(MoreGamesBackendRichMoreGames::GetPageControllerOnScreen(), nullptr);
    EXPECT_EQ(ReadFileContents(documents + "/mg/index.html"), "<p>page one</p>");
    EXPECT_EQ(StoredChecksum() + "\n", checksumText);
}

TEST_F(MoreGamesBackendTest, TheSecondRunShowsThePageCopyUntilContinue)
{
    CreateModule(server.GetURL(""));
    Display();
    EXPECT_TRUE(Display().empty());
    MGViewController* page = MoreGamesBackendRichMoreGames::GetPageControllerOnScreen();
    ASSERT_NE(page, nullptr);
    const std::string copy = documents + "/mg/index?source=" + kBundle + "&.html";
    EXPECT_EQ(ReadFileContents(copy), "<p>page one</p>");
    EXPECT_EQ(page->GetWebView()->GetRequestURL(), MakeFileURL(copy));
    EXPECT_FALSE(page->GetWebView()->ScalesPageToFit());
    // 768 / 400 of a 100-wide image: a 192-wide strip at the right edge.
    const HostRect button = page->GetContinueButton()->GetFrame();
    EXPECT_FLOAT_EQ(button.x, 832.0f);
    EXPECT_FLOAT_EQ(button.width, 192.0f);
    EXPECT_FLOAT_EQ(button.height, 768.0f);
    EXPECT_FLOAT_EQ(page->GetWebView()->GetFrame().width, 832.0f);
    EXPECT_EQ(page->GetContinueImage(), "mg_continue@2x.png");
    const std::shared_ptr<HostView> view = page->GetView();
    EXPECT_EQ(view->GetSuperview(), FrameworkWrapper::GetViewController()->GetView().get());

    page->ClickContinue();
    const std::vector<servicestest::ReceivedMessage> answers = TakeMessages();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(IsPlayButtonAnswer(answers[0]));
    EXPECT_EQ(MoreGamesBackendRichMoreGames::GetPageControllerOnScreen(), nullptr);
    EXPECT_EQ(view->GetSuperview(), nullptr);
}

TEST_F(MoreGamesBackendTest, AnUnchangedChecksumRequestsNoPackage)
{
    CreateModule(server.GetURL(""));
    Display();
    // White space and line ends around the text do not count.
    checksumText = " " + checksumText + "\r\n";
    Display();
    MoreGamesBackendRichMoreGames::Reset();
    Display();
    EXPECT_EQ(server.GetRequestsTo("/ios.md5").size(), 3u);
    EXPECT_EQ(server.GetRequestsTo("/ios.zip").size(), 1u);
}

TEST_F(MoreGamesBackendTest, AMissingIndexFetchesThePackageAgain)
{
    CreateModule(server.GetURL(""));
    Display();
    std::filesystem::remove(documents + "/mg/index.html");
    EXPECT_EQ(Display().size(), 1u);
    EXPECT_EQ(server.GetRequestsTo("/ios.zip").size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(documents + "/mg/index.html"));
}

TEST_F(MoreGamesBackendTest, ANewPackageReplacesTheOldPageWhole)
{
    CreateModule(server.GetURL(""));
    SetPackage({{"index.html", "one"}, {"old.css", "old"}});
    Display();
    SetPackage({{"index.html", "two"}});
    Display();
    EXPECT_EQ(ReadFileContents(documents + "/mg/index.html"), "two");
    EXPECT_FALSE(std::filesystem::exists(documents + "/mg/old.css"));
    EXPECT_EQ(StoredChecksum() + "\n", checksumText);
    // Nothing is left beside the page's folder.
    for (const auto& entry : std::filesystem::directory_iterator(documents))
        EXPECT_EQ(entry.path().filename(), "mg");
}

TEST_F(MoreGamesBackendTest, ARefusedPackageKeepsTheOldPageAndChecksum)
{
    CreateModule(server.GetURL(""));
    Display();
    const std::string oldChecksum = StoredChecksum();
    struct Case
    {
        const char* what;
        std::vector<ZipEntry> entries;
        bool wrongChecksum;
        const char* logged;
    };
    const Case cases[] = {
        {"escaping entry", {{"index.html", "evil page"}, {"../evil.txt", "evil"}}, false,
         "Error unpacking zip file. Device full?"},
        {"wrong md5", {{"index.html", "other page"}}, true,
         "Error: the zip file does not match its md5, server copy might be broken."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetPackage(c.entries);
        if (c.wrongChecksum)
            checksumText = "0123456789abcdef0123456789abcdef\n";
        TakeSystemLog();
        Display();
        const std::vector<std::string> log = TakeSystemLog();
        EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end());
        EXPECT_EQ(ReadFileContents(documents + "/mg/index.html"), "<p>page one</p>");
        EXPECT_FALSE(std::filesystem::exists(documents + "/evil.txt"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/evil.txt"));
        EXPECT_EQ(StoredChecksum(), oldChecksum);
        MoreGamesBackendRichMoreGames::Reset();
    }
}

TEST_F(MoreGamesBackendTest, ServerFailuresAreLoggedAndChangeNothing)
{
    CreateModule(server.GetURL("/missing"));
    Display();
    const std::vector<std::string> log = TakeSystemLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Error finding md5. Probably server down."), log.end());
    EXPECT_FALSE(std::filesystem::exists(documents + "/mg/index.html"));
    EXPECT_EQ(StoredChecksum(), "");
}

TEST_F(MoreGamesBackendTest, PlainHttpIsUsedOnlyWhereASettingAllowsIt)
{
    struct Case
    {
        const char* server;
        bool allowHttp;
        const char* expected;
    };
    const Case cases[] = {
        {"https://games.example/", false, "https://games.example"},
        {"http://127.0.0.1:8080", false, ""},
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080"},
        {"ftp://games.example", true, ""},
        {"", true, ""},
    };
    for (const Case& c : cases)
    {
        BackendData data;
        data["moregames.server"] = c.server;
        if (c.allowHttp)
            data["moregames.allow.http"] = "true";
        EXPECT_EQ(MoreGamesBackendRichMoreGames::CheckedServer(&data), c.expected) << c.server;
    }
    // Without an allowed server the page on disk is still shown; nothing is fetched.
    CreateModule(server.GetURL(""), false);
    EXPECT_EQ(Display().size(), 1u);
    EXPECT_EQ(server.GetRequestCount(), 0u);
}

TEST_F(MoreGamesBackendTest, ASecondDisplayWhileThePageIsShownDoesNothing)
{
    CreateModule(server.GetURL(""));
    Display();
    Display();
    MGViewController* page = MoreGamesBackendRichMoreGames::GetPageControllerOnScreen();
    ASSERT_NE(page, nullptr);
    const size_t checks = server.GetRequestsTo("/ios.md5").size();
    EXPECT_TRUE(Display().empty());
    EXPECT_EQ(MoreGamesBackendRichMoreGames::GetPageControllerOnScreen(), page);
    EXPECT_EQ(server.GetRequestsTo("/ios.md5").size(), checks);
}

TEST_F(MoreGamesBackendTest, LinksOpenOnlyWebAndStoreAddresses)
{
    CreateModule(server.GetURL(""));
    Display();
    Display();
    MGViewController* page = MoreGamesBackendRichMoreGames::GetPageControllerOnScreen();
    ASSERT_NE(page, nullptr);
    const std::string shown = page->GetWebView()->GetRequestURL();

    page->GetWebView()->ClickLink("file:///etc/passwd");
    page->GetWebView()->ClickLink("javascript:alert(1)");
    EXPECT_TRUE(GetHostOpenedURLs().empty());
    EXPECT_FALSE(page->IsActivityIndicatorAnimating());

    page->GetWebView()->ClickLink("itms-apps://store.example/app/id1");
    EXPECT_EQ(GetHostOpenedURLs(), std::vector<std::string>{"itms-apps://store.example/app/id1"});
    ResetHostDeviceEffects();

    server.Route("/game", LoopbackHttpServer::Response());
    page->GetWebView()->ClickLink(server.GetURL("/game"));
    EXPECT_TRUE(page->IsActivityIndicatorAnimating());
    RunHttpUntilOpened();
    EXPECT_EQ(page->GetITunesURL(), server.GetURL("/game"));
    EXPECT_EQ(GetHostOpenedURLs(), std::vector<std::string>{server.GetURL("/game")});
    EXPECT_FALSE(page->IsActivityIndicatorAnimating());
    // A redirected link keeps the address that answered with the last redirect.
    ResetHostDeviceEffects();
    server.RouteRedirect("/referral", 302, server.GetURL("/game"));
    page->GetWebView()->ClickLink(server.GetURL("/referral"));
    RunHttpUntilOpened();
    EXPECT_EQ(GetHostOpenedURLs(), std::vector<std::string>{server.GetURL("/referral")});
    // The page itself never changed.
    EXPECT_EQ(page->GetWebView()->GetRequestURL(), shown);
}

TEST_F(MoreGamesBackendTest, WithoutAViewToShowItOnThePlayerContinuesAtOnce)
{
    CreateModule(server.GetURL(""));
    Display();
    SetOrvexViewHandling(nullptr);
    EXPECT_EQ(Display().size(), 1u);
    EXPECT_EQ(MoreGamesBackendRichMoreGames::GetPageControllerOnScreen(), nullptr);
    SetOrvexViewHandling(handling.get());
}
} // namespace

namespace
{
TEST_F(MoreGamesBackendTest, InPortraitTheButtonIsAStripAtTheTop)
{
    WritePng(folder + "/bundle/mg_continue-portrait@2x.png", 400, 100);
    GetHostStatusBar().orientation = 1;
    SetMainHostScreen(nullptr);
    HostScreen portrait(768.0f, 1024.0f, 1.0f);
    SetMainHostScreen(&portrait);
    CreateModule(server.GetURL(""));
    Display();
    Display();
    MGViewController* page = MoreGamesBackendRichMoreGames::GetPageControllerOnScreen();
    ASSERT_NE(page, nullptr);
    // 768 / 400 of a 100-high image.
    const HostRect button = page->GetContinueButton()->GetFrame();
    EXPECT_FLOAT_EQ(button.y, 0.0f);
    EXPECT_FLOAT_EQ(button.width, 768.0f);
    EXPECT_FLOAT_EQ(button.height, 192.0f);
    EXPECT_FLOAT_EQ(page->GetWebView()->GetFrame().y, 192.0f);
    EXPECT_FLOAT_EQ(page->GetWebView()->GetFrame().height, 832.0f);
    MoreGamesBackendRichMoreGames::Reset();
    SetMainHostScreen(&screen);
}
} // namespace
