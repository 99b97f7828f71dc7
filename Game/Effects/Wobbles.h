#pragma once
// Scale wobbles of HUD and menu items: a steady pulse around a base scale (keeping a mirror),
// and a pulse that ends by destroying or switching off an object.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class Wobble : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Wobble)
public:
    void Start();
    void Update();
    void SetBasicScale(const OrvexEngine::Vector3& newScale) { basicScale = newScale; }

    float speed = 0.0f;
    float amplitude = 0.0f;
    bool onlyGrowing = true;
    bool timeScaleIndependent = false;
    float timer = 0.0f;
    OrvexEngine::Vector3 basicScale;
};

class WobbleAndDeactivate : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(WobbleAndDeactivate)
public:
    void Update();
    void SetDestroy(bool value) { destroy = value; }

    bool destroy = false;
    bool destroyParent = false;
    float speed = 0.0f;
    float timer = 0.0f;
};
} // namespace Game
