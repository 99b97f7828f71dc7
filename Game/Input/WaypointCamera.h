#pragma once
// A scripted camera flight: a queue of waypoints, each reached with a cosine ease in its move
// time and held for its stay time, with an optional sway about the viewing axis. When the
// last one has been consumed the flight's end action decides what follows. The camera stays
// 10 units in front of the level plane and inside the level's borders (10 units of slack to
// the right, yBorderOffset below).
#include <deque>
#include "Game/Input/CameraInfo.h"
#include "Game/Input/ICameraBehaviour.h"
#include "Game/Input/NormalCamera.h"

namespace OrvexEngine
{
class Camera;
class GameObject;
}

namespace Game
{

class WaypointCamera : public ICameraBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(WaypointCamera)
public:
    void Awake();
    void Update();
    // Once, when the last waypoint has been consumed.
    virtual void EndAction() {}
    // At the start of every frame while the behaviour is on.
    virtual void CameraUpdate() {}

    // The pose the head waypoint starts from.
    void ResetValues();
    // Cosine ease from a to b.
    static float smooth(float a, float b, float t);
    // Flights keep the time scale as it is.
    void UpdateSlowMotion(bool) {}

    std::deque<CameraInfo> cameraQueue;
    OrvexEngine::Vector3 cameraOffset;
    OrvexEngine::Vector3 startPosition;
    float startZoom = 0.0f;
    float startRotation = 0.0f;
    OrvexEngine::Vector3 targetPosition;
    float rotationAmplitude = 0.0f;
    float timer = 0.0f;
    float rotationTimer = 0.0f;
    float yBorderOffset = 1.0f;
    float startFOV = 0.0f;
    OrvexEngine::Vector3 startPos;
    Ref<OrvexEngine::GameObject> leftLevelBorderObject;
    Ref<OrvexEngine::GameObject> rightLevelBorderObject;
    Ref<OrvexEngine::GameObject> topLevelBorderObject;
    Ref<OrvexEngine::GameObject> bottomLevelBorderObject;
    Ref<NormalCamera> normalCam;
    bool animationInProgress = false;

protected:
    Ref<OrvexEngine::Camera> OwnCamera() const;
    OrvexEngine::Vector3 OwnPosition() const;
    float OwnRotationZ() const;
    // The zoom to come back to: a running animated zoom's target (that zoom stops there),
    // else the field of view now.
    float TakeOverZoom() const;
};
} // namespace Game
