#include "Services/Managed/Game/NotEnoughMoneyPopup.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/ExtraTimeController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Game/Menus/Positioning.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/ShopLanguage.h"
#include "Services/Managed/Game/TBLocalization.h"

namespace Game
{
namespace
{
bool LikedUs()
{
    if (!GameController::instance)
        throw NullReferenceException("There is no game controller.");
    return GameController::instance->get_GetLikedUsStatus();
}

Ref<OrvexEngine::Sprite> ButtonSprite(const char* name)
{
    return MenuSpritesLink::Find(ScriptString("button_elements"), ScriptString(name));
}
} // namespace

void NEM_Script::Start()
{
    PopupBase2::Start();
}

void NEM_Script::Hide()
{
    PopupBase2::Hide();
    if (!GameController::instance || GameController::instance->get_appStartCount() != 2 || !posTween)
        return;
    posTween->set_enabled(true);
    posTween->PlayForward();
    posTween->SetOnFinished(EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(this), ScriptString("OnTweenPositionFinished")));
}

void NEM_Script::OnTweenPositionFinished()
{
    if (Ref<Positioning> positioning = GetComponent<Positioning>())
        positioning->SetPositionFactors(0.5f, 0.5f);
    if (posTween)
        posTween->RemoveOnFinished(
            EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(this), ScriptString("OnTweenPositionFinished")));
}

void NEM_package::ShowFaces(bool liked)
{
    if (!LeftB_standard || !LeftB_free)
        return;
    LeftB_free->SetActive(!liked);
    LeftB_standard->SetActive(liked);
}

bool NEM_package::IsLeftButton() const
{
    return get_gameObject()->get_name().View() == "ButtonLeft";
}

void NEM_package::OnEnable()
{
    // The popup is made, and enabled once, when its menu starts: a menu scene started on its
    // own has no game whose liked-us flag the faces could show, so they stay as they are.
    if (!GameController::instance)
        return;
    facebookUsed = LikedUs();
    ShowFaces(facebookUsed);
}

void NEM_package::OnButtonStart()
{
    const std::string language = CurrentLanguageCode();
    DebugQRT::Log(ScriptString("currentLocale: " + language));
    DisableLocaleAdjustFor(textPreis, {"th", "ja", "ru", "tr", "zh"});
    facebookUsed = LikedUs();
    if (IsLeftButton() && !facebookUsed && LeftB_free)
    {
        LeftB_free->SetActive(true);
        if (Ref<OrvexEngine::SpriteRenderer> image = FindChildComponent<OrvexEngine::SpriteRenderer>(LeftB_free, "img"))
            image->set_sprite(MenuSpritesLink::Find(ScriptString("shop_elements_1"), ScriptString("coinpack_6")));
        facebookText = FindChildComponent<CCText>(get_gameObject(), "free/TextPreis");
        if (facebookText)
        {
            const char* key = language == "ru" ? "T_FACEBOOK_LIKE_SHORT" : "T_LIKE_US";
            facebookText->set_Text(ScriptString(TBLocalization::get_Instance()->Get(key, facebookText, false)));
        }
    }
    ButtonBase::OnButtonStart();
}

void NEM_package::OnButtonUp()
{
    if (IsLeftButton() && !facebookUsed)
    {
        facebookUsed = true;
        ShowFaces(true);
        GameController::FacebookLikedUs();
        ExtraTimeController::ResetCounter();
    }
    set_Selected(true);
}

void NEM_ShopButton::OnButtonStart()
{
    ButtonBase::OnButtonStart();
    selectedIcon = ButtonSprite("screens_icon_cart_sel");
    selectedBackground = ButtonSprite("screens_button_start_sel");
    normalBackground = ButtonSprite("screens_button_start_unsel");
}

void NEM_ShopButton::OnButtonUp()
{
    if (!GameController::instance || !MenuControllerParent::currentMenuController)
        throw NullReferenceException("The shop button needs the game controller and a menu controller.");
    GameController::instance->SetScrollToItemCoinShop(1);
    MenuControllerParent::currentMenuController->CloseLastPopup(true);
    MenuControllerParent::OpenCoinshop(true);
}
} // namespace Game

using Game::NEM_Close;
using Game::NEM_package;
using Game::NEM_Script;
using Game::NEM_ShopButton;
ORVEX_SCRIPT_CLASS(NEM_Script, kGameImageName, "", "NEM_Script", Game::PopupBase2, kTypeAttributePublic)
{
    ORVEX_METHOD(OnTweenPositionFinished);
    ORVEX_FIELD(posTween);
}
ORVEX_SCRIPT_CLASS(NEM_package, kGameImageName, "", "NEM_package", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(OnEnable);
    ORVEX_FIELD(facebookUsed);
    ORVEX_FIELD(facebookText);
    ORVEX_FIELD(textPreis);
    ORVEX_FIELD(LeftB_standard);
    ORVEX_FIELD(LeftB_free);
}
ORVEX_SCRIPT_CLASS(NEM_ShopButton, kGameImageName, "", "NEM_ShopButton", Game::ButtonBase, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(NEM_Close, kGameImageName, "", "NEM_Close", Game::ButtonClosePopup2, kTypeAttributePublic)
{
}
