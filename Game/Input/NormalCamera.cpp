#include "Game/Input/NormalCamera.h"
#include <cmath>
#include <vector>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
constexpr float kRadToDeg = 57.29578f;
// Degrees of field of view per unit of pinch distance or wheel step.
constexpr float kZoomPerUnit = 70.0f;
// Degrees per second of an animated zoom at time factor 1.
constexpr float kControllerZoomSpeed = 30.0f;

Ref<OrvexEngine::Transform> SceneTransform(const char* name)
{
    return OrvexEngine::GameObject::Find(ScriptString(name))->get_transform();
}
} // namespace

Ref<NormalCamera> NormalCamera::instance;
float NormalCamera::camZoomBeforeLevelEnded = -1.0f;

NormalCamera::NormalCamera() = default;

float NormalCamera::FieldOfView() const { return myCamera->get_fieldOfView(); }

void NormalCamera::Awake()
{
    instance = this;
    myCamera = GetComponent<OrvexEngine::Camera>();
    myTransform = get_transform();
    zoomFactor = 1.0f;
    ball = OrvexEngine::GameObject::FindWithTag(ScriptString("Ball"))->get_transform();
    levelBorderLeft = SceneTransform("LeftLevelBorder")->get_position().x;
    levelBorderRight = SceneTransform("RightLevelBorder")->get_position().x;
    levelBorderTop = SceneTransform("TopLevelBorder")->get_position().y;
    levelBorderBottom = SceneTransform("BottomLevelBorder")->get_position().y - 1.0f;
    levelWidth = levelBorderRight - levelBorderLeft;
    SetMaxZoomThisLevel();
    controllerZoomMaxFov = get_maxZoom();
    if (camZoomBeforeLevelEnded != -1.0f)
        myCamera->set_fieldOfView(Mathf::Min(camZoomBeforeLevelEnded, get_maxZoom()));
    InitBorders();
    scrollingBlocked = false;
    scrollResetTimer = 0.0f;
    currentlyScrolling = false;
}

void NormalCamera::Destroy()
{
    instance = nullptr;
}

void NormalCamera::OnDestroy()
{
    // The level's camera goes with its scene; nothing may reach it afterwards.
    if (instance.Get() == this)
        Destroy();
}

void NormalCamera::OnEnable() { ApplyNewScreenBorders(); }

void NormalCamera::InitBorders()
{
    screenWidth = ScreenInfo::GetScreenWidth();
    screenHeight = ScreenInfo::GetScreenHeight();
    if (screenWidth == 0.0f)
        return;
    BordersFromView();
    const Vector3 position = myTransform->get_position();
    myTransform->set_position(Vector3(leftBorder, bottomBorder + 0.001f, position.z));
}

void NormalCamera::SetNewScreenBorders()
{
    screenWidth = ScreenInfo::GetScreenWidth();
    screenHeight = ScreenInfo::GetScreenHeight();
    BordersFromView();
}

void NormalCamera::BordersFromView()
{
    topBorder = levelBorderTop - screenHeight / 2.0f;
    bottomBorder = levelBorderBottom + screenHeight / 2.0f;
    leftBorder = levelBorderLeft + screenWidth / 2.0f;
    rightBorder = levelBorderRight - screenWidth / 2.0f;
}

void NormalCamera::ApplyNewScreenBorders()
{
    if (!instance)
        return;
    instance->SetNewScreenBorders();
    instance->ClampPosition();
}

void NormalCamera::ClampPosition()
{
    Vector3 p = myTransform->get_position();
    if (p.x < leftBorder)
        p.x = leftBorder;
    else if (p.x > rightBorder)
        p.x = rightBorder;
    if (p.y > topBorder)
    {
        // A level lower than the view keeps the camera where it is above the top limit.
        if (!(bottomBorder - topBorder > 0.0f))
            p.y = topBorder;
    }
    else if (p.y < bottomBorder)
        p.y = bottomBorder;
    myTransform->set_position(p);
}

void NormalCamera::SetMaxZoomThisLevel()
{
    const float distance = std::fabs(myTransform->get_position().z);
    maxZoomThisLevel = 2.0f * std::atan(levelWidth / 2.0f / myCamera->get_aspect() / distance) * kRadToDeg;
}

float NormalCamera::get_maxZoom() const { return Mathf::Min(maxZoomThisLevel, MAX_ZOOM_FOV); }

bool NormalCamera::get_canScrollInCurrentState()
{
    if (LevelControllerLink::current == nullptr)
        return true;
    switch (LevelControllerLink::current->get_currentState())
    {
    case LevelState::INTRO:
    case LevelState::GOAL:
    case LevelState::GAMEOVER:
    case LevelState::PAUSE:
        return false;
    default:
        return true;
    }
}

void NormalCamera::DisableScrolling() { scrollingBlocked = true; }

void NormalCamera::EnableScrolling()
{
    scrollingBlocked = false;
    scrollResetTimer = 0.0f;
    currentlyScrolling = false;
}

void NormalCamera::ResetScrollingTimer()
{
    scrollResetTimer = 0.0f;
    currentlyScrolling = false;
}

void NormalCamera::SetCurrentlyScrolling(bool scrolling) { currentlyScrolling = scrolling; }

void NormalCamera::SetScrollingResetCounter(float seconds)
{
    scrollResetTimer = seconds;
    currentlyScrolling = true;
}

void NormalCamera::Update()
{
    if (!get_canScrollInCurrentState())
        return;

    const float wheel = OrvexEngine::Input::GetAxis(ScriptString("Mouse ScrollWheel"));
    if (wheel != 0.0f)
    {
        float target = FieldOfView() - kZoomPerUnit * wheel;
        if (target > get_maxZoom())
            target = get_maxZoom();
        else if (target < MIN_ZOOM_FOV)
            target = MIN_ZOOM_FOV;
        RequestZoomTo(target, 0.5f);
    }
    if (currentlyControllerZooming)
        ExecuteControllerZoom();

    bool pinchStarted = false;
    if (!zoomingInited &&
        ((InputController::Touching(0) && InputController::TouchDown(1)) ||
         (InputController::TouchDown(0) && InputController::TouchDown(1))))
    {
        InitZooming();
        pinchStarted = true;
    }
    if (!pinchStarted && zoomingInited && (InputController::TouchUp(0) || InputController::TouchUp(1)))
    {
        zoomingInited = false;
        zoomInit = false;
    }

    if (!scrollingBlocked)
    {
        if (zoomingInited)
            ZoomingTouch();
        else
        {
            Scrolling();
            HandleScrollingReset();
        }
    }
    if (!currentlyScrolling && !zoomingInited)
        TrackPlayer();
    HandleEnemyOutIndicator();
}

void NormalCamera::LateUpdate() { camZoomBeforeLevelEnded = FieldOfView(); }

void NormalCamera::TrackPlayer()
{
    const float dt = SoccerUtilities::DT();
    const Vector3 camera = myTransform->get_position();
    const Vector3 target = ball->get_position();
    float x = camera.x;
    float y = camera.y;
    if (std::fabs(camera.x - target.x) > xMargin)
        x = Mathf::Lerp(camera.x, Mathf::Clamp(target.x, leftBorder, rightBorder), xSmooth * dt);
    if (std::fabs(camera.y - target.y) > yMargin)
        y = Mathf::Lerp(camera.y, Mathf::Clamp(target.y, bottomBorder, topBorder), ySmooth * dt);
    if (xOffset != 0.0f)
        x = Mathf::Lerp(x, xOffset < 0.0f ? leftBorder : rightBorder, dt * xSmooth * 0.85f);
    if (yOffset != 0.0f)
        y = Mathf::Lerp(y, yOffset < 0.0f ? bottomBorder : topBorder, dt * ySmooth * 0.85f);
    myTransform->set_position(Vector3(x, y, camera.z));
}

void NormalCamera::Scrolling()
{
    const Vector2 axis = InputController::get_scrollAxis();
    if (axis.x * axis.x + axis.y * axis.y < 1e-10f)
        return;
    // Per 60th of a second of real time: the same speed at any frame rate and in slow motion.
    const float step = 0.5f * SoccerUtilities::get_iDT() * 60.0f;
    ScrollCamera(axis.x * step, axis.y * step, true, false);
}

void NormalCamera::ScrollCamera(float dx, float dy, bool clamp, bool keepTimer)
{
    currentlyScrolling = true;
    if (!keepTimer)
        scrollResetTimer = kScrollResetTime;
    const Vector3 p = myTransform->get_position();
    myTransform->set_position(Vector3(p.x + dx, p.y + dy, p.z));
    if (clamp)
        ClampPosition();
}

void NormalCamera::HandleScrollingReset()
{
    if (!currentlyScrolling)
        return;
    if (InputController::get_currentControlState() == ControlState::MOUSE_RELATIVE)
    {
        if (!OrvexEngine::Input::GetMouseButton(1) && !OrvexEngine::Input::GetMouseButtonDown(1) &&
            !OrvexEngine::Input::GetMouseButtonUp(1))
            scrollResetTimer = 0.0f;
    }
    else
        scrollResetTimer -= SoccerUtilities::DT();
    if (scrollResetTimer <= 0.0f)
    {
        currentlyScrolling = false;
        currentlyZooming = false;
    }
}

void NormalCamera::InitZooming()
{
    zoomingInited = true;
    scrollResetTimer = 0.0f;
    currentlyScrolling = false;
    currentlyControllerZooming = false;
    Ref<HudAnalogPadRelative> pad = HudAnalogPadRelative::instance;
    if (!pad)
        pad = OrvexEngine::Object::FindObjectOfType<HudAnalogPadRelative>();
    if (pad)
        pad->ResetPad();
}

float NormalCamera::NormalizedTouchDistance() const
{
    const float width = float(OrvexEngine::Screen::get_width());
    const float height = float(OrvexEngine::Screen::get_height());
    const Vector2 a(touchPos0.x / width, touchPos0.y / height);
    const Vector2 b(touchPos1.x / width, touchPos1.y / height);
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

Vector2 NormalCamera::WorldUnder(const Vector2& screenPoint) const
{
    return SoccerUtilities::ScreenToWorldPoint2D(myCamera, Vector3(screenPoint.x, screenPoint.y, 0.0f));
}

void NormalCamera::ZoomingTouch()
{
    currentlyZooming = true;
    if (zoomInit)
    {
        touchPos0_prev = touchPos0;
        touchPos1_prev = touchPos1;
        touchCenter_prev = touchCenter;
    }
    touchPos0 = Vector2(InputController::TouchPosition(0));
    touchPos1 = Vector2(InputController::TouchPosition(1));
    touchCenter = Vector2((touchPos0.x + touchPos1.x) / 2.0f, (touchPos0.y + touchPos1.y) / 2.0f);

    if (!zoomInit)
    {
        touchPos0_prev = touchPos0;
        touchPos1_prev = touchPos1;
        touchCenter_prev = touchCenter;
        zoomStartDistance = NormalizedTouchDistance();
        zoomStartCamFOV = FieldOfView();
        zoomStartCamPosition = myTransform->get_position();
        const Vector2 under = WorldUnder(touchCenter);
        zoomTargetPosition = Vector3(under.x, under.y, 0.0f);
        zoomInit = true;
        return;
    }

    // Two-finger pan; the anchor moves with the camera.
    const Vector2 now = WorldUnder(touchCenter);
    const Vector2 before = WorldUnder(touchCenter_prev);
    const Vector3 cameraBefore = myTransform->get_position();
    ScrollCamera(-(now.x - before.x), -(now.y - before.y), false, false);
    const Vector3 cameraAfter = myTransform->get_position();
    zoomStartCamPosition.x += cameraAfter.x - cameraBefore.x;
    zoomStartCamPosition.y += cameraAfter.y - cameraBefore.y;

    zoomTargetPosition = Vector3(now.x, now.y, 0.0f);
    const float distance = NormalizedTouchDistance();
    float fov = zoomStartCamFOV + (zoomStartDistance - distance) * kZoomPerUnit;
    if (fov < MIN_ZOOM_FOV)
    {
        zoomStartDistance = distance;
        zoomStartCamFOV = MIN_ZOOM_FOV;
        zoomStartCamPosition = myTransform->get_position();
        fov = MIN_ZOOM_FOV;
    }
    else if (fov > get_maxZoom())
    {
        zoomStartDistance = distance;
        zoomStartCamFOV = get_maxZoom();
        zoomStartCamPosition = myTransform->get_position();
        fov = get_maxZoom();
    }
    else
    {
        // Spreading or pinching also draws the view towards the point under the fingers.
        const float t = Mathf::Clamp01(std::fabs(distance - zoomStartDistance));
        const Vector3 camera = myTransform->get_position();
        const float targetX = Mathf::Lerp(zoomStartCamPosition.x, zoomTargetPosition.x, t);
        const float targetY = Mathf::Lerp(zoomStartCamPosition.y, zoomTargetPosition.y, t);
        ScrollCamera(targetX - camera.x, targetY - camera.y, false, false);
    }
    ZoomAndReposition(fov);
}

void NormalCamera::ZoomAndReposition(float fov)
{
    const float distance = std::fabs(myTransform->get_position().z);
    const float visibleWidth = 2.0f * distance * myCamera->get_aspect() * std::tan(fov / 2.0f / kRadToDeg);
    if (visibleWidth >= levelWidth)
    {
        fov = get_maxZoom();
        zoomStartDistance = NormalizedTouchDistance();
        zoomStartCamFOV = get_maxZoom();
    }
    myCamera->set_fieldOfView(fov);
    SetNewScreenBorders();
    ClampPosition();
}

void NormalCamera::ToggleZoomStep()
{
    const float current = FieldOfView();
    const float lo = controllerZoomMinFov;
    const float hi = controllerZoomMaxFov;
    float target;
    if (current == lo)
        target = hi;
    else if (current == hi)
        target = lo;
    else
        target = current - lo < hi - current ? lo : hi;
    RequestZoomTo(target, 1.0f);
}

void NormalCamera::RequestZoomTo(float fov) { RequestZoomTo(fov, 1.0f); }

void NormalCamera::RequestZoomTo(float fov, float timeFactor)
{
    if (currentlyControllerZooming)
        return;
    scrollingBlocked = false;
    scrollResetTimer = 0.0f;
    currentlyScrolling = false;
    currentlyControllerZooming = true;
    controllerZoomTargetFOV = fov;
    controllerZoomStartFOV = FieldOfView();
    controllerZoomTimer = 0.0f;
    controllerZoomTime = timeFactor * std::fabs(controllerZoomStartFOV - fov) / kControllerZoomSpeed;
}

void NormalCamera::InterruptCurrentlyControllerZooming() { currentlyControllerZooming = false; }

void NormalCamera::ExecuteControllerZoom()
{
    controllerZoomTimer += SoccerUtilities::DT();
    if (controllerZoomTimer < controllerZoomTime)
    {
        ZoomAndReposition(Mathf::Lerp(controllerZoomStartFOV, controllerZoomTargetFOV,
                                      controllerZoomTimer / controllerZoomTime));
        TrackPlayer();
        return;
    }
    ZoomAndReposition(controllerZoomTargetFOV);
    currentlyControllerZooming = false;
}

void NormalCamera::HandleEnemyOutIndicator()
{
    if (LevelCameraTargetsLink::current == nullptr || EnemyOutIndicatorLink::current == nullptr)
        return;
    const std::vector<Ref<OrvexEngine::MonoBehaviour>> enemies = LevelCameraTargetsLink::current->get_enemies();
    if (enemies.size() != 1)
        return;
    const Vector3 c = myTransform->get_position();
    for (const Ref<OrvexEngine::MonoBehaviour>& enemy : enemies)
    {
        if (!enemy)
            continue;
        const Vector3 e = enemy->get_transform()->get_position();
        const bool right = e.x - 0.5f > c.x + screenWidth / 2.0f;
        const bool left = e.x + 0.5f < c.x - screenWidth / 2.0f;
        const bool above = e.y > c.y + screenHeight / 2.0f;
        const bool below = e.y + 1.8f < c.y - screenHeight / 2.0f;
        if (right || left || above || below)
        {
            EnemyOutIndicatorLink::current->Enable(e);
            return;
        }
    }
    EnemyOutIndicatorLink::current->Disable();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::NormalCamera;
ORVEX_SCRIPT_CLASS(NormalCamera, kGameImageName, "", "NormalCamera", Game::ICameraBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(SetNewScreenBorders);
    ORVEX_METHOD(ClampPosition);
    ORVEX_METHOD(SetMaxZoomThisLevel);
    ORVEX_METHOD(DisableScrolling);
    ORVEX_METHOD(EnableScrolling);
    ORVEX_METHOD(ResetScrollingTimer);
    ORVEX_METHOD(SetCurrentlyScrolling);
    ORVEX_METHOD(SetScrollingResetCounter);
    ORVEX_METHOD(ToggleZoomStep);
    ORVEX_METHOD_OVERLOAD(RequestZoomTo, void (NormalCamera::*)(float));
    ORVEX_METHOD_OVERLOAD(RequestZoomTo, void (NormalCamera::*)(float, float));
    ORVEX_METHOD(InterruptCurrentlyControllerZooming);
    ORVEX_METHOD(ScrollCamera);
    ORVEX_METHOD(Destroy);
    ORVEX_FIELD(xMargin);
    ORVEX_FIELD(yMargin);
    ORVEX_FIELD(xSmooth);
    ORVEX_FIELD(ySmooth);
    ORVEX_FIELD(xOffset);
    ORVEX_FIELD(yOffset);
}
