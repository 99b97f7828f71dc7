#include "ScriptAPI/SendMouseEvents.h"
#include <cmath>
#include <limits>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/MouseEventCameras.h"

namespace OrvexEngine
{
namespace
{
MouseEventCameras* gCameras = nullptr;
} // namespace

void SetMouseEventCameras(MouseEventCameras* cameras)
{
    gCameras = cameras;
}

MouseEventCameras* GetMouseEventCameras()
{
    return gCameras;
}

SendMouseEvents::HitInfo SendMouseEvents::m_LastHit[3];
SendMouseEvents::HitInfo SendMouseEvents::m_MouseDownHit[3];
SendMouseEvents::HitInfo SendMouseEvents::m_CurrentHit[3];
ScriptArray<Ref<Behaviour>> SendMouseEvents::m_Cameras;

void SendMouseEvents::HitInfo::SendMessage(const ScriptString& name) const
{
    if (target.Get() == nullptr)
        throw NullReferenceException("Object reference not set to an instance of an object");
    target->SendMessage(name, ScriptValue(), SendMessageOptions::DontRequireReceiver);
}

bool SendMouseEvents::HitInfo::Compare(const HitInfo& lhs, const HitInfo& rhs)
{
    return lhs.target == rhs.target && lhs.camera == rhs.camera;
}

SendMouseEvents::HitInfo::operator bool() const
{
    return target != nullptr && camera != nullptr;
}

void SendMouseEvents::DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras)
{
    const Vector3 mousePosition = Input::get_mousePosition();
    MouseEventCameras* cameras = GetMouseEventCameras();
    const int32_t count = cameras != nullptr ? cameras->get_allCamerasCount() : 0;
    if (m_Cameras.IsNull() || m_Cameras.Length() != count)
        m_Cameras = ScriptArray<Ref<Behaviour>>::New(count);
    if (cameras != nullptr)
        cameras->GetAllCameras(m_Cameras);

    for (HitInfo& hit : m_CurrentHit)
        hit = HitInfo();

    if (mouseUsed == 0 && cameras != nullptr)
    {
        for (int32_t c = 0; c < m_Cameras.Length(); ++c)
        {
            const Ref<Behaviour> camera = m_Cameras.Get(c);
            if (camera == nullptr)
                continue;
            if (skipRTCameras != 0 && cameras->HasTargetTexture(*camera))
                continue;
            if (!cameras->get_pixelRect(*camera).Contains(mousePosition))
                continue;

            Ref<GameObject> element;
            if (cameras->GUILayerHitTest(*camera, mousePosition, &element))
                m_CurrentHit[m_HitIndexGUI] = element != nullptr ? HitInfo{element, camera} : HitInfo();

            const int32_t eventMask = cameras->get_eventMask(*camera);
            if (eventMask == 0)
                continue;

            const Ray ray = cameras->ScreenPointToRay(*camera, mousePosition);
            const float directionZ = ray.m_Direction.z;
            const float distance =
                Mathf::Approximately(0.0f, directionZ)
                    ? std::numeric_limits<float>::infinity()
                    : std::fabs((cameras->get_farClipPlane(*camera) - cameras->get_nearClipPlane(*camera)) / directionZ);
            const int32_t layerMask = cameras->get_cullingMask(*camera) & eventMask;
            // A camera that clears only depth or nothing keeps what a camera before it found.
            const int32_t clearFlags = cameras->get_clearFlags(*camera);
            const bool clearsColour =
                clearFlags == kMouseEventCameraClearSkybox || clearFlags == kMouseEventCameraClearSolidColor;

            const Ref<GameObject> hit3D = cameras->RaycastTry(*camera, ray, distance, layerMask);
            if (hit3D != nullptr)
                m_CurrentHit[m_HitIndexPhysics3D] = HitInfo{hit3D, camera};
            else if (clearsColour)
                m_CurrentHit[m_HitIndexPhysics3D] = HitInfo();

            const Ref<GameObject> hit2D = cameras->RaycastTry2D(*camera, ray, distance, layerMask);
            if (hit2D != nullptr)
                m_CurrentHit[m_HitIndexPhysics2D] = HitInfo{hit2D, camera};
            else if (clearsColour)
                m_CurrentHit[m_HitIndexPhysics2D] = HitInfo();
        }
    }

    for (int32_t i = 0; i < 3; ++i)
    {
        // A copy: the message handlers may start another pass.
        const HitInfo hit = m_CurrentHit[i];
        SendEvents(i, hit);
    }
}

void SendMouseEvents::SendEvents(int32_t i, const HitInfo& hit)
{
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);
    if (down)
    {
        if (hit)
        {
            m_MouseDownHit[i] = hit;
            m_MouseDownHit[i].SendMessage("OnMouseDown");
        }
    }
    else if (!held)
    {
        if (m_MouseDownHit[i])
        {
            if (HitInfo::Compare(hit, m_MouseDownHit[i]))
                m_MouseDownHit[i].SendMessage("OnMouseUpAsButton");
            m_MouseDownHit[i].SendMessage("OnMouseUp");
            m_MouseDownHit[i] = HitInfo();
        }
    }
    else if (m_MouseDownHit[i])
        m_MouseDownHit[i].SendMessage("OnMouseDrag");

    if (HitInfo::Compare(hit, m_LastHit[i]))
    {
        if (hit)
            hit.SendMessage("OnMouseOver");
    }
    else
    {
        if (m_LastHit[i])
            m_LastHit[i].SendMessage("OnMouseExit");
        if (hit)
        {
            hit.SendMessage("OnMouseEnter");
            hit.SendMessage("OnMouseOver");
        }
    }
    m_LastHit[i] = hit;
}

void DefineSendMouseEventsClasses()
{
    SendMouseEvents::StaticClass();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::SendMouseEvents, "OrvexEngine.dll", "OrvexEngine", "SendMouseEvents", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_METHOD(DoSendMouseEvents);
}
