#include "Game/Menus/GameMenusRegistration.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/PopupBase.h"
#include "Game/Menus/PopupBase2.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Menus/LayoutChangeTvVersion.h"
#include "Game/Menus/MenuControls.h"
#include "Game/Menus/OverlayController.h"
#include "Game/Menus/PanelIngame.h"
#include "Game/Menus/Positioning.h"
#include "Game/Menus/PositioningPlayerInMenu.h"
#include "Game/Menus/Splashscreen.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Game/Menus/TweenControlSystem.h"
#include "Game/Menus/ButtonLevelSelection.h"
#include "Game/Menus/ChapterTitleDisplays.h"
#include "Game/Menus/CupDisplays.h"
#include "Game/Menus/HighscoreDisplay.h"
#include "Game/Menus/LifetimeDisplays.h"
#include "Game/Menus/ScreenCarousels.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/ScreenButtons.h"
#include "Game/Menus/TeamMenuScrollbar.h"
#include "Game/Menus/Android_highscoreHolder.h"
#include "Game/Menus/ScrollSelectionHorizontal.h"
#include "Game/Menus/Slider.h"
#include "Game/Menus/SliderGamepadSensitivity.h"
#include "Game/Menus/ScrollSelectionVertical.h"
#include "Game/Menus/ShopItemPoints.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/HUDScore.h"
#include "Game/Menus/HUD.h"
#include "Game/Menus/RadialBar.h"
#include "Game/Menus/ShootIndicator.h"
#include "Game/Menus/LevelHud.h"
#include "Game/Menus/TimePopup.h"
#include "Game/Menus/HUDPowerUpDisplay.h"
#include "Game/Menus/HUDAchievementDisplay.h"
#include "Game/Menus/BallSelection.h"
#include "Game/Menus/ChapterCupDisplays.h"
#include "Game/Menus/Flag.h"
#include "Game/Menus/LevelCounterDisplays.h"
#include "Game/Menus/LevelFinishCupDisplay.h"
#include "Game/Menus/LevelMarkers.h"
#include "Game/Menus/LiveTileScriptAdder.h"
#include "Game/Menus/NumberDisplayer.h"
#include "Game/Menus/ScreenData.h"
#include "Game/Menus/TextFitting.h"
#include "Game/Menus/VSPopup.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Menus/BallSelectionStartButton.h"
#include "Game/Menus/IngameButtons.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/IngameMenuLinks.h"
#include "Game/Menus/MenuAnimation.h"
#include "Game/Menus/AchievementScrollItem.h"
#include "Game/Menus/ChapterSelectionItems.h"
#include "Game/Menus/ChapterSelectionPoints.h"
#include "Game/Menus/ChapterSelectionTextDisplay.h"
#include "Game/Menus/CoinDisplay.h"
#include "Game/Menus/JerseyShopButton.h"
#include "Game/Menus/MainMenuItems.h"
#include "Game/Menus/OptionButtons.h"
#include "Game/Menus/TeamSelectionWidgets.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuWidgetsRegistration.h"

void RegisterGameMenusLibrary()
{
    Game::Positioning::StaticClass();
    Game::PositioningPlayerInMenu::StaticClass();
    Game::LayoutChangeTvVersion::StaticClass();
    Game::LayoutChange_Disable::StaticClass();
    Game::LayoutChange_DisableScript::StaticClass();
    Game::LayoutChange_Positioning::StaticClass();
    Game::LayoutChange_Transform::StaticClass();
    Game::LayoutChange_TweenPosition::StaticClass();
    Game::LayoutChange_TweenPositioning::StaticClass();
    Game::LayoutChange_EnableChildrenGamepadUse::StaticClass();
    Game::OverlayController::StaticClass();
    Game::TweenControlSystem::StaticClass();
    Game::TweenPositioningScript::StaticClass();
    Game::PanelIngame::StaticClass();
    Game::TweenAlphaSprite::StaticClass();
    Game::Splashscreen::StaticClass();
    Game::ButtonBase::StaticClass();
    Game::ButtonAchievementsOpen::StaticClass();
    Game::MenuControllerParent::StaticClass();
    Game::PopupBase::StaticClass();
    Game::PopupBase2::StaticClass();
    Game::ButtonHolder::StaticClass();
    Game::ButtonHolderReferences::StaticClass();
    Game::SwipeSelectionItem::StaticClass();
    Game::SwipeSelectionItemChapterSelection::StaticClass();
    Game::ScrollSelection::StaticClass();
    Game::ScrollSelectionHorizontal::StaticClass();
    Game::ScrollSelectionVertical::StaticClass();
    Game::ShopItemPoints::StaticClass();
    Game::ScrollSelectionBalls::StaticClass();
    Game::ScrollSelectionChapterPanels::StaticClass();
    Game::ScrollSelectionJersey::StaticClass();
    Game::ScrollSelectionTeamFlags::StaticClass();
    Game::ScrollSelectionToBegin::StaticClass();
    Game::HighscoreDisplay::StaticClass();
    Game::ButtonLevelSelection::StaticClass();
    Game::Slider::StaticClass();
    Game::SliderGamepadSensitivity::StaticClass();
    Game::CupDisplay::StaticClass();
    Game::CupDisplayTop::StaticClass();
    Game::AbstractLTDisplay::StaticClass();
    Game::LTDisplayAchievements::StaticClass();
    Game::LTDisplayCoins::StaticClass();
    Game::LTDisplayCups::StaticClass();
    Game::CurrentCupTextboxDisplay::StaticClass();
    Game::LevelSelectionChapterTextDisplay::StaticClass();
    Game::EnemyToShootDisplay::StaticClass();
    Game::PlayersLeftDisplay::StaticClass();
    Game::HUDScore::StaticClass();
    Game::HUDElement::StaticClass();
    Game::HUDPanel::StaticClass();
    Game::HUD::StaticClass();
    Game::PauseMenu::StaticClass();
    Game::RadialBar::StaticClass();
    Game::ShootIndicator::StaticClass();
    Game::TimePopup::StaticClass();
    Game::HUDPowerUpDisplay::StaticClass();
    Game::HUDAchievementDisplay::StaticClass();
    Game::MenuController::StaticClass();
    Game::ButtonBack::StaticClass();
    Game::ButtonChapterSelectionPlay::StaticClass();
    Game::ButtonOpenOptionMenu::StaticClass();
    Game::ButtonClosePopup2::StaticClass();
    Game::ButtonClosePopup::StaticClass();
    Game::ButtonCloseOptionMenu::StaticClass();
    Game::ButtonHighscoreAccept::StaticClass();
    Game::ButtonAchievementAccept::StaticClass();
    Game::ButtonGoogleSignIn::StaticClass();
    Game::TeamMenuScrollbar::StaticClass();
    Game::Android_highscoreHolder::StaticClass();
    Game::BallShopButton::StaticClass();
    Game::BallSelection::StaticClass();
    Game::VSPopup::StaticClass();
    Game::LevelFinishCupDisplay::StaticClass();
    Game::LevelFinishScoreDisplay::StaticClass();
    Game::NumberDisplayer::StaticClass();
    Game::TextScaling::StaticClass();
    Game::TextWithIcon::StaticClass();
    Game::FitTextBoxToSprite::StaticClass();
    Game::ArrowIndicator::StaticClass();
    Game::BallIndicator::StaticClass();
    Game::MoveToOrigin::StaticClass();
    Game::CupScoreDisplay::StaticClass();
    Game::CupTitleDisplay::StaticClass();
    Game::Flag::StaticClass();
    Game::LiveTileScriptAdder::StaticClass();
    Game::ScreenData::StaticClass();
    Game::MenuAnimationStruct::StaticClass();
    Game::MenuAnimation::StaticClass();
    Game::MenuAnimationLevelLost::StaticClass();
    Game::IngameMenuController::StaticClass();
    Game::ButtonExtraTimeGetIt::StaticClass();
    Game::ButtonFinishPlay::StaticClass();
    Game::ButtonLostPlay::StaticClass();
    Game::ButtonPauseMainMenu::StaticClass();
    Game::ButtonPausePlay::StaticClass();
    Game::ButtonPauseRestart::StaticClass();
    Game::ButtonVSMainMenu::StaticClass();
    Game::BallSelectionStartButton::StaticClass();
    Game::ChapterSelectionItems::StaticClass();
    Game::ChapterSelectionPoints::StaticClass();
    Game::ChapterSelectionPointsUnlock::StaticClass();
    Game::ChapterSelectionTextDisplay::StaticClass();
    Game::JerseyShopButton::StaticClass();
    Game::CoinDisplay::StaticClass();
    Game::TeamSelectionFlag::StaticClass();
    Game::TeamSelectionTextDisplay::StaticClass();
    Game::ButtonTeamSelectionPlay::StaticClass();
    Game::ButtonOptionsToggle::StaticClass();
    Game::ButtonOptionsToggleMusic::StaticClass();
    Game::ButtonOptionsToggleSound::StaticClass();
    Game::ButtonOptionsToggleVibration::StaticClass();
    Game::ButtonToggle::StaticClass();
    Game::ButtonOptionsInfo::StaticClass();
    Game::ButtonOptionsGamepad::StaticClass();
    Game::ButtonOptionsGamepadSensitivity::StaticClass();
    Game::ButtonOptionsKeyboard::StaticClass();
    Game::AchievementScrollHolderScript::StaticClass();
    Game::AchievementScrollItem::StaticClass();
    // The flow and the level reach the menus and the in-level menu through these.
    if (Game::MenusLink::current == nullptr)
        Game::MenusLink::current = &Game::MenusOfGame();
    if (Game::IngameMenuLink::current == nullptr)
        Game::IngameMenuLink::current = &Game::IngameMenuOfLevel();
    RegisterMenuWidgetClasses();
    // The input layer's menu controls are these menus'.
    if (Game::MenuControlsLink::current == nullptr)
        Game::MenuControlsLink::current = &Game::MenuControls();
    // The level, its actors and cameras reach the HUD through these.
    if (Game::LevelHudLink::current == nullptr)
        Game::LevelHudLink::current = &Game::LevelHud();
    if (Game::HudPanelLink::current == nullptr)
        Game::HudPanelLink::current = &Game::HudPanelOfLevel();
    if (Game::OpponentHudLink::current == nullptr)
        Game::OpponentHudLink::current = &Game::TimePopups();
    if (Game::PowerUpHudLink::current == nullptr)
        Game::PowerUpHudLink::current = &Game::PowerUpBanner();
    // The main menu's flow reaches its carousel items through this.
    if (Game::MainMenuItemsLink::current == nullptr)
        Game::MainMenuItemsLink::current = &Game::MainMenuItems();
}
