#pragma once
// One display per attached screen: its window, the view whose layer backs its rendering
// surface, the surface itself, built on demand and rebuilt as the size and the settings
// change; and the registry that follows screens as they come and go, runs the per-frame
// steps over every display and answers the engine's questions about displays.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "Classes/Orvex/OrvexRendering.h"

class GLContext;
class HostScreen;
class HostView;
class HostWindow;
struct RenderSurfaceBase;

class DisplayConnection
{
public:
    explicit DisplayConnection(HostScreen* screen);
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    // Adopts the window and view (the main display's; their owner keeps them).
    void CreateWithWindowAndView(HostWindow* window, HostView* view);
    // A window and a view of its own for an external screen.
    void CreateView(bool useForRendering, bool showRightAway = true);
    void ShouldShowWindow(bool show);
    void InitRendering();
    void RecreateSurface(const RenderingSurfaceParams& params);
    // Applied after the next present.
    void RequestRenderingResolution(float width, float height);
    void Present();

    HostScreen* GetScreen() const { return m_Screen; }
    HostWindow* GetWindow() const { return m_Window; }
    HostView* GetView() const { return m_View; }
    float GetScreenWidth() const { return m_ScreenSize[0]; }
    float GetScreenHeight() const { return m_ScreenSize[1]; }
    OrvexDisplaySurfaceBase* GetSurface() const { return m_Surface.get(); }
    // Null without a surface, and (asserted) for a surface of another API.
    OrvexDisplaySurfaceGLES* GetSurfaceGLES() const;
    bool NeedsRecreateSurface() const { return m_NeedRecreateSurface; }
    float GetRequestedRenderingWidth() const { return m_RequestedRenderingSize[0]; }
    float GetRequestedRenderingHeight() const { return m_RequestedRenderingSize[1]; }
    // Whether the system part exists (an OpenGL ES system framebuffer).
    bool HasSystemSurface() const;

private:
    void DestroySurface();
    void RebuildSurface(OrvexDisplaySurfaceGLES& surface, const RenderingSurfaceParams& params);

    HostScreen* m_Screen;
    HostWindow* m_Window = nullptr;
    HostView* m_View = nullptr;
    std::shared_ptr<HostWindow> m_OwnedWindow;
    std::shared_ptr<HostView> m_OwnedView;
    float m_ScreenSize[2] = {0.0f, 0.0f};
    std::unique_ptr<OrvexDisplaySurfaceGLES> m_Surface;
    bool m_NeedRecreateSurface = false;
    float m_RequestedRenderingSize[2] = {-1.0f, -1.0f};
};

class DisplayManager
{
public:
    // Makes the one registry; a second call is reported and keeps the first.
    static void Initialize();
    // The registry, made on first use.
    static DisplayManager& Instance();
    // The registry when it has been made, else null (nothing is made).
    static DisplayManager* InstanceIfMade();
    // Ends the registry and its displays (the end of the process, and tests).
    static void Destroy();
    ~DisplayManager();

    DisplayConnection* GetMainDisplay() const { return m_MainDisplay; }
    size_t GetDisplayCount() const { return m_Displays.size(); }
    void RegisterScreen(HostScreen* screen);
    // Null when the screen has no display.
    DisplayConnection* GetDisplay(const HostScreen* screen) const;
    bool IsDisplayAvailable(const HostScreen* screen) const { return GetDisplay(screen) != nullptr; }
    // Every display with a surface, in registration order.
    void EnumerateDisplays(const std::function<void(DisplayConnection&)>& block);
    void StartFrameRendering();
    void EndFrameRendering();
    void Present();
    void ScreenDidConnect(HostScreen* screen);
    void ScreenDidDisconnect(HostScreen* screen);
    void UpdateDisplayListInOrvex();

private:
    DisplayManager();

    std::vector<std::pair<HostScreen*, std::unique_ptr<DisplayConnection>>> m_Displays;
    DisplayConnection* m_MainDisplay = nullptr;
    int m_ConnectObserver = 0;
    int m_DisconnectObserver = 0;
};

// The screen's native scale when it answers it, else its scale.
float GetScreenScale(const HostScreen* screen);

// Entries the engine calls; a display is named by its screen.
int ShellDisplayCount();
bool ShellDisplayAvailable(const HostScreen* screen);
// A screen without a display leaves the outputs at 0 (and null) and makes nothing.
void ShellDisplaySystemSize(HostScreen* screen, int* width, int* height);
void ShellDisplayRenderingBuffers(HostScreen* screen, RenderSurfaceBase** color, RenderSurfaceBase** depth);
void ShellSetDisplayRenderingResolution(HostScreen* screen, int width, int height);
std::shared_ptr<GLContext> ShellMainDisplayContext();
std::shared_ptr<GLContext> ShellMainDisplayContextForEngine();
void ShellStartFrameRendering();
// The main display's context, for the surfaces' blit scope.
std::shared_ptr<GLContext> GetMainDisplayContext();
