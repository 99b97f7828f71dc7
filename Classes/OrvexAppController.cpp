#include "Classes/OrvexAppController.h"
#include "Classes/ServiceShutdown.h"
#include "Classes/ShellServiceHooks.h"
#include <cstdio>
#include <cstdlib>
#include <functional>
#include "Classes/Orvex/CameraCaptureController.h"
#include "Classes/Orvex/CameraCaptureControllerFrameSink.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "Classes/Orvex/ScriptedInputRecorder.h"
#include "Classes/ShellState.h"
#include "Classes/UI/ApplicationPackage.h"
#include "Classes/UI/KeyboardDelegate.h"
#include "Classes/UI/MainScreen.h"
#include "Classes/UI/OrvexView.h"
#include "Classes/UI/ShellScreenHost.h"
#include "Classes/UI/ShellWindow.h"
#include "Classes/UI/SplashScreenDrawing.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/HostKeyboard.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/MainBundle.h"
#include "Platform/Host/SdlBackEnd.h"
#include "Platform/Host/SdlInputEvents.h"
#include "Platform/Host/SdlKeyboardBackend.h"
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/HostMainQueue.h"
#include "Runtime/iOS/PlatformServices.h"
#include "Runtime/Player/WebService/WebRequestContext.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/iOS/ContextGLES.h"
#include "Runtime/iOS/EngineLifeCycle.h"
#include "Runtime/iOS/GameCenterCallbackQueue.h"
#include "Runtime/iOS/HardwareStatistics.h"
#include "Runtime/iOS/KeyboardOnScreen.h"
#include "Runtime/iOS/NotificationStore.h"
#include "Runtime/iOS/ShellGLHooks.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"
#include "Runtime/iOS/ShellSettingsQueries.h"

namespace
{
OrvexAppController* gController = nullptr;

// The life-cycle lines go straight to standard output.
void PrintLine(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void Post(const char* name, const void* object, const NotificationUserInfo& userInfo = {})
{
    GetNotificationCenter().Post(name, object, userInfo);
}
} // namespace

OrvexAppController::OrvexAppController()
    : m_ViewHandling(std::make_unique<OrvexViewHandling>(*this)), m_ScreenHost(std::make_unique<ShellScreenHost>(*this))
{
    gController = this;
    SetOrvexViewHandling(m_ViewHandling.get());
    SetHostInputSink(this);
    SetLevelLoadKeyboardHide(&HideKeyboard);
    SetHardwareStatisticsSender(&SendHardwareStatistics);
    SetGameServiceFrameStep(&RunPendingGameCenterCallback);
    SetCameraFrameReceiver(&OnCameraFrameCaptured);
    // The services' requests ask the host whether the network is there.
    SetPlatformInternetReachability(&GetInternetReachability);
    SetTargetFrameRateHandler(&ShellFramerateChange);
    SetScreenHost(m_ScreenHost.get());
    InstallShellServiceHooks();
}

OrvexAppController::~OrvexAppController()
{
    RemoveShellServiceHooks();
    SetLevelLoadKeyboardHide(nullptr);
    if (&GetScreenHost() == m_ScreenHost.get())
        SetScreenHost(nullptr);
    SetHardwareStatisticsSender(nullptr);
    SetGameServiceFrameStep(nullptr);
    SetCameraFrameReceiver(nullptr);
    SetPlatformInternetReachability(nullptr);
    RemoveApplicationPackage();
    SetTargetFrameRateHandler(nullptr);
    if (GetHostInputSink() == this)
        SetHostInputSink(nullptr);
    if (GetOrvexViewHandling() == m_ViewHandling.get())
        SetOrvexViewHandling(nullptr);
    if (m_KeyboardBackend != nullptr)
        GetHostKeyboard().SetBackend(nullptr);
    if (GetShellRenderingView() == m_OrvexView.get())
        SetShellRenderingView(nullptr);
    if (gController == this)
        gController = nullptr;
}

void ReleaseShellRecords()
{
    DisplayManager::Destroy();
    RemoveShellGLHooks();
    ResetContextGLES();
    ResetShellRenderingRecord();
    GLContext::SetCurrent(nullptr);
}

OrvexAppController* GetAppController()
{
    return gController;
}

bool OrvexAppController::WillFinishLaunching(const LaunchOptions&)
{
    return true;
}

bool OrvexAppController::DidFinishLaunching(const LaunchOptions& options)
{
    PrintLine("-> applicationDidFinishLaunching()");
    auto local = options.find("UIApplicationLaunchOptionsLocalNotificationKey");
    if (local != options.end())
        StoreLocalNotification(NotificationUserInfo{{"alertBody", local->second}});
    auto remote = options.find("UIApplicationLaunchOptionsRemoteNotificationKey");
    if (remote != options.end())
        StoreRemoteNotification(NotificationUserInfo{{"aps", remote->second}});

    InitApplicationNoGraphics(m_BundlePath.c_str());
    std::string gameServiceError;
    if (!OpenLocalGameServiceInDocuments(&gameServiceError))
        ErrorString(gameServiceError.c_str());
    // The service's answers make engine objects (player photos as textures): they run on the
    // main thread, at the start of a frame.
    GetLocalGameService().SetHandlerDispatcher(&PostToHostMainQueue);
    // Batch runs are graphics-free: no API, no GL context.
    if (!IsBatchmode())
    {
        SelectRenderingAPI();
        OrvexRenderingView::InitializeForAPI(GetRenderingAPI());
    }

    const HostRect frame = GetMainScreenBounds();
    m_Window = std::make_shared<ShellWindow>(frame);
    m_Window->SetScreen(GetMainHostScreen());
    m_ViewHandling->SetWindow(m_Window);
    m_OrvexView = CreateOrvexView();
    m_ViewHandling->SetOrvexView(m_OrvexView);
    SetShellRenderingView(m_OrvexView);
    SetMainBundleFolder(m_BundlePath);
    InstallApplicationPackage(GetApplicationDataFolder(m_BundlePath.c_str()));
    GetHostKeyboard().SetWindowSize(frame.width, frame.height);
    // A window's typing comes through SDL; headless runs have no keyboard to type on.
    if (dynamic_cast<SdlBackEnd*>(GetApplicationBackEnd()) != nullptr)
    {
        m_KeyboardBackend = std::make_unique<SdlKeyboardBackend>();
        GetHostKeyboard().SetBackend(m_KeyboardBackend.get());
        m_SdlInput = std::make_unique<SdlInputEvents>(m_OrvexView);
    }

    DisplayManager::Initialize();
    m_MainDisplay = DisplayManager::Instance().GetMainDisplay();
    if (m_MainDisplay != nullptr)
        m_MainDisplay->CreateWithWindowAndView(m_Window.get(), m_OrvexView.get());

    CreateUI();
    PreStartOrvex();
    KeyboardDelegate::Initialize();
    return true;
}

void OrvexAppController::StartOrvex()
{
    if (GetShellState().applicationReady)
    {
        HostAssertionFailure("[OrvexAppController startOrvex:] called after Orvex has been initialized");
        return;
    }
    InitApplicationGraphics();
    DisplayManager::Instance().UpdateDisplayListInOrvex();
    PresentSplashScreen(m_FramePictures);
    LoadApplication();
    LogPrintf("OrvexPlayer: level %d (%s) loaded, %d game objects\n", GetLoadedLevelIndex(),
              GetLoadedLevelName().c_str(), Object::FindInstanceIDsOfType(ClassID(GameObject), nullptr, false));
    ShowGameUI();
    CreateDisplayLink();
    SetApplicationFocus(true);
}

void OrvexAppController::DidBecomeActive()
{
    PrintLine("-> applicationDidBecomeActive()");
    ShellState& state = GetShellState();
    if (m_SnapshotView != nullptr)
    {
        m_SnapshotView->RemoveFromSuperview();
        m_SnapshotView.reset();
        if (m_Window != nullptr && m_ViewHandling->GetRootView() != nullptr)
            m_Window->BringSubviewToFront(m_ViewHandling->GetRootView());
    }
    if (state.applicationReady)
    {
        if (IsPausedForShell())
        {
            PauseForShell(false);
            RaiseApplicationResumeEvent();
        }
        SetApplicationFocus(true);
    }
    else if (!state.startScheduled)
    {
        state.startScheduled = true;
        PerformOnRunLoop([this] { StartOrvex(); }, 0.0);
    }
    state.inactive = false;
}

void OrvexAppController::WillResignActive()
{
    PrintLine("-> applicationWillResignActive()");
    ShellState& state = GetShellState();
    if (state.applicationReady)
    {
        FinishCurrentMovie();
        CancelWindowTouches();
        SetApplicationFocus(false);
        const int behaviour = GetAppInBackgroundBehavior();
        if (behaviour == 0 || behaviour == 1)
        {
            RaiseApplicationPauseEvent();
            // One more frame, which delivers the pause to the scripts.
            Repaint();
            PauseForShell(true);
            m_SnapshotView = CreateSnapshotView();
            if (m_SnapshotView != nullptr && m_Window != nullptr)
            {
                m_Window->AddSubview(m_SnapshotView);
                m_Window->BringSubviewToFront(m_SnapshotView);
            }
        }
    }
    state.inactive = true;
}

void OrvexAppController::DidEnterBackground()
{
    PrintLine("-> applicationDidEnterBackground()");
}

void OrvexAppController::WillEnterForeground()
{
    PrintLine("-> applicationWillEnterForeground()");
    if (GetShellState().applicationReady && m_OrvexView != nullptr)
        m_OrvexView->RecreateGLESSurfaceIfNeeded();
}

void OrvexAppController::DidReceiveMemoryWarning()
{
    PrintLine("WARNING -> applicationDidReceiveMemoryWarning()");
}

void OrvexAppController::WillTerminate()
{
    PrintLine("-> applicationWillTerminate()");
    StopServiceAnswers();
    StopScriptedInputRecording();
    StopScriptedInput();
    ShutdownInputState();
    CleanupApplication();
    StopMotionSensors();
}

void OrvexAppController::DidReceiveLocalNotification(const NotificationUserInfo& notification)
{
    Post("kOrvexDidReceiveLocalNotification", this, notification);
    StoreLocalNotification(notification);
}

void OrvexAppController::DidReceiveRemoteNotification(const NotificationUserInfo& notification)
{
    Post("kOrvexDidReceiveRemoteNotification", this, notification);
    StoreRemoteNotification(notification);
}

void OrvexAppController::DidRegisterForRemoteNotificationsWithDeviceToken(const std::string& token)
{
    Post("kOrvexDidRegisterForRemoteNotificationsWithDeviceToken", this, NotificationUserInfo{{"deviceToken", token}});
    StoreDeviceToken(token);
}

void OrvexAppController::DidFailToRegisterForRemoteNotificationsWithError(const std::string& error)
{
    Post("kOrvexDidFailToRegisterForRemoteNotificationsWithError", this, NotificationUserInfo{{"error", error}});
    StoreRegistrationError(error);
}

bool OrvexAppController::OpenURL(const char* url, const char* sourceApplication, const char* annotation)
{
    NotificationUserInfo info;
    if (url != nullptr)
        info["url"] = url;
    if (sourceApplication != nullptr)
        info["sourceApplication"] = sourceApplication;
    if (annotation != nullptr)
        info["annotation"] = annotation;
    Post("kOrvexOnOpenURL", this, info);
    return true;
}

bool OrvexAppController::IsPaused() const
{
    return GetPlayerPause() == kPlayerPausedRenderingStopped;
}

void OrvexAppController::SetPaused(bool paused)
{
    PauseForShell(paused);
}

RenderDelegateReceiver* GetAppRenderDelegate()
{
    return gController != nullptr ? gController->GetRenderDelegate() : nullptr;
}

const void* GetAppRootViewController()
{
    return gController != nullptr ? gController->GetRootViewController() : nullptr;
}

OrvexView* GetAppRenderingView()
{
    return gController != nullptr ? gController->GetOrvexView() : nullptr;
}

void PostAppControllerNotification(const char* name)
{
    GetNotificationCenter().Post(name != nullptr ? name : "", GetAppRootViewController());
}

int GetCaptureAuthorization(int mediaKind)
{
    if (mediaKind != 1 && mediaKind != 2)
        return 2;
    // This host's capture devices answer no authorisation query.
    return 1;
}
