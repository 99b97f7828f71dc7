// The in-level shop popups of the shipped data, headless on llvmpipe at 256 x 192, entered
// from the boot scene: the plus button beside the HUD's coin display opens the coin shop over
// the running level, its close button closes it and the HUD comes back; the extra-time offer
// without the coins for it opens the not-enough-money popup. Popups and the button are seen
// by their colours; tap points follow from the places in the level's UI prefabs under the GUI
// camera (orthographic size 1, at the origin).
#include "tests/Classes/ShippedDataRun.h"

namespace LevelShopPopupsTestsFile
{
namespace
{
using namespace shipped;

const float kGuiSize = kGuiCameraSize;
// Frames from the level's load: the versus popup is up by kLevelIntro; the HUD has slid in
// 60 frames after the ball choice.
const int kLevelIntro = 150;
const int kPlus = kLevelIntro + 60;
const int kClose = kPlus + 70;
// After a shot away from the goal at kAim, level 1's clock runs 35 s from the kick, 30 frames
// later, at 60 frames a second; then the extra-time offer runs its four seconds.
const int kAim = kLevelIntro + 100;
const int kOffer = kAim + 30 + 35 * 60;

class LevelShopPopups : public ShippedDataRun
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        SetViewSize(256, 192);
        SetSeed(1);
    }

    // The boot scene leads through the loading screen straight into level 1, without the
    // level's tutorials, whose popups pause it.
    void BuildBootToLevel()
    {
        SendSplashTo("Chapter_1_Level_1");
        DropObjects("Chapter_1_Level_1",
                    [](const Json& object) { return object.value("prefab", "").rfind("Tutorial", 0) == 0; });
        Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    }

    // The plus button where the coin display's slide brings it: the display's end point, then
    // the places of the objects below it, each in its parents' scales.
    Point PlusButton() const
    {
        const Json ui = Source("Prefabs/LevelUI.json")["prefab"];
        const std::string display = "HudElements/CoinDisplayHolder/CoinDisplay";
        const Json* coins = FindPath(ui, display);
        if (coins == nullptr)
        {
            ADD_FAILURE() << "LevelUI has no " << display;
            return {0.0f, 0.0f};
        }
        Point to = PlaceIn("LevelUI", display);
        if (const Json* slide = FindScript(*coins, "TweenPosition"))
            to = {(*slide)["fields"]["to"][0].get<float>(), (*slide)["fields"]["to"][1].get<float>()};
        const Json* object = coins;
        Point scale = LocalScale(*object);
        for (const char* name : {"CoinDisplayLeftPartHolder", "CoinDisplayLeftPart", "CoinPlus"})
        {
            object = FindChild(*object, name);
            if (object == nullptr)
            {
                ADD_FAILURE() << "the coin display has no " << name;
                return to;
            }
            const Point local = LocalPosition(*object);
            to = {to.x + local.x * scale.x, to.y + local.y * scale.y};
            const Point own = LocalScale(*object);
            scale = {scale.x * own.x, scale.y * own.y};
        }
        return to;
    }

    // The local scale an object's Transform sets, (1, 1) without one.
    static Point LocalScale(const Json& object)
    {
        for (const Json& component : object.value("components", Json::array()))
            if (component.value("class", "") == "Transform")
            {
                const Json& fields = component.value("fields", Json::object());
                if (fields.contains("m_LocalScale"))
                    return {fields["m_LocalScale"][0].get<float>(), fields["m_LocalScale"][1].get<float>()};
            }
        return {1.0f, 1.0f};
    }

    // The shop's close button: the shop scales in to a fifth of its prefab's units.
    Point CloseButton() const
    {
        const Point at = PlaceIn("IngamePopupCoinShop", "ButtonClose");
        return {at.x * 0.2f, at.y * 0.2f};
    }
};
} // namespace

// In play, the plus button opens the coin shop (its marker, 8 x 5 of the main menu's units,
// a fifth of that here, at the centre) and hides itself; the shop's close button closes it: the shop goes,
// the plus button and the HUD come back.
TEST_F(LevelShopPopups, ThePlusButtonOpensTheCoinShopAndItsCloseButtonClosesIt)
{
    BuildBootToLevel();
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(kLevelIntro);
    Tap(kPlus, PlusButton(), kGuiSize);
    Tap(kClose, CloseButton(), kGuiSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kClose + 60, file));
    const Rgb shop = SpriteColor("PopupMarkerCoinShop");
    const Rgb plus = SpriteColor("HudCoinPlus");
    EXPECT_EQ(0, Count(file, shop));
    EXPECT_GT(Count(file, plus), 0);
    EXPECT_GT(Count(file, SpriteColor("HudMarkerScore")), 0);

    // Before the plus tap, the button shows and no shop; open (its opening takes 0.3 s) and
    // not yet closed: a picture of 30 to 59 frames after the tap.
    ScreenshotFile before;
    if (PictureAfter(1, kPlus - 30, before))
    {
        EXPECT_EQ(0, Count(before, shop));
        EXPECT_GT(Count(before, plus), 0);
    }
    ScreenshotFile open;
    if (PictureAfter(1, kPlus + 30, open))
    {
        // The marker spans the whole background; its items and buttons cover the rest.
        int left = open.width, right = -1, bottom = open.height, top = -1;
        for (int y = 0; y < open.height; ++y)
            for (int x = 0; x < open.width; ++x)
                if (Near(open.Pixel(x, y), shop))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
        const double perUnit = open.height / 2.0;
        EXPECT_NEAR(1.6 * perUnit, right - left + 1, 3.0);
        EXPECT_NEAR(1.0 * perUnit, top - bottom + 1, 3.0);
        EXPECT_NEAR(open.width / 2.0, (left + right + 1) / 2.0, 2.0);
        EXPECT_NEAR(open.height / 2.0, (bottom + top + 1) / 2.0, 2.0);
        EXPECT_GT(Count(open, shop), 1.6 * perUnit * 1.0 * perUnit / 2);
        EXPECT_EQ(0, Count(open, plus));
    }
}

// A shot away from the goal, and the clock runs out: on a fresh save the extra-time offer's
// button finds fewer than 100 coins and opens the not-enough-money popup (8 x 5 of the main
// menu's units, a fifth of that here) over the offer.
TEST_F(LevelShopPopups, TheExtraTimeOfferWithoutTheCoinsOpensTheNotEnoughMoneyPopup)
{
    BuildBootToLevel();
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(kLevelIntro);
    Json pad = Source("Prefabs/FootballerAimPad.json")["prefab"];
    float reach = 0.0f;
    for (const Json& child : pad["children"])
        if (child.value("name", "") == "AimPad")
            for (const Json& component : child["components"])
                if (component.value("script", "") == "HudAnalogPadRelative")
                    reach = component["fields"]["maxDistance"].get<float>() * 0.7071f;
    ASSERT_GT(reach, 0.0f);
    const Point aim = PlaceIn("FootballerAimPad", "AimPad");
    Drag(kAim, aim, {aim.x - reach, aim.y + reach}, 10, kGuiSize);
    Tap(kOffer + 120, PlaceIn("IngameExtraTimePanel", "Popup/ButtonGetIt"), kGuiSize);
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(kOffer + 180, file));
    const double perUnit = file.height / 2.0, area = 1.6 * perUnit * 1.0 * perUnit;
    // Its card shows as much of its body colour as its drawing holds: the title, the coins and
    // the buttons sit on the card's ribbon, inset and footing.
    const int shown = Count(file, SpriteColor("PopupNotEnoughMoneyCard"));
    const double body = SpriteColorShare("PopupNotEnoughMoneyCard", 768) * area;
    EXPECT_GT(shown, 0.8 * body);
    EXPECT_LT(shown, 1.05 * body);
}
} // namespace LevelShopPopupsTestsFile
