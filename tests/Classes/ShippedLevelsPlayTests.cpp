// Shipped levels played headless on llvmpipe, each on its own: the level's sources with the
// ball or a stone dropped from above a few of its actors, built by the data builder and run
// by the player; the last frame shows what the actors did (colours of the sources' sprites).
#include <algorithm>
#include <cstdlib>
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

namespace
{
// What a changed pixel became: anything, green (blades of grass) or light and warm (the cream
// ring of the shock wave, not the blue of the sky or the green of the ground).
enum class Became
{
    kAnything,
    kGreen,
    kLight,
};

// Pixels of the field's band (the lower half: the ground and what stands on it, below the
// clouds, which drift by chance) that differ by more than 40 in a channel between two
// pictures of one size and became what is asked.
int CountChanged(const ScreenshotFile& a, const ScreenshotFile& b, Became became = Became::kAnything)
{
    int count = 0;
    // Rows count from the bottom.
    for (int y = 0; y < a.height / 2 && y < b.height; ++y)
        for (int x = 0; x < a.width && x < b.width; ++x)
        {
            const uint8_t* p = a.Pixel(x, y);
            const uint8_t* q = b.Pixel(x, y);
            const bool changed = std::abs(p[0] - q[0]) > 40 || std::abs(p[1] - q[1]) > 40 || std::abs(p[2] - q[2]) > 40;
            const bool green = p[1] > p[0] + 40 && p[1] > p[2] + 40;
            const bool light = std::min({p[0], p[1], p[2]}) > 150 && p[0] >= p[2];
            count += changed && (became == Became::kAnything || (became == Became::kGreen && green) ||
                                 (became == Became::kLight && light))
                         ? 1
                         : 0;
        }
    return count;
}
} // namespace

// The ball dropped from high over level 1's open field lands hard on the ground: its impact
// effects throw blades of grass where it hits and a shock wave spreads there. The same drop
// with the ball's impact effects taken off shows neither, and the field is drawn as it was:
// they draw only.
TEST_F(ShippedLevelPlay, ABallLandingHardThrowsGrassAndAShockWaveWhereItHits)
{
    const Point above{8, 6};
    // The ball meets the ground some 33 frames after the level's load; the wave spreads over
    // the next 24, the blades fly for 42.
    constexpr int kWave = 36, kBlades = 46;
    ScreenshotFile wave, blades;
    ASSERT_TRUE(Play("Chapter_1_Level_1", {}, &above, kWave, wave));
    ASSERT_TRUE(Play("Chapter_1_Level_1", {}, &above, kBlades, blades));

    EditSource("Prefabs/Ball.json", [](Json& ball) {
        Json& components = ball["prefab"]["components"];
        for (auto it = components.begin(); it != components.end();)
            it = it->value("script", "") == "ImpactFX" ? components.erase(it) : it + 1;
    });
    ScreenshotFile plainWave, plainBlades;
    ASSERT_TRUE(Play("Chapter_1_Level_1", {}, &above, kWave, plainWave));
    ASSERT_TRUE(Play("Chapter_1_Level_1", {}, &above, kBlades, plainBlades));
    EXPECT_GT(CountChanged(blades, plainBlades, Became::kGreen), ScaledCount(blades, 150)) << "no blades of grass fly";
    EXPECT_GT(CountChanged(wave, plainWave, Became::kLight), ScaledCount(wave, 100)) << "no shock wave where the ball hit";
    EXPECT_LT(CountChanged(wave, plainWave), ScaledCount(wave, 12000)) << "more changed than the effects draw";
}
} // namespace ShippedLevelsPlayTestsFile
