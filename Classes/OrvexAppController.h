#pragma once
// The application delegate. At launch it starts the engine without graphics, chooses the
// rendering API and builds the window with the rendering view and the main display; at the
// first activation it starts the engine (graphics, first scene, game interface, frame
// timer); then it forwards the application's life-cycle events, notifications and opened
// URLs, answers the graphics device's callbacks and runs one engine frame per tick of its
// display link. Its view handling keeps the root view and controllers; the host hands it
// input through the input sink. Main thread only; one instance per process.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Classes/UI/OrvexViewHandling.h"
#include "Platform/Host/ApplicationDelegate.h"
#include "Platform/Host/HostInputSink.h"
#include "Platform/Host/NotificationCenter.h"

class DisplayConnection;
class DisplayLink;
class GLContext;
class HostView;
class ShellWindow;
class OrvexView;
class RenderDelegateReceiver;
class SdlInputEvents;
class SdlKeyboardBackend;
class ShellScreenHost;
struct OrvexFrameStats;
struct RenderSurfaceBase;

class OrvexAppController : public ApplicationDelegate, public OrvexViewHandlingHost, public HostInputSink
{
public:
    OrvexAppController();
    ~OrvexAppController() override;
    OrvexAppController(const OrvexAppController&) = delete;
    OrvexAppController& operator=(const OrvexAppController&) = delete;

    bool WillFinishLaunching(const LaunchOptions& options) override;
    bool DidFinishLaunching(const LaunchOptions& options) override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;
    void DidReceiveMemoryWarning() override;
    void WillTerminate() override;
    void StartOrvex();

    void DidReceiveLocalNotification(const NotificationUserInfo& notification);
    void DidReceiveRemoteNotification(const NotificationUserInfo& notification);
    void DidRegisterForRemoteNotificationsWithDeviceToken(const std::string& token);
    void DidFailToRegisterForRemoteNotificationsWithError(const std::string& error);
    // Null stands for an absent value.
    bool OpenURL(const char* url, const char* sourceApplication, const char* annotation);
    int SupportedInterfaceOrientationsForWindow() const { return 30; }

    bool IsPaused() const;
    void SetPaused(bool paused);

    ShellWindow* GetWindow() const { return m_Window.get(); }
    OrvexView* GetOrvexView() const { return m_OrvexView.get(); }
    HostView* GetRootView() const { return m_ViewHandling->GetRootView().get(); }
    const void* GetRootViewController() const { return m_ViewHandling->GetRootController(); }
    OrvexViewHandling& GetViewHandling() const { return *m_ViewHandling; }
    DisplayConnection* GetMainDisplay() const { return m_MainDisplay; }
    RenderDelegateReceiver* GetRenderDelegate() const { return m_RenderDelegate.get(); }
    void SetRenderDelegate(const std::shared_ptr<RenderDelegateReceiver>& delegate) { m_RenderDelegate = delegate; }
    int GetInterfaceOrientation() const { return m_ViewHandling->GetCurrentOrientation(); }
    DisplayLink* GetDisplayLink() const { return m_DisplayLink.get(); }

    // Hooks for subclasses.
    virtual void ShouldAttachRenderDelegate() {}
    virtual void PreStartOrvex() {}

    // Rendering: the API choice, the frame timer and the device's callbacks.
    void SelectRenderingAPI();
    int GetRenderingAPI() const;
    void CreateDisplayLink();
    void RepaintDisplayLink();
    void Repaint() override;
    void RunShellFrame();
    void CallbackGfxInited();
    void CallbackPresent(const OrvexFrameStats* stats);
    void CallbackFramerateChange(int targetFrameRate);

    // View handling, through the view-handling object.
    std::shared_ptr<OrvexView> CreateOrvexView();
    void CreateUI();
    void ShowGameUI();
    void CheckOrientationRequest();
    std::shared_ptr<HostView> CreateSnapshotView();

    // What the view handling asks of the delegate.
    HostViewRef CreateRenderingView() override;
    void RenderingViewWillRotate(int toOrientation, int fromOrientation) override;
    void RenderingViewDidRotate() override;
    void RecreateRenderingSurface() override;
    void LayoutRenderingView() override;
    void FinishRendering() override;
    bool IsApplicationReady() const override;
    void SetApplicationReady() override;
    void SetPresentSuppressed(bool suppressed) override;
    void RunFrameStep() override;

    // Input from the host: events of a window, and the refresh before each tick.
    void OnSDLEvent(const SDL_Event& event) override;
    void OnRefresh(uint64_t refreshIndex) override;
    // Ends the window's tracked touches (the application lost focus).
    void CancelWindowTouches();

    // The folder that holds the player data ("Data") and the executable.
    void SetBundlePath(const std::string& path) { m_BundlePath = path; }
    // The run ends after this many frames (-1: until the game quits or the host ends it).
    void SetFrameLimit(long frames) { m_FrameLimit = frames; }
    long GetFramesRun() const { return m_FramesRun; }
    // The picture of the last frame of a limited run goes to this file (empty: none).
    void SetLastFrameScreenshot(const std::string& path) { m_LastFrameScreenshot = path; }
    // Every 30th frame and the last one go to this folder as PNG (empty: none).
    void SetFramePictures(const std::string& folder) { m_FramePictures = folder; }
    // The pictures the run asked for there so far, in frame order.
    const std::vector<std::string>& GetRequestedPictures() const { return m_RequestedPictures; }

protected:
    std::shared_ptr<ShellWindow> m_Window;
    std::shared_ptr<OrvexView> m_OrvexView;
    std::unique_ptr<DisplayLink> m_DisplayLink;
    std::unique_ptr<OrvexViewHandling> m_ViewHandling;
    std::unique_ptr<ShellScreenHost> m_ScreenHost;
    // A window's touches and typing; null on back ends without windows.
    std::unique_ptr<SdlInputEvents> m_SdlInput;
    std::unique_ptr<SdlKeyboardBackend> m_KeyboardBackend;
    std::shared_ptr<HostView> m_SnapshotView;
    DisplayConnection* m_MainDisplay = nullptr;
    std::shared_ptr<RenderDelegateReceiver> m_RenderDelegate;
    std::string m_BundlePath;
    long m_FrameLimit = -1;
    long m_FramesRun = 0;
    std::string m_LastFrameScreenshot;
    std::string m_FramePictures;
    std::vector<std::string> m_RequestedPictures;
};

// Lets go of the shell's process-wide records (displays, contexts): before the process
// ends, while the engine's memory manager still owns what they hold.
void ReleaseShellRecords();

// The running delegate; null outside its lifetime.
OrvexAppController* GetAppController();
RenderDelegateReceiver* GetAppRenderDelegate();
const void* GetAppRootViewController();
OrvexView* GetAppRenderingView();
void PostAppControllerNotification(const char* name);
// 1 video, 2 audio: 0 not determined, 1 authorised, 2 refused.
int GetCaptureAuthorization(int mediaKind);

// Entries for the engine's graphics back ends and start-up.
int OrvexSelectedRenderingAPI();
void ShellGfxInited();
void ShellPresent(const OrvexFrameStats* stats);
void ShellFramerateChange(int targetFrameRate);
void ShellInitMainDisplayRendering(int* width, int* height);
void* ShellMetalFramework();
void* ShellMetalDevice();
std::shared_ptr<GLContext> ShellEAGLContext();
void* ShellMainDisplayCommandQueue();
RenderSurfaceBase* ShellMainDisplayColorBuffer();
RenderSurfaceBase* ShellMainDisplayDepthBuffer();

// The rendering-API choice over a build settings' graphics API list; once per process
// (a second call is reported and changes nothing). Answers the chosen API, 0 for none.
int SelectShellRenderingAPI(const int32_t* graphicsAPIs, size_t count);

// What stands for the Metal framework: none unless a Metal layer installs it.
struct ShellMetalSupport
{
    bool (*loadFramework)(const char* path) = nullptr;
    void* (*createSystemDefaultDevice)() = nullptr;
    void (*unloadFramework)() = nullptr;
};
void SetShellMetalSupport(const ShellMetalSupport& support);
// Forgets the chosen API and its objects (tests).
void ResetShellRenderingRecord();
