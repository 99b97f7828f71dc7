// The shop teaser of the shipped data, headless on llvmpipe, reached as the game reaches it:
// a finished level's play button asks the game controller for the teaser with the scene to
// go on to. A scene of the test stands in for the level: its one button runs that request
// ("MainMenu" next). Each screen is seen by the marker colour of its background.
#include <string>
#include "tests/Classes/ShippedDataRun.h"

namespace ShopPopupScreenTestsFile
{
namespace
{
using namespace shipped;

class ShopPopupScreen : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SetViewSize(256, 192);
        // The teaser offers a random locked outfit, and a fresh save owns none, not even the
        // free default: the seed keeps the offer one that costs coins.
        SetSeed(1);
        // The main menu after the teaser finds its analytics question answered.
        StartFromSave(WithAnalyticsAnswered());
        SendSplashTo("ShopEntry");
        const Json entry = {
            {"objects",
             {{{"prefab", "MainCamera"}},
              {{"name", "FinishedLevel"}, {"components", {{{"script", "ButtonFinishPlay"}}}}},
              {{"prefab", "MainMenuButton"},
               {"name", "Enter"},
               {"components",
                {{{"class", "Transform"}, {"fields", {{"m_LocalScale", {3, 2, 1}}}}},
                 {{"script", "PopupShopButtonNo"},
                  {"fields",
                   {{"ButtonPressAction",
                     {{"mTarget", {{"ref", "FinishedLevel"}, {"component", "ButtonFinishPlay"}}},
                      {"mMethodName", "GotoMainMenuWithShopScreen"}}}}}}}}}}}};
        WriteSource("Scenes/ShopEntry.json", entry);
        Build({"Boot", "LoadingScreen", "ShopEntry", "ShopPopupScreen", "MainMenu", "Chapter_1_Level_1"});
        // Frames count from each scene's load, at the game's 60 a second: the entry scene's
        // button is up at once; the teaser fades in 0.4 s after its scene starts.
        CountFramesFrom("ShopEntry");
        Tap(40, {0, 0});
        CountFramesFrom("ShopPopupScreen");
    }

    static constexpr int kTeaserShown = 60;

    Point TeaserButton(const char* name) const
    {
        return PlaceInScene("ShopPopupScreen", std::string("ShopTeaser/Panel/Buttons/") + name);
    }

    int Pixels(const ScreenshotFile& file, const char* asset) const { return Count(file, SpriteColor(asset)); }

    // The pixels of the not-enough-money popup's card (8 x 5 units under the main camera) that
    // its drawing shows in its body colour; drawn far smaller than its picture, the card keeps
    // some three quarters of them, its shapes blending at their edges.
    double CardBody(const ScreenshotFile& file) const
    {
        const double perUnit = file.height / (2.0 * kMainCameraSize);
        return SpriteColorShare("PopupNotEnoughMoneyCard", 768) * 8.0 * 5.0 * perUnit * perUnit;
    }
};
} // namespace

// The teaser shows over the coins a fresh game has (none): the not-enough-money label, and
// the panel's marker; its no button goes on to the scene it was asked for.
TEST_F(ShopPopupScreen, TheTeaserShowsAndItsNoButtonLoadsTheSceneAfterIt)
{
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kTeaserShown, file));
    EXPECT_GT(Pixels(file, "ShopMarkerTeaser"), ScaledCount(file, 100000));
    EXPECT_GT(Pixels(file, "ShopLabelNotEnoughMoney"), ScaledCount(file, 5000));
    EXPECT_EQ(0, Pixels(file, "ShopLabelEnoughMoney"));
    EXPECT_EQ(0, Pixels(file, "MainMenuMarkerMain"));
    Tap(kTeaserShown, TeaserButton("ButtonNo"));
    // The main menu's load, after the tap, finishes by real time.
    ASSERT_TRUE(TakePicture(kTeaserShown + 120, file));
    EXPECT_EQ(0, Pixels(file, "ShopMarkerTeaser"));
    EXPECT_GT(Pixels(file, "MainMenuMarkerMain"), ScaledCount(file, 10000));
}

// Without the coins for the outfit, yes opens the not-enough-money popup over the teaser; its
// close button closes it again and leaves the teaser.
TEST_F(ShopPopupScreen, YesWithoutTheCoinsOpensTheNotEnoughMoneyPopupAndItsCloseButtonClosesIt)
{
    Tap(kTeaserShown, TeaserButton("ButtonYes"));
    ScreenshotFile file;
    // Frames at the game's 60 a second.
    ASSERT_TRUE(TakePicture(kTeaserShown + 80, file));
    EXPECT_GT(Pixels(file, "PopupNotEnoughMoneyCard"), 0.75 * CardBody(file));
    // A second later, when the popup's buttons have surely come on: a tap before that would
    // reach the teaser's buttons under it.
    Tap(kTeaserShown + 140, PlaceIn("PopupNotEnoughMoney", "ButtonHolder/ButtonClose"));
    ASSERT_TRUE(TakePicture(kTeaserShown + 260, file));
    EXPECT_EQ(0, Pixels(file, "PopupNotEnoughMoneyCard"));
    EXPECT_GT(Pixels(file, "ShopMarkerTeaser"), ScaledCount(file, 100000));
}
} // namespace ShopPopupScreenTestsFile
