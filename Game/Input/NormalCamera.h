#pragma once
// The in-level camera during play: follows the ball inside the level's borders, scrolls with
// the player's drags and returns to the ball 1.5 seconds after the last one, zooms by pinch,
// wheel or the gamepad's zoom button between 40 degrees and the level's widest view, keeps
// its zoom for the next level and points the arrow at a lone opponent out of the view.
#include "Game/Input/ICameraBehaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Camera;
class Transform;
}

namespace Game
{
class NormalCamera : public ICameraBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(NormalCamera)
public:
    static constexpr float MIN_ZOOM_FOV = 40.0f;
    static constexpr float MAX_ZOOM_FOV = 85.0f;
    // Seconds the view stays where it was scrolled to.
    static constexpr float kScrollResetTime = 1.5f;

    NormalCamera();

    void Awake();
    void OnEnable();
    void Update();
    void LateUpdate();
    void OnDestroy();

    // The view changed shape: new borders, and the camera back inside them.
    static void ApplyNewScreenBorders();
    void SetNewScreenBorders();
    void ClampPosition();
    void SetMaxZoomThisLevel();
    float get_maxZoom() const;
    // False while the level is in its intro, after a goal, over or paused.
    static bool get_canScrollInCurrentState();

    void DisableScrolling();
    void EnableScrolling();
    void ResetScrollingTimer();
    void SetCurrentlyScrolling(bool scrolling);
    void SetScrollingResetCounter(float seconds);

    void ToggleZoomStep();
    void RequestZoomTo(float fov);
    void RequestZoomTo(float fov, float timeFactor);
    void InterruptCurrentlyControllerZooming();
    void ScrollCamera(float dx, float dy, bool clamp, bool keepTimer);
    // Clears the instance; an ordinary call, not the engine's destruction.
    void Destroy();

    bool get_currentlyScrolling() const { return currentlyScrolling; }
    void set_currentlyScrolling(bool value) { currentlyScrolling = value; }
    float get_scrollResetTimer() const { return scrollResetTimer; }
    void set_scrollResetTimer(float value) { scrollResetTimer = value; }
    bool get_zoomingInited() const { return zoomingInited; }
    void set_zoomingInited(bool value) { zoomingInited = value; }
    float get_zoomFactor() const { return zoomFactor; }
    void set_zoomFactor(float value) { zoomFactor = value; }
    float get_controllerZoomTargetFOV() const { return controllerZoomTargetFOV; }
    void set_controllerZoomTargetFOV(float value) { controllerZoomTargetFOV = value; }
    bool get_currentlyControllerZooming() const { return currentlyControllerZooming; }
    void set_currentlyControllerZooming(bool value) { currentlyControllerZooming = value; }

    static Ref<NormalCamera> instance;
    // The previous level's last field of view; -1 before the run's first level ended.
    static float camZoomBeforeLevelEnded;

    Ref<OrvexEngine::Camera> myCamera;
    Ref<OrvexEngine::Transform> myTransform;
    Ref<OrvexEngine::Transform> ball;
    float leftBorder = 0.0f;
    float rightBorder = 0.0f;
    float bottomBorder = 0.0f;
    float topBorder = 0.0f;
    float levelBorderLeft = 0.0f;
    float levelBorderRight = 0.0f;
    float levelBorderTop = 0.0f;
    float levelBorderBottom = 0.0f;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    float levelWidth = -1.0f;
    bool scrollingBlocked = false;
    bool zoomInit = false;
    bool currentlyZooming = false;
    float zoomStartDistance = 0.0f;
    float zoomStartCamFOV = 0.0f;
    OrvexEngine::Vector3 zoomTargetPosition;
    OrvexEngine::Vector3 zoomStartCamPosition;
    float controllerZoomStartFOV = 0.0f;
    float controllerZoomTimer = 0.0f;
    float controllerZoomTime = 0.0f;
    float controllerZoomMaxFov = 0.0f;
    float controllerZoomMinFov = 65.0f;
    float maxZoomThisLevel = 0.0f;
    OrvexEngine::Vector2 touchPos0;
    OrvexEngine::Vector2 touchPos0_prev;
    OrvexEngine::Vector2 touchPos1;
    OrvexEngine::Vector2 touchPos1_prev;
    OrvexEngine::Vector2 touchCenter;
    OrvexEngine::Vector2 touchCenter_prev;
    float xMargin = 1.0f;
    float yMargin = 1.0f;
    float xSmooth = 8.0f;
    float ySmooth = 8.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    bool currentlyScrolling = false;
    float scrollResetTimer = 0.0f;
    bool zoomingInited = false;
    float zoomFactor = 0.0f;
    float controllerZoomTargetFOV = 0.0f;
    bool currentlyControllerZooming = false;

private:
    void InitBorders();
    // The camera centre's range from the level's borders and the measured view.
    void BordersFromView();
    void TrackPlayer();
    void Scrolling();
    void HandleScrollingReset();
    void InitZooming();
    void ZoomingTouch();
    void ZoomAndReposition(float fov);
    void ExecuteControllerZoom();
    void HandleEnemyOutIndicator();
    // The two touches' distance, each divided by the screen's pixel size.
    float NormalizedTouchDistance() const;
    OrvexEngine::Vector2 WorldUnder(const OrvexEngine::Vector2& screenPoint) const;
    float FieldOfView() const;
};
} // namespace Game
