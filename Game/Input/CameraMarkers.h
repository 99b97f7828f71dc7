#pragma once
// Marker components of the scenes' cameras: one parented to the main camera, the list
// clipping cameras, and the camera whose blur image effect can be switched.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class ParentToMainCamera : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ParentToMainCamera)
public:
    void Start() {}
};

class ClippingCamera : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ClippingCamera)
public:
    void Awake() { instance = this; }
    void Destroy() { instance = nullptr; }
    void OnDestroy();

    static Ref<ClippingCamera> instance;
};

// Marks the coin shop's clipping camera.
class CoinShopClipping : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CoinShopClipping)
};

class CameraBlur : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CameraBlur)
public:
    // A second one destroys itself; the first keeps the blur effect of its camera.
    void Awake();
    // Switches the blur of the registered camera; no effect without one.
    static void SetBlur(bool on);
    void Destroy();
    void OnDestroy();

    static Ref<CameraBlur> instance;
    // The camera's blur image effect, a behaviour of the effects library.
    static Ref<OrvexEngine::Behaviour> blurEffect;
};
} // namespace Game
