#pragma once
// The rendering views: OrvexRenderingView's layer fits the rendering API (chosen once at
// launch, before any view is made); OrvexView, the main one, turns its bounds into the
// on-screen buffer's size, keeps the content orientation the screen manager derives from
// it, and rebuilds the main display's surface when anything it depends on changed.
#include <memory>
#include "Platform/Host/HostView.h"

struct RenderingSurfaceParams;

class OrvexRenderingView : public HostView
{
public:
    enum LayerClass
    {
        kLayerClassNone,
        kLayerClassGL,
        // The Metal layer: none on this host.
        kLayerClassMetal,
    };

    OrvexRenderingView(float width, float height);

    static LayerClass GetLayerClass();
    static void InitializeForAPI(int api);
};

class OrvexView : public OrvexRenderingView
{
public:
    OrvexView(float width, float height, float scale = 1.0f);
    // Main screen bounds at the screen's scale.
    static std::shared_ptr<OrvexView> InitFromMainScreen();

    void OnUpdateSurfaceSize(float width, float height);
    void LayoutSubviews() override;
    // Interface orientations.
    void WillRotateToOrientation(int to, int from);
    void DidRotate();
    void RecreateGLESSurfaceIfNeeded();
    void RecreateGLESSurface();
    int GetContentOrientation() const { return m_CurOrientation; }
    bool NeedsRecreateView() const { return m_RecreateView; }
    float GetSurfaceWidth() const { return m_SurfaceSize[0]; }
    float GetSurfaceHeight() const { return m_SurfaceSize[1]; }
    // The surface in pixels (0 for an empty one).
    int GetSurfacePixelWidth() const;
    int GetSurfacePixelHeight() const;

    // The main display's parameters as both rebuilds compute them.
    static RenderingSurfaceParams ComputeMainDisplayParams();

private:
    float m_SurfaceSize[2] = {0.0f, 0.0f};
    int m_CurOrientation = 0;
    bool m_RecreateView = false;
};
