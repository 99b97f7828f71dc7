#include "Services/Managed/Game/PopupShopTeaser.h"
#include <string>
#include <vector>
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "Services/Managed/Game/InterstitialController.h"

namespace Game
{
namespace
{
GameController& Controller()
{
    if (!GameController::instance)
        throw NullReferenceException("There is no game controller.");
    return *GameController::instance;
}

// The second jersey is unlocked per team, every other outfit for all teams.
int32_t OutfitTeam(int32_t outfit)
{
    return outfit == int32_t(Outfit::SECOND) ? Controller().get_currentTeam() : 0;
}

void PlayMenuSound(const Ref<OrvexEngine::AudioClip>& clip)
{
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->PlaySound(clip, 1.0f, true, 0, false);
}

void LoadLevelAfterShopScreen()
{
    SoccerUtilities::LoadLevel(Controller().levelAfterShopScreen, true);
}

void SetActive(const Ref<OrvexEngine::GameObject>& go, bool active)
{
    if (go)
        go->SetActive(active);
}
} // namespace

void PopupShopTeaser::PopupStart()
{
    InterstitialController::interstitialCanBeShownInNextLoadingScreen = false;
    // Without the boot scene's controllers there is no outfit to show: say so and show nothing.
    if (!GameController::instance || !CustomizationController::get_Instance())
    {
        OrvexEngine::Debug::LogError(
            ScriptString("The shop teaser needs the game controller and the customization controller of the boot scene."));
        return;
    }
    GameController& game = Controller();
    outfitBefore = CustomizationController::get_myTeamOutfit();
    coinsLastStep = game.get_PlayerCoins();
    DebugQRT::Log(ScriptString(std::string("O Before: ") + OutfitName(outfitBefore)));

    outfit = Outfit::DEFAULT;
    std::vector<Outfit> locked;
    // A free outfit is never offered: a fresh save owns none, and showing one would sell
    // the player's own kit for 0 coins.
    for (int32_t index = 0; index < GameController::GetOutfitCount(); ++index)
        if (GameController::GetOutFitPrice(Outfit(index)) != 0 && !game.IsOutfitUnlocked(OutfitTeam(index), index))
            locked.push_back(Outfit(index));
    if (locked.empty())
    {
        LoadLevelAfterShopScreen();
        return;
    }

    Outfit best = Outfit::DEFAULT;
    for (Outfit candidate : locked)
    {
        const int32_t price = GameController::GetOutFitPrice(candidate);
        if (price <= game.get_PlayerCoins() && price > GameController::GetOutFitPrice(best))
            best = candidate;
    }
    if (best != Outfit::DEFAULT)
    {
        outfit = best;
        ShowEnoughMoney(true);
    }
    else
    {
        outfit = locked[size_t(OrvexEngine::Random::Range(0, int32_t(locked.size())))];
        ShowEnoughMoney(false);
    }

    ApplyOutfit(outfit, false);
    if (MainMenuEffectsLink::current != nullptr)
        MainMenuEffectsLink::current->FadeIn(0.4f);
    Invoke(ScriptString("Show"), 0.4f);

    textBoxPrice = FindChildComponent<CCText>(get_gameObject(), "Panel/Content/PriceText");
    coinIcon = FindChildObject(get_gameObject(), "Panel/Content/CoinIcon");
    if (!textBoxPrice || !coinIcon)
        throw NullReferenceException("The shop teaser needs \"Panel/Content/PriceText\" and \"Panel/Content/CoinIcon\".");
    outfitPrice = GameController::GetOutFitPrice(outfit);
    textBoxPrice->set_Text(ScriptString(std::to_string(outfitPrice)));
    if (Ref<OrvexEngine::Mesh> mesh = textBoxPrice->get_Mesh())
        mesh->RecalculateBounds();
}

void PopupShopTeaser::ShowEnoughMoney(bool enough)
{
    SetActive(labelNotEnoughMoney, !enough);
    SetActive(labelEnoughMoney, enough);
}

void PopupShopTeaser::PopupUpdate()
{
    if (!GameController::instance || GameController::instance->get_PlayerCoins() == coinsLastStep)
        return;
    coinsLastStep = GameController::instance->get_PlayerCoins();
    CheckTextUpdate();
}

void PopupShopTeaser::CheckTextUpdate()
{
    if (coinsLastStep >= GameController::GetOutFitPrice(outfit))
        ShowEnoughMoney(true);
}

void PopupShopTeaser::ApplyOutfit(Outfit outfitToApply, bool _outfitSetCheck)
{
    Ref<CustomizationController> customization = CustomizationController::instance
                                                     ? CustomizationController::instance
                                                     : OrvexEngine::Object::FindObjectOfType<CustomizationController>();
    if (!customization)
        return;
    CustomizationController::set_myTeamOutfit(Outfit::DEFAULT);
    customization->ReapplyCurrentTeam(false, false);
    CustomizationController::set_myTeamOutfit(outfitToApply);
    customization->ReapplyCurrentTeam(true, true);
    outfitSetCheck = _outfitSetCheck;
}

void PopupShopTeaser::OutfitNotBoughtAction()
{
    if (!CustomizationController::get_Instance())
        throw NullReferenceException("The shop teaser needs a customization controller in its scene.");
    CustomizationController::set_myTeamOutfit(outfitBefore);
}

void PopupShopTeaser::NotBoughtButtonAction()
{
    ButtonBase::set_buttonsAllowed(false);
    if (MenuEffectsLink::current != nullptr)
        MenuEffectsLink::current->FadeOut(0.35f);
    PopupBase::Hide();
    OutfitNotBoughtAction();
    Invoke(ScriptString("LoadNextScene"), 0.4f);
}

void PopupShopTeaser::LoadNextScene()
{
    LoadLevelAfterShopScreen();
}

void PopupShopTeaser::OnDestroy()
{
    if (!outfitSetCheck)
        ApplyOutfit(outfitBefore, true);
}

void PopupShopButtonYes::OnButtonStart()
{
    playSound = false;
}

void PopupShopButtonYes::OnButtonUp()
{
    if (!teaser)
        throw NullReferenceException("The teaser's yes button has no teaser.");
    GameController& game = Controller();
    const int32_t price = teaser->get_outfitPrice();
    if (game.get_PlayerCoins() < price)
    {
        if (MenuControllerParent::currentMenuController)
            MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::NOTENOUGHMONEY, true);
        PlayMenuSound(lockedSound);
        return;
    }
    PlayMenuSound(buySound);
    const Outfit bought = teaser->get_outfit();
    // Coins in memory first: the unlock's write then holds both, so a purchase is never
    // half saved.
    game.set_PlayerCoins(game.get_PlayerCoins() - price);
    game.UnlockOutfit(OutfitTeam(int32_t(bought)), int32_t(bought));
    teaser->SetOutfitChecked(true);
    SoccerUtilities::AnalyticsLogJerseyBoughtInTeaserEvent(bought);
    Invoke(ScriptString("LoadLevelAfterBuySoundFinish"), 1.0f);
    ButtonBase::set_buttonsAllowed(false);
}

void PopupShopButtonYes::LoadLevelAfterBuySoundFinish()
{
    LoadLevelAfterShopScreen();
}

void PopupShopButtonNo::OnButtonUp()
{
    if (ButtonPressAction)
        ButtonPressAction->Execute();
}
} // namespace Game

using Game::PopupShopButtonNo;
using Game::PopupShopButtonYes;
using Game::PopupShopTeaser;
ORVEX_SCRIPT_CLASS(PopupShopTeaser, kGameImageName, "", "PopupShopTeaser", Game::PopupBase, kTypeAttributePublic)
{
    ORVEX_METHOD(ApplyOutfit);
    ORVEX_METHOD(OutfitNotBoughtAction);
    ORVEX_METHOD(NotBoughtButtonAction);
    ORVEX_METHOD(LoadNextScene);
    ORVEX_METHOD(CheckTextUpdate);
    ORVEX_METHOD(SetOutfitChecked);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(get_previousOutfit);
    ORVEX_METHOD(set_previousOutfit);
    ORVEX_METHOD(get_outfitPrice);
    ORVEX_METHOD(get_outfit);
    ORVEX_FIELD(textBoxPrice);
    ORVEX_FIELD(coinIcon);
    ORVEX_FIELD(labelNotEnoughMoney);
    ORVEX_FIELD(labelEnoughMoney);
    ORVEX_FIELD(outfitBefore);
    ORVEX_FIELD(outfitSetCheck);
    ORVEX_FIELD(coinsLastStep);
}
ORVEX_SCRIPT_CLASS(PopupShopButtonYes, kGameImageName, "", "PopupShopButtonYes", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(LoadLevelAfterBuySoundFinish);
    ORVEX_FIELD(lockedSound);
    ORVEX_FIELD(buySound);
    ORVEX_FIELD(teaser);
}
ORVEX_SCRIPT_CLASS(PopupShopButtonNo, kGameImageName, "", "PopupShopButtonNo", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(ButtonPressAction);
}
