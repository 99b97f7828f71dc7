#include "Game/Menus/PopupBase2.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void PopupBase2::Start()
{
    scaleAnimation = GetComponent<TweenScale>();
    if (scaleAnimation && scaleAnimation->get_enabled())
        isVisible = true;
}

void PopupBase2::OnEnable()
{
    RestartAnimation();
}

void PopupBase2::RestartAnimation()
{
    // Enabled before Start ran: the tween is on the same object.
    if (!scaleAnimation)
        scaleAnimation = GetComponent<TweenScale>();
    if (!scaleAnimation)
        return;
    get_transform()->set_localScale(OrvexEngine::Vector3(0.0f, 0.0f, 1.0f));
    scaleAnimation->PlayForward();
    scaleAnimation->ResetToBeginning();
    isVisible = true;
}

void PopupBase2::Hide()
{
    if (scaleAnimation)
        scaleAnimation->PlayReverse();
    isVisible = false;
}

void PopupBase2::ResetStartAnimation()
{
    if (scaleAnimation)
        scaleAnimation->set_enabled(true);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::PopupBase2;
ORVEX_SCRIPT_CLASS(PopupBase2, kGameImageName, "", "PopupBase2", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(RestartAnimation);
    ORVEX_METHOD(Hide);
    ORVEX_METHOD(ResetStartAnimation);
    ORVEX_METHOD(get_scaleAnimation);
    ORVEX_METHOD(get_isVisible);
}
