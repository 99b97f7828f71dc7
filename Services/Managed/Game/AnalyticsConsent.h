#pragma once
// The question whether the game may send usage analytics: asked once, shortly after a scene
// starts; the answer is saved at once. A no also stops analytics for the rest of the run.
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/PopupBase2.h"

namespace Game
{
class RequestAnalyticsPermissionOnSceneStart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RequestAnalyticsPermissionOnSceneStart)
public:
    void Start();
    void RequestAnalyticsPermission();
    float delay = 0.5f;
};

class AnalyticsPopup : public PopupBase2
{
    ORVEX_SCRIPT_CLASS_BODY(AnalyticsPopup)
public:
    void Start() override;
    void OnDialogButtonPress(bool enableAnalytics);
};

class ButtonAnalyticsYes : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonAnalyticsYes)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    Ref<AnalyticsPopup> analyticsPopup;
};

class ButtonAnalyticsNo : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonAnalyticsNo)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    Ref<AnalyticsPopup> analyticsPopup;
};

// Opens the privacy-policy page of the setting "privacy.policy.url"; plain http only where
// "privacy.policy.allow.http" is "true".
class ButtonAnalyticsPrivacyPolicy : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonAnalyticsPrivacyPolicy)
public:
    void OnButtonUp() override;
};
} // namespace Game
