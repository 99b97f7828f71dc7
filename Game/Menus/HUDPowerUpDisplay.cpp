#include "Game/Menus/HUDPowerUpDisplay.h"
#include <string>
#include "Game/Menus/HudServicesLink.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
Ref<HUDPowerUpDisplay> HUDPowerUpDisplay::instance;

namespace
{
Ref<EventDelegate> Callback(HUDPowerUpDisplay* self, const char* method)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(self), ScriptString(method));
}
} // namespace

void HUDPowerUpDisplay::Awake()
{
    if (!instance)
        instance = Ref<HUDPowerUpDisplay>(this);
    else
        OrvexEngine::Object::Destroy(get_gameObject());
}

void HUDPowerUpDisplay::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void HUDPowerUpDisplay::Start()
{
    ScriptArray<Ref<CCText>> texts = get_gameObject()->GetComponentsInChildren<CCText>(true);
    if (!texts.IsNull() && texts.Length() > 0)
        uiLocalize = texts.Get(0);
    positionTween = get_gameObject()->GetComponent<TweenPosition>();
}

void HUDPowerUpDisplay::Show(PowerUpType type)
{
    isShowing = true;
    const std::string key = PowerUpTypeName(type);
    HudServicesLink* localization = HudServicesLink::current;
    const std::string text = localization != nullptr ? localization->Get(key, uiLocalize, false) : key;
    uiLocalize->set_Text(text.c_str());
    positionTween->PlayForward();
    positionTween->AddOnFinished(Callback(this, "Hide"));
}

void HUDPowerUpDisplay::Hide()
{
    positionTween->delay = stayTime;
    positionTween->PlayReverse();
    positionTween->RemoveOnFinished(Callback(this, "Hide"));
    positionTween->AddOnFinished(Callback(this, "Reset"));
}

void HUDPowerUpDisplay::Reset()
{
    positionTween->delay = 0.0f;
    positionTween->duration = duration;
    isShowing = false;
    positionTween->RemoveOnFinished(Callback(this, "Reset"));
}

void HUDPowerUpDisplay::HideImmediately()
{
    positionTween->ResetToBeginning();
    positionTween->set_enabled(false);
    get_transform()->set_position(positionTween->to);
    isShowing = false;
}

namespace
{
class PowerUpBannerBinding final : public PowerUpHudLink
{
public:
    void ShowPowerUp(PowerUpType type) override
    {
        if (const Ref<HUDPowerUpDisplay>& banner = HUDPowerUpDisplay::instance)
            banner->Show(type);
    }
};
} // namespace

PowerUpHudLink& PowerUpBanner()
{
    static PowerUpBannerBinding binding;
    return binding;
}
} // namespace Game

using Game::HUDPowerUpDisplay;
ORVEX_SCRIPT_CLASS(HUDPowerUpDisplay, kGameImageName, "", "HUDPowerUpDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Show);
    ORVEX_METHOD(Hide);
    ORVEX_METHOD(Reset);
    ORVEX_METHOD(HideImmediately);
    ORVEX_METHOD(get_isShowing);
    ORVEX_METHOD(set_isShowing);
    ORVEX_FIELD(stayTime);
    ORVEX_FIELD(duration);
}
