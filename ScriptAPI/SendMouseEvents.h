#pragma once
// Mouse events to scripts: once a frame the engine calls DoSendMouseEvents, which finds what
// is under the pointer (a GUI element, a 3D and a 2D collider, through each camera) and sends
// OnMouseDown, OnMouseUpAsButton, OnMouseUp, OnMouseDrag, OnMouseExit, OnMouseEnter and
// OnMouseOver to those game objects. Cameras come through MouseEventCameras.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace OrvexEngine
{
class SendMouseEvents final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SendMouseEvents)
public:
    // What is under the pointer for one kind of hit, through which camera.
    struct HitInfo
    {
        Ref<GameObject> target;
        Ref<Behaviour> camera;

        // Sent without requiring a receiver; a null target raises NullReferenceException.
        void SendMessage(const ScriptString& name) const;
        // Engine-object equality of both fields.
        static bool Compare(const HitInfo& lhs, const HitInfo& rhs);
        // Both alive: destroyed objects count as none.
        explicit operator bool() const;
    };

    static constexpr int32_t m_HitIndexGUI = 0;
    static constexpr int32_t m_HitIndexPhysics3D = 1;
    static constexpr int32_t m_HitIndexPhysics2D = 2;

    static HitInfo m_LastHit[3];
    static HitInfo m_MouseDownHit[3];
    static HitInfo m_CurrentHit[3];
    static ScriptArray<Ref<Behaviour>> m_Cameras;

private:
    // mouseUsed: the GUI used the mouse this frame; skipRTCameras: ignore cameras that render
    // into a texture.
    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras);
    static void SendEvents(int32_t i, const HitInfo& hit);
};

void DefineSendMouseEventsClasses();
} // namespace OrvexEngine
