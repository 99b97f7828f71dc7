#include "Game/Input/CameraMarkers.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
Ref<ClippingCamera> ClippingCamera::instance;
Ref<CameraBlur> CameraBlur::instance;
Ref<OrvexEngine::Behaviour> CameraBlur::blurEffect;

void ClippingCamera::OnDestroy()
{
    // Nothing may reach a camera that went with its scene.
    if (instance.Get() == this)
        Destroy();
}

void CameraBlur::Awake()
{
    if (instance)
    {
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(this));
        return;
    }
    instance = this;
    // The effect lives above this library: found by its script class.
    ScriptingImage* image = FindScriptingImage(kGameImageName);
    ScriptingClass* blur = image != nullptr ? image->FindClass("", "BlurEffect") : nullptr;
    blurEffect = blur != nullptr ? RefAs<OrvexEngine::Behaviour>(get_gameObject()->GetComponent(blur)) : Ref<OrvexEngine::Behaviour>();
}

void CameraBlur::SetBlur(bool on)
{
    if (instance && blurEffect)
        blurEffect->set_enabled(on);
}

void CameraBlur::Destroy()
{
    instance = nullptr;
    blurEffect = nullptr;
}

void CameraBlur::OnDestroy()
{
    if (instance.Get() == this)
        Destroy();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
using Game::CameraBlur;
using Game::ClippingCamera;
using Game::CoinShopClipping;
using Game::ParentToMainCamera;
ORVEX_SCRIPT_CLASS(ParentToMainCamera, kGameImageName, "", "ParentToMainCamera", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
}
ORVEX_SCRIPT_CLASS(ClippingCamera, kGameImageName, "", "ClippingCamera", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Destroy);
    ORVEX_METHOD(OnDestroy);
}
ORVEX_SCRIPT_CLASS(CoinShopClipping, kGameImageName, "", "CoinShopClipping", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(CameraBlur, kGameImageName, "", "CameraBlur", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Destroy);
    ORVEX_METHOD(OnDestroy);
}
