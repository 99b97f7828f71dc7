#pragma once
// One waypoint of a camera flight: where the view goes, at which zoom and roll, how much it
// sways there, how long it travels (0 jumps) and how long it holds after arriving.
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class CameraInfo
{
public:
    CameraInfo() = default;
    CameraInfo(const OrvexEngine::Vector3& targetPosition, float targetZoom, float targetRotation,
               float targetRotationAmplitude, float stayTime, float moveTime, bool useSlowmotion)
        : m_TargetPosition(targetPosition), m_TargetZoom(targetZoom), m_TargetRotation(targetRotation),
          m_TargetRotationAmplitude(targetRotationAmplitude), m_StayTime(stayTime), m_MoveTime(moveTime),
          m_UseSlowmotion(useSlowmotion)
    {
    }

    const OrvexEngine::Vector3& get_targetPosition() const { return m_TargetPosition; }
    void set_targetPosition(const OrvexEngine::Vector3& value) { m_TargetPosition = value; }
    float get_targetZoom() const { return m_TargetZoom; }
    void set_targetZoom(float value) { m_TargetZoom = value; }
    float get_targetRotation() const { return m_TargetRotation; }
    void set_targetRotation(float value) { m_TargetRotation = value; }
    float get_targetRotationAmplitude() const { return m_TargetRotationAmplitude; }
    void set_targetRotationAmplitude(float value) { m_TargetRotationAmplitude = value; }
    float get_stayTime() const { return m_StayTime; }
    void set_stayTime(float value) { m_StayTime = value; }
    float get_moveTime() const { return m_MoveTime; }
    void set_moveTime(float value) { m_MoveTime = value; }
    // Carried with the waypoint; no flight changes the time scale.
    bool get_useSlowmotion() const { return m_UseSlowmotion; }
    void set_useSlowmotion(bool value) { m_UseSlowmotion = value; }

private:
    OrvexEngine::Vector3 m_TargetPosition;
    float m_TargetZoom = 0.0f;
    float m_TargetRotation = 0.0f;
    float m_TargetRotationAmplitude = 0.0f;
    float m_StayTime = 0.0f;
    float m_MoveTime = 0.0f;
    bool m_UseSlowmotion = false;
};
} // namespace Game
