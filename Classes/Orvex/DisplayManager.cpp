#include "Classes/Orvex/DisplayManager.h"
#include <cmath>
#include "Classes/OrvexAppController.h"
#include "Classes/RenderingAPISelection.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLLayer.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Host/NotificationCenter.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/iOS/DisplayList.h"
#include "Runtime/iOS/RenderSurfacesGLES.h"
#include "Runtime/iOS/ShellSettingsQueries.h"

namespace
{
std::unique_ptr<DisplayManager> gInstance;

// The surface is wanted and its system part is there.
void PrepareDisplayForRendering(DisplayConnection& display)
{
    if (display.GetView() == nullptr)
        display.CreateView(true);
    if (display.GetSurface() != nullptr && display.HasSystemSurface())
        return;
    const RenderingSurfaceParams params = {0, -1, -1, IsColorSpaceLinear() ? 1 : 0, GetDisableDepthAndStencil() ? 1 : 0,
                                           0};
    display.RecreateSurface(params);
    MakeContextCurrent(GetMainDisplayContext());
    if (DisplayConnection* main = DisplayManager::Instance().GetMainDisplay())
        if (OrvexDisplaySurfaceGLES* surface = main->GetSurfaceGLES())
            BeginDisplayFrameGLES(surface);
}
} // namespace

float GetScreenScale(const HostScreen* screen)
{
    if (screen == nullptr)
        return 1.0f;
    const float* native = screen->GetNativeScale();
    return native != nullptr ? *native : screen->GetScale();
}

DisplayConnection::DisplayConnection(HostScreen* screen) : m_Screen(screen)
{
    if (const HostScreenModeRecord* preferred = screen->GetPreferredMode())
        screen->SetCurrentMode(*preferred);
    screen->SetOverscanCompensation(2);
    if (const HostScreenModeRecord* mode = screen->GetCurrentMode())
    {
        m_ScreenSize[0] = mode->width;
        m_ScreenSize[1] = mode->height;
    }
}

DisplayConnection::~DisplayConnection()
{
    DestroySurface();
}

void DisplayConnection::CreateWithWindowAndView(HostWindow* window, HostView* view)
{
    m_Window = window;
    m_View = view;
    const GLLayer* layer = view != nullptr ? view->GetLayer() : nullptr;
    const float scale = view != nullptr ? view->GetContentScaleFactor() : 1.0f;
    // A view without a layer (no API draws, as in batch runs) still has the size of the
    // screen it shows, so the engine's screen is as large as it would be with one.
    const HostRect bounds = view != nullptr ? view->GetBounds() : HostRect();
    m_ScreenSize[0] = std::round(layer != nullptr ? layer->GetBoundsWidth() : bounds.width) * scale;
    m_ScreenSize[1] = std::round(layer != nullptr ? layer->GetBoundsHeight() : bounds.height) * scale;
}

void DisplayConnection::CreateView(bool useForRendering, bool showRightAway)
{
    if (m_Screen == GetMainHostScreen())
    {
        HostAssertionFailure("DisplayConnection for mainScreen should be created with createWithWindow:andView:");
        return;
    }
    if (m_View != nullptr)
        return;
    m_OwnedWindow = std::make_shared<HostWindow>(m_Screen->GetWidth(), m_Screen->GetHeight());
    m_OwnedWindow->SetScreen(m_Screen);
    if (useForRendering)
        m_OwnedView = std::make_shared<OrvexRenderingView>(m_Screen->GetWidth(), m_Screen->GetHeight());
    else
        m_OwnedView = std::make_shared<HostView>(m_Screen->GetWidth(), m_Screen->GetHeight());
    m_OwnedView->SetContentScaleFactor(GetScreenScale(m_Screen));
    CreateWithWindowAndView(m_OwnedWindow.get(), m_OwnedView.get());
    if (showRightAway)
    {
        m_OwnedWindow->AddSubview(m_OwnedView);
        m_OwnedWindow->MakeKeyAndVisible();
    }
}

void DisplayConnection::ShouldShowWindow(bool show)
{
    if (m_Window == nullptr)
        return;
    m_Window->SetHidden(!show);
    m_Window->SetScreen(show ? m_Screen : nullptr);
}

OrvexDisplaySurfaceGLES* DisplayConnection::GetSurfaceGLES() const
{
    if (m_Surface == nullptr)
        return nullptr;
    if (m_Surface->api == apiMetal)
    {
        HostAssertionFailure("_surface->api != apiMetal");
        return nullptr;
    }
    return m_Surface.get();
}

bool DisplayConnection::HasSystemSurface() const
{
    return m_Surface != nullptr && m_Surface->systemFramebuffer != 0;
}

void DisplayConnection::InitRendering()
{
    if (m_Surface != nullptr)
        return;
    const int api = OrvexSelectedRenderingAPI();
    // Only OpenGL ES surfaces draw on this host; a view without a layer has nothing to back one.
    GLLayer* layer = m_View != nullptr ? m_View->GetLayer() : nullptr;
    if ((api != apiOpenGLES2 && api != apiOpenGLES3) || layer == nullptr)
        return;
    m_Surface = std::make_unique<OrvexDisplaySurfaceGLES>();
    m_Surface->layer = layer;
    std::shared_ptr<GLContext> master = ShellEAGLContext();
    m_Surface->context = CreateContextSharingWith(master.get(), api);
    m_Surface->api = api;
}

void DisplayConnection::RecreateSurface(const RenderingSurfaceParams& params)
{
    InitRendering();
    OrvexDisplaySurfaceGLES* s = m_Surface.get();
    if (s == nullptr || s->context == nullptr)
        return;
    // With a render thread the context is current there: this thread borrows it for the rebuild.
    GfxDevice* device = HasActiveGraphicsDevice() ? ActiveGraphicsDevice() : nullptr;
    const bool borrow = device != nullptr && !IsRealGfxDeviceThread();
    if (borrow)
        device->AcquireThreadOwnership();
    RebuildSurface(*s, params);
    if (borrow)
        device->ReleaseThreadOwnership();
}

void DisplayConnection::RebuildSurface(OrvexDisplaySurfaceGLES& surface, const RenderingSurfaceParams& params)
{
    OrvexDisplaySurfaceGLES* s = &surface;
    const float scale = GetScreenScale(m_Screen);
    const GLLayer* layer = m_View->GetLayer();
    m_ScreenSize[0] = layer->GetBoundsWidth() * scale;
    m_ScreenSize[1] = layer->GetBoundsHeight() * scale;
    const bool multisample = GetRenderingCapabilities().multisampleSupported;

    const bool systemChanged = float(s->systemWidth) != m_ScreenSize[0] || float(s->systemHeight) != m_ScreenSize[1];
    const bool samplesChanged = multisample && s->sampleCount != params.sampleCount;
    const uint32_t wantedWidth = params.renderWidth > 0 ? uint32_t(params.renderWidth) : s->systemWidth;
    const uint32_t wantedHeight = params.renderHeight > 0 ? uint32_t(params.renderHeight) : s->systemHeight;
    const bool sizeChanged = s->targetWidth != wantedWidth || s->targetHeight != wantedHeight || systemChanged;
    const bool rebuildTargets = sizeChanged || samplesChanged || s->useTextureCache != params.useTextureCache;
    const bool rebuildDepth = sizeChanged || samplesChanged || s->noDepthAndStencil != params.noDepthAndStencil;

    s->noDepthAndStencil = params.noDepthAndStencil;
    s->systemWidth = uint32_t(m_ScreenSize[0]);
    s->systemHeight = uint32_t(m_ScreenSize[1]);
    s->targetWidth = params.renderWidth > 0 ? uint32_t(params.renderWidth) : s->systemWidth;
    s->targetHeight = params.renderHeight > 0 ? uint32_t(params.renderHeight) : s->systemHeight;
    s->sampleCount = multisample ? params.sampleCount : 0;
    s->useTextureCache = params.useTextureCache;
    s->srgb = params.srgb;

    const bool rebuildSystem = systemChanged || s->systemFramebuffer == 0;
    if (rebuildSystem)
        BuildSystemBuffersGLES(s);
    if (rebuildTargets)
        BuildTargetBuffersGLES(s);
    if (rebuildDepth)
        BuildDepthBuffersGLES(s);
    if (rebuildSystem || rebuildTargets)
        WireEngineBuffersGLES(s);
}

void DisplayConnection::RequestRenderingResolution(float width, float height)
{
    m_RequestedRenderingSize[0] = width;
    m_RequestedRenderingSize[1] = height;
    m_NeedRecreateSurface = true;
}

void DisplayConnection::Present()
{
    OrvexDisplaySurfaceGLES* s = m_Surface.get();
    if (s == nullptr)
        return;
    PreparePresentGLES(s);
    PresentSurfaceGLES(s);
    if (m_NeedRecreateSurface)
    {
        const RenderingSurfaceParams params = {s->sampleCount, int32_t(m_RequestedRenderingSize[0]),
                                               int32_t(m_RequestedRenderingSize[1]), s->srgb, s->noDepthAndStencil,
                                               s->cvTextureCache != nullptr ? 1 : 0};
        RecreateSurface(params);
        m_NeedRecreateSurface = false;
        m_RequestedRenderingSize[0] = float(s->targetWidth);
        m_RequestedRenderingSize[1] = float(s->targetHeight);
    }
}

void DisplayConnection::DestroySurface()
{
    OrvexDisplaySurfaceGLES* s = m_Surface.get();
    if (s == nullptr)
        return;
    if (s->context != nullptr)
    {
        ReleaseSystemBuffersGLES(s);
        ReleaseTargetBuffersGLES(s);
        ReleaseDepthBuffersGLES(s);
        ReleaseEngineBuffersGLES(s);
    }
    if (CurrentContext() == s->context && s->context != nullptr)
        MakeContextCurrent(nullptr);
    m_Surface.reset();
}

DisplayManager::DisplayManager()
{
    NotificationCenter& center = GetNotificationCenter();
    m_ConnectObserver = center.AddObserver("UIScreenDidConnectNotification", [this](const Notification& n) {
        ScreenDidConnect(const_cast<HostScreen*>(static_cast<const HostScreen*>(n.object)));
    });
    m_DisconnectObserver = center.AddObserver("UIScreenDidDisconnectNotification", [this](const Notification& n) {
        ScreenDidDisconnect(const_cast<HostScreen*>(static_cast<const HostScreen*>(n.object)));
    });
    for (HostScreen* screen : GetHostScreens())
        RegisterScreen(screen);
    m_MainDisplay = GetDisplay(GetMainHostScreen());
    // Cameras targeting a display check it against the displays connected here.
    SetCameraDisplayCountFunction(&ShellDisplayCount);
}

DisplayManager::~DisplayManager()
{
    SetCameraDisplayCountFunction(nullptr);
    GetNotificationCenter().RemoveObserver(m_ConnectObserver);
    GetNotificationCenter().RemoveObserver(m_DisconnectObserver);
}

void DisplayManager::Initialize()
{
    if (gInstance != nullptr)
    {
        HostAssertionFailure("[DisplayManager Initialize] called after creating handler");
        return;
    }
    gInstance.reset(new DisplayManager());
}

DisplayManager& DisplayManager::Instance()
{
    if (gInstance == nullptr)
        gInstance.reset(new DisplayManager());
    return *gInstance;
}

DisplayManager* DisplayManager::InstanceIfMade()
{
    return gInstance.get();
}

void DisplayManager::Destroy()
{
    gInstance.reset();
}

void DisplayManager::RegisterScreen(HostScreen* screen)
{
    if (screen == nullptr)
        return;
    for (auto& entry : m_Displays)
        if (entry.first == screen)
        {
            entry.second = std::make_unique<DisplayConnection>(screen);
            return;
        }
    m_Displays.emplace_back(screen, std::make_unique<DisplayConnection>(screen));
}

DisplayConnection* DisplayManager::GetDisplay(const HostScreen* screen) const
{
    for (const auto& entry : m_Displays)
        if (entry.first == screen)
            return entry.second.get();
    return nullptr;
}

void DisplayManager::EnumerateDisplays(const std::function<void(DisplayConnection&)>& block)
{
    for (auto& entry : m_Displays)
        if (entry.second->GetSurface() != nullptr)
            block(*entry.second);
}

void DisplayManager::StartFrameRendering()
{
    EnumerateDisplays([](DisplayConnection& d) { BeginDisplayFrameGLES(d.GetSurfaceGLES()); });
}

void DisplayManager::EndFrameRendering()
{
    EnumerateDisplays([](DisplayConnection& d) { EndDisplayFrameGLES(d.GetSurfaceGLES()); });
}

void DisplayManager::Present()
{
    EnumerateDisplays([](DisplayConnection& d) { d.Present(); });
}

void DisplayManager::ScreenDidConnect(HostScreen* screen)
{
    RegisterScreen(screen);
    UpdateDisplayListInOrvex();
}

void DisplayManager::ScreenDidDisconnect(HostScreen* screen)
{
    for (auto it = m_Displays.begin(); it != m_Displays.end(); ++it)
    {
        if (it->first != screen)
            continue;
        if (const OrvexDisplaySurfaceBase* surface = it->second->GetSurface())
            DetachCamerasFromSurface(surface->engineColorBuffer, surface->engineDepthBuffer);
        if (it->second.get() == m_MainDisplay)
            m_MainDisplay = nullptr;
        m_Displays.erase(it);
        break;
    }
    UpdateDisplayListInOrvex();
}

void DisplayManager::UpdateDisplayListInOrvex()
{
    UpdateDisplayListInEngine();
}

int ShellDisplayCount()
{
    return int(DisplayManager::Instance().GetDisplayCount());
}

bool ShellDisplayAvailable(const HostScreen* screen)
{
    return DisplayManager::Instance().IsDisplayAvailable(screen);
}

void ShellDisplaySystemSize(HostScreen* screen, int* width, int* height)
{
    int w = 0, h = 0;
    if (DisplayConnection* display = DisplayManager::Instance().GetDisplay(screen))
    {
        PrepareDisplayForRendering(*display);
        if (const OrvexDisplaySurfaceBase* surface = display->GetSurface())
        {
            w = int(surface->systemWidth);
            h = int(surface->systemHeight);
        }
    }
    if (width != nullptr)
        *width = w;
    if (height != nullptr)
        *height = h;
}

void ShellDisplayRenderingBuffers(HostScreen* screen, RenderSurfaceBase** color, RenderSurfaceBase** depth)
{
    RenderSurfaceBase* c = nullptr;
    RenderSurfaceBase* d = nullptr;
    if (DisplayConnection* display = DisplayManager::Instance().GetDisplay(screen))
    {
        PrepareDisplayForRendering(*display);
        if (const OrvexDisplaySurfaceBase* surface = display->GetSurface())
        {
            c = surface->engineColorBuffer;
            d = surface->engineDepthBuffer;
        }
    }
    if (color != nullptr)
        *color = c;
    if (depth != nullptr)
        *depth = d;
}

void ShellSetDisplayRenderingResolution(HostScreen* screen, int width, int height)
{
    DisplayConnection* display = DisplayManager::Instance().GetDisplay(screen);
    if (display == nullptr)
        return;
    PrepareDisplayForRendering(*display);
    if (screen == GetMainHostScreen())
        RequestRenderingResolution(unsigned(width), unsigned(height));
    else
        display->RequestRenderingResolution(float(width), float(height));
}

std::shared_ptr<GLContext> GetMainDisplayContext()
{
    DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    OrvexDisplaySurfaceGLES* surface = main != nullptr ? main->GetSurfaceGLES() : nullptr;
    return surface != nullptr ? surface->context : nullptr;
}

std::shared_ptr<GLContext> ShellMainDisplayContext()
{
    return GetMainDisplayContext();
}

std::shared_ptr<GLContext> ShellMainDisplayContextForEngine()
{
    return GetMainDisplayContext();
}

void ShellStartFrameRendering()
{
    DisplayManager::Instance().StartFrameRendering();
}
