#pragma once
// Components that fit their own object to the view: a backdrop stretched over the visible
// level area, a bar stretched to the view's width, a scale eased towards a target, a quad
// that fills a camera's view, and scales held at one.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Camera;
}

namespace Game
{
// Covers `size` times the visible level area, once at start.
class ScaleToScreenAspect : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ScaleToScreenAspect)
public:
    void Start();

    float size = 1.0f;
};

// Stretches its x scale to the view's width, at start and on each resize, or every frame.
class ScaleToScreenWidth : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ScaleToScreenWidth)
public:
    void Start();
    void Update();
    void RescaleOnResChange();
    void OnDestroy();

    float xScale = 0.0f;
    bool scaleInUpdate = false;
    float additionalStrechFactor = 1.5f;

private:
    // The view's width over the renderer's, times the current x scale and the stretch.
    float StretchedScale() const;
    void ApplyXScale();
    bool m_ResizeSubscribed = false;
};

// Grows or shrinks x and y by `speed` per second towards `targetScale`; back to the start
// scale when disabled.
class ScaleToTargetScale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ScaleToTargetScale)
public:
    void Start();
    void Update();
    void OnDisable();

    OrvexEngine::Vector3 targetScale;
    OrvexEngine::Vector3 currentScale;
    OrvexEngine::Vector3 startScale;
    float speed = 2.0f;
};

// A unit quad scaled (and, for the level camera, placed) to fill a camera's view.
class FillScreen : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FillScreen)
public:
    void Start();
    void LateUpdate();

    Ref<OrvexEngine::Camera> cam;
    bool useNormalGUICam = false;
    bool useNormalCam = false;
};

// Holds the local scale at one, every late update.
class KeepScale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(KeepScale)
public:
    void LateUpdate();
};

// Puts the local scale back to one whenever it differs.
class ChangeScale : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ChangeScale)
public:
    void Start() {}
    void Update();
};
} // namespace Game
