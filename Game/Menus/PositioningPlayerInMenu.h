#pragma once
// The menus' footballers' twin of Positioning: it follows the game controller's
// resize-players-in-menu event and then re-places only the horizontal coordinate; it always
// writes its place.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Camera;
}

namespace Game
{
class PositioningPlayerInMenu : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PositioningPlayerInMenu)
public:
    void Start();
    void SetPosition();
    void SetPositionFactors(float x, float y);
    OrvexEngine::Vector2 GetPositionFactors() const { return PositionFactor; }
    void OnlyPosition();
    void OnlyPositionX();
    void RepositionOnResChange();
    void LateUpdate();
    void OnDestroy();

    OrvexEngine::Vector2 PositionFactor = OrvexEngine::Vector2(0.0f, 1.0f);
    bool excludeFromRepositioning = false;
    bool positioningInUpdate = false;
    bool xPositioningInUpdate = false;
    bool useNormalGUICamera = false;
    bool useNGUICamera = false;
    Ref<OrvexEngine::Camera> cam;
    OrvexEngine::Vector3 newPosition;
    bool inited = false;

private:
    bool m_Subscribed = false;
};
} // namespace Game
