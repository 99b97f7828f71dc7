#pragma once
// Cameras that end their picture just below a banner ad: while a banner shows, the viewport
// loses the banner's strip at the top of the screen; without ads it is the full screen
// again. The in-level variant also renews the camera's borders and zoom limit; the clipping
// variant shows only the horizontal strip of its interface panel.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Bounds.h"

namespace OrvexEngine
{
class Camera;
class Renderer;
}

namespace Game
{
class CameraAdCheck : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CameraAdCheck)
public:
    virtual void Start();
    virtual void CheckForAdAndResize() = 0;
    virtual void SetDeactivateAdsOnSnapView(bool snapped);
    void OnAdsDisable();
    void OnDestroy();

    // Every ad check of the scene; the game controller's re-fit and snap passes.
    static void CheckAllCamsForAds(bool deactivate);

    float adHeight = 0.0f;

protected:
    Ref<OrvexEngine::Camera> OwnCamera() const;
    // A visible banner read into adHeight, and a viewport not fitted yet.
    bool ShouldFit();
    float FittedHeight() const;
};

class CameraAdCheckGeneric : public CameraAdCheck
{
    ORVEX_SCRIPT_CLASS_BODY(CameraAdCheckGeneric)
public:
    void CheckForAdAndResize() override;
};

class CameraAdCheckNormalCam : public CameraAdCheck
{
    ORVEX_SCRIPT_CLASS_BODY(CameraAdCheckNormalCam)
public:
    void CheckForAdAndResize() override;
};

class CameraAdCheckClippingCamera : public CameraAdCheck
{
    ORVEX_SCRIPT_CLASS_BODY(CameraAdCheckClippingCamera)
public:
    void Awake();
    void LateUpdate();
    void RecalcViewport();
    void CheckForAdAndResize() override;
    void SetDeactivateAdsOnSnapView(bool snapped) override;
    // An empty box at the origin grown to enclose each renderer's bounds (null entries skipped).
    static OrvexEngine::Bounds EncapsulateRendererBounds(const ScriptArray<Ref<OrvexEngine::Renderer>>& renderers);

    ScriptArray<Ref<OrvexEngine::Renderer>> rendererForBounds;
    Ref<OrvexEngine::Camera> panelCamera;
    float boundsLeftXViewport = 0.0f;
    float boundsRightXViewport = 0.0f;
    float viewportWidth = 0.0f;
    float BORDER_OFFSET_LEFT = 0.5f;
    float BORDER_OFFSET_RIGHT = 0.5f;
    float panelSize = 6.5f;
};
} // namespace Game
