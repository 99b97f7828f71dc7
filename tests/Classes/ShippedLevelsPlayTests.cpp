// Shipped levels played headless on llvmpipe, each on its own: the level's sources with the
// ball or a stone dropped from above a few of its actors, built by the data builder and run
// by the player; the last frame shows what the actors did (colours of the sources' sprites).
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedLevelsPlayTestsFile
{
namespace
{
using namespace shipped;

class ShippedLevelPlay : public ShippedDataRun
{
protected:
    static Json At(const char* prefab, float x, float y)
    {
        return {{"prefab", prefab},
                {"components", Json::array({{{"class", "Transform"}, {"fields", {{"m_LocalPosition", {x, y, 0}}}}}})}};
    }

    // The level alone in the build without its UI and sky (they need the boot scene's game
    // controller), as shipped with the objects added and the ball moved when asked, played
    // for that many frames from its load.
    bool Play(const std::string& scene, const std::vector<Json>& added, const Point* ball, int frames,
              ScreenshotFile& file)
    {
        const Json asShipped = ReadJson(ContentFolder() + "/Scenes/" + scene + ".json");
        Json level = {{"objects", Json::array()}};
        for (Json object : asShipped["objects"])
        {
            const std::string prefab = object.value("prefab", std::string());
            if (prefab == "LevelUI" || prefab == "LevelSky")
                continue;
            if (ball != nullptr && prefab == "Ball")
                object["components"][0]["fields"]["m_LocalPosition"] = {ball->x, ball->y, 0};
            level["objects"].push_back(object);
        }
        for (const Json& object : added)
            level["objects"].push_back(object);
        WriteSource("Scenes/" + scene + ".json", level);
        Build({scene});
        ResetInput();
        CountFramesFrom(scene);
        const bool taken = TakePicture(frames, file);
        EXPECT_EQ(std::string::npos, m_Output.find("Please fix")) << m_Output;
        return taken;
    }

    // The time popup's clock as it fades over the sky: green and blue well above red, further
    // than the sky's own.
    static bool PopupClock(const uint8_t* pixel) { return pixel[2] - pixel[0] > 90 && pixel[1] - pixel[0] > 45; }

    static int CountPopupClock(const ScreenshotFile& file)
    {
        int count = 0;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
                count += PopupClock(file.Pixel(x, y)) ? 1 : 0;
        return count;
    }
};
} // namespace

// Level 4's mascot stands at x 6. A coin in the air above him is picked up by the falling
// ball (it goes), and the ball landing on the mascot knocks him out: his time popup shows.
// Left where the level puts it, the ball touches neither: the coin stays, no popup.
TEST_F(ShippedLevelPlay, AFallingBallPicksUpACoinAndKnocksOutTheMascotUnderIt)
{
    const Json coin = At("Coin", 6, 3);
    const Point above{6, 4.5f};
    ScreenshotFile dropped;
    ASSERT_TRUE(Play("Chapter_1_Level_4", {coin}, &above, 60, dropped));
    EXPECT_EQ(0, Count(dropped, SpriteColor("CoinGold"))) << "the coin was not picked up";
    EXPECT_GT(CountPopupClock(dropped), 50) << "no time popup over the mascot";

    ScreenshotFile left;
    ASSERT_TRUE(Play("Chapter_1_Level_4", {coin}, nullptr, 60, left));
    EXPECT_GT(Count(left, SpriteColor("CoinGold")), 200) << "the coin is not shown";
    EXPECT_EQ(0, CountPopupClock(left));
}

// Level 7's sand slab hangs over a field player at x 12, its coin above it. A stone dropped
// on it from above breaks it at once and falls on through onto the player, who is knocked
// out; the coin is left (only the ball picks coins up).
TEST_F(ShippedLevelPlay, AFallingStoneBreaksTheSandSlabAndKnocksOutThePlayerUnderIt)
{
    ScreenshotFile untouched;
    ASSERT_TRUE(Play("Chapter_1_Level_7", {}, nullptr, 90, untouched));
    EXPECT_GT(Count(untouched, SpriteColor("PlatformSand")), 500) << "the slab is not shown";
    EXPECT_EQ(0, CountPopupClock(untouched));

    ScreenshotFile dropped;
    ASSERT_TRUE(Play("Chapter_1_Level_7", {At("Stone", 12, 8.5f)}, nullptr, 90, dropped));
    EXPECT_EQ(0, Count(dropped, SpriteColor("PlatformSand"))) << "the slab still stands";
    EXPECT_GT(Count(dropped, SpriteColor("CoinGold")), 200) << "the stone took the coin";
    EXPECT_GT(CountPopupClock(dropped), 50) << "no time popup over the player";
}
// The ball dropped through an invincibility power-up above level 4's mascot picks it up and
// shows its golden look (the sprite on its child "BallSprite" changes); dropped beside the
// power-up it keeps its white look and no gold shows.
TEST_F(ShippedLevelPlay, ABallThatPicksUpInvincibilityShowsItsGoldenLook)
{
    const Rgb golden = SpriteColor("BallInvincible");
    const Json powerUp = At("PowerUpInvincibility", 6, 4);
    const Point above{6, 5};
    ScreenshotFile picked;
    ASSERT_TRUE(Play("Chapter_1_Level_4", {powerUp}, &above, 45, picked));
    EXPECT_GT(Count(picked, golden), ScaledCount(picked, 300)) << "the ball does not show its invincible look";

    const Point beside{9.5f, 5};
    ScreenshotFile missed;
    ASSERT_TRUE(Play("Chapter_1_Level_4", {powerUp}, &beside, 45, missed));
    EXPECT_EQ(0, Count(missed, golden));
    EXPECT_GT(Count(missed, SpriteColor("SoccerBall")), ScaledCount(missed, 300)) << "the ball's normal look is not shown";
}
} // namespace ShippedLevelsPlayTestsFile
