#include "Classes/UI/OrvexView.h"
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexRendering.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/RenderingAPISelection.h"
#include "Classes/ShellState.h"
#include "Classes/UI/MainScreen.h"
#include "Classes/UI/OrientationSupport.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/iOS/RenderSurfacesGLES.h"
#include "Runtime/iOS/ShellSettingsQueries.h"

namespace
{
OrvexRenderingView::LayerClass gLayerClass = OrvexRenderingView::kLayerClassNone;
} // namespace

OrvexRenderingView::OrvexRenderingView(float width, float height) : HostView(width, height)
{
    if (gLayerClass == kLayerClassGL)
        CreateGLLayer();
}

OrvexRenderingView::LayerClass OrvexRenderingView::GetLayerClass()
{
    return gLayerClass;
}

void OrvexRenderingView::InitializeForAPI(int api)
{
    if (api == apiOpenGLES2 || api == apiOpenGLES3)
        gLayerClass = kLayerClassGL;
    else if (api == apiMetal)
        gLayerClass = kLayerClassMetal;
    else
        gLayerClass = kLayerClassNone;
}

OrvexView::OrvexView(float width, float height, float scale) : OrvexRenderingView(width, height)
{
    multipleTouchEnabled = true;
    exclusiveTouch = true;
    SetContentScaleFactor(scale);
    isAccessibilityElement = true;
    allowsDirectInteraction = true;
    OnUpdateSurfaceSize(width, height);
}

std::shared_ptr<OrvexView> OrvexView::InitFromMainScreen()
{
    const HostRect bounds = GetMainScreenBounds();
    return std::make_shared<OrvexView>(bounds.width, bounds.height, GetMainScreenNativeScale());
}

void OrvexView::OnUpdateSurfaceSize(float width, float height)
{
    m_SurfaceSize[0] = width;
    m_SurfaceSize[1] = height;
    m_CurOrientation = UpdateSurfaceSize(GetSurfacePixelWidth(), GetSurfacePixelHeight(), m_CurOrientation);
}

namespace
{
int ToPixels(float points, float scale)
{
    const float pixels = points * scale;
    return pixels > 0.0f ? int(unsigned(pixels)) : 0;
}
} // namespace

int OrvexView::GetSurfacePixelWidth() const
{
    return ToPixels(m_SurfaceSize[0], GetContentScaleFactor());
}

int OrvexView::GetSurfacePixelHeight() const
{
    return ToPixels(m_SurfaceSize[1], GetContentScaleFactor());
}

void OrvexView::LayoutSubviews()
{
    const HostRect bounds = GetBounds();
    if (m_SurfaceSize[0] != bounds.width || m_SurfaceSize[1] != bounds.height)
        m_RecreateView = true;
    OnUpdateSurfaceSize(bounds.width, bounds.height);
    for (const HostViewRef& view : GetSubviews())
        if (view->AnswersUpdateViewLayout())
            view->OnOrvexUpdateViewLayout();
}

void OrvexView::WillRotateToOrientation(int to, int from)
{
    const int target = InterfaceOrientationToScreenOrientation(to);
    if (from == 0)
    {
        m_CurOrientation = target;
        return;
    }
    m_CurOrientation = OrientationAfterTransform(
        m_CurOrientation, TransformBetweenOrientations(InterfaceOrientationToScreenOrientation(from), target));
}

void OrvexView::DidRotate()
{
    if (!m_RecreateView)
        return;
    RecreateGLESSurface();
    if (GetShellState().applicationReady && GetPlayerPause() != kPlayerPausedRenderingStopped)
        if (OrvexAppController* controller = GetAppController())
            controller->RunFrameStep();
}

RenderingSurfaceParams OrvexView::ComputeMainDisplayParams()
{
    RenderingSurfaceParams params = {};
    params.sampleCount = GetQualityAntiAliasing(0);
    int width = 0, height = 0;
    GetRequestedRenderingSize(width, height);
    params.renderWidth = width;
    params.renderHeight = height;
    params.srgb = IsColorSpaceLinear() ? 1 : 0;
    params.noDepthAndStencil = GetDisableDepthAndStencil() ? 1 : 0;
    params.useTextureCache = 0;
    return params;
}

void OrvexView::RecreateGLESSurfaceIfNeeded()
{
    DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    const OrvexDisplaySurfaceBase* s = main != nullptr ? main->GetSurface() : nullptr;
    const RenderingSurfaceParams p = ComputeMainDisplayParams();
    const bool multisample = GetRenderingCapabilities().multisampleSupported;
    // Without an API there is never a surface: only a new size means a rebuild.
    const IPhoneScreenState& screen = GetIPhoneScreenState();
    if (s == nullptr && gLayerClass == kLayerClassNone && !m_RecreateView && p.renderWidth == screen.renderingWidth &&
        p.renderHeight == screen.renderingHeight)
        return;
    if (s != nullptr && !m_RecreateView && uint32_t(p.renderWidth) == s->targetWidth &&
        uint32_t(p.renderHeight) == s->targetHeight && p.noDepthAndStencil == s->noDepthAndStencil &&
        (!multisample || p.sampleCount == s->sampleCount) && p.srgb == s->srgb)
        return;
    RecreateGLESSurface();
}

void OrvexView::RecreateGLESSurface()
{
    ShellState& state = GetShellState();
    DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    if (state.graphicsInitialized && main != nullptr)
    {
        RenderingSurfaceParams params = ComputeMainDisplayParams();
        RenderDelegateReceiver* delegate = GetAppRenderDelegate();
        if (delegate != nullptr && delegate->Answers(kRenderDelegateOnBeforeMainDisplaySurfaceRecreate))
            delegate->OnBeforeMainDisplaySurfaceRecreate(&params);
        main->RecreateSurface(params);
        const OrvexDisplaySurfaceBase* surface = main->GetSurface();
        // No surface (no API drawing here, as in batch runs): nothing was rebuilt, but the
        // engine renders at the size a surface would have had.
        if (surface == nullptr)
        {
            SetRenderingSize(params.renderWidth, params.renderHeight);
            m_RecreateView = false;
            return;
        }
        SetMainRenderTargets(surface->engineColorBuffer, surface->engineDepthBuffer);
        if (delegate != nullptr && delegate->Answers(kRenderDelegateOnAfterMainDisplaySurfaceRecreate))
            delegate->OnAfterMainDisplaySurfaceRecreate();
        if (state.applicationReady)
        {
            state.presentSuppressed = true;
            if (GetPlayerPause() != kPlayerPausedRenderingStopped)
                if (OrvexAppController* controller = GetAppController())
                    controller->RunFrameStep();
            state.presentSuppressed = false;
        }
    }
    m_RecreateView = false;
}
