#pragma once
// Layout and visibility helpers: an object covering the level, a bar stretched between two
// end pieces (again after every screen resize), and a renderer's visibility changes handed
// to a behaviour.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Renderer.h"

namespace Game
{
// Centred on the level and scaled to its width and height.
class FillLevel : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FillLevel)
public:
    void Start();
};

class StrechBetweenTwoGameobjects : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(StrechBetweenTwoGameobjects)
public:
    void Start();
    void OnEnable();
    void OnDestroy();
    // A renderer of zero width is left as it is.
    void Restrech();

    bool spriteIsCenteredLeft = false;
    Ref<OrvexEngine::GameObject> leftObject;
    Ref<OrvexEngine::GameObject> rightObject;

private:
    bool mSubscribed = false;
};

class IVisibilityDependendBehaviour;

class VisibilityDependence : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(VisibilityDependence)
public:
    void Awake();
    void Update();
    IVisibilityDependendBehaviour* get_Behaviour() const { return mBehaviour; }
    void set_Behaviour(IVisibilityDependendBehaviour* behaviour) { mBehaviour = behaviour; }

    Ref<OrvexEngine::Renderer> mRenderer;
    bool lastVisibleState = false;

private:
    IVisibilityDependendBehaviour* mBehaviour = nullptr;
};

class IVisibilityDependendBehaviour : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(IVisibilityDependendBehaviour)
public:
    virtual void OnVisible() {}
    virtual void OnInvisible() {}

protected:
    // Registers with the first visibility dependence among the children.
    void Init();
};
} // namespace Game
