// The splash scene of the shipped data, headless on llvmpipe: its picture (the drawn badge of
// its sprite) fades in over the scene's camera through its sprite alpha tween, and without a
// fade-out the next scene in build order loads in the frame the fade-in ends. The expected
// colours follow from the scene: the camera's clear colour read beside the picture, blended
// towards the badge's body colour at its centre by the tween's factor.
#include <string>
#include "tests/Classes/ShippedDataRun.h"

namespace SplashSceneTestsFile
{
namespace
{
using namespace shipped;

// The tween's 0.5 s at the 30 frames a second a scene runs at until a game controller sets
// the rate: the fade starts in frame 3 (the scene's first update) and ends 15 frames later.
constexpr int kFadeStart = 3;
constexpr int kFadeFrames = 15;

struct Layout
{
    const char* name;
    // The sprite renderer on a child of the tween's object, not on the object itself.
    bool pictureOnChild;
};

class SplashScene : public ShippedDataRun, public ::testing::WithParamInterface<Layout>
{
protected:
    void SetUp() override
    {
        ShippedDataRun::SetUp();
        // The centre and a corner are looked at: a small screen.
        SetViewSize(256, 192);
        const bool onChild = GetParam().pictureOnChild;
        const std::string sources = m_Sources;
        EditSource("Scenes/SplashScreen.json", [onChild, sources](Json& scene) {
            for (Json& root : scene["objects"])
            {
                if (root.value("prefab", "") != "Splash")
                    continue;
                if (!onChild)
                {
                    root["components"] = {{{"script", "Splashscreen"}, {"fields", {{"fadeOut", false}}}}};
                    continue;
                }
                // The prefab's components, with the picture moved to a child.
                Json prefab = ReadJson(sources + "/Prefabs/Splash.json")["prefab"];
                Json picture = {{"name", "Picture"}, {"components", Json::array()}};
                Json own = Json::array();
                for (Json& component : prefab["components"])
                {
                    if (component.value("class", "") == "SpriteRenderer")
                        picture["components"].push_back(component);
                    else
                    {
                        if (component.value("script", "") == "Splashscreen")
                            component["fields"]["fadeOut"] = false;
                        own.push_back(component);
                    }
                }
                root = {{"name", "Splash"}, {"components", own}, {"children", {picture}}};
            }
        });
        Build({"SplashScreen", "Boot", "LoadingScreen", "MainMenu"});
    }

    // The centre of the picture and, far from the square, the camera's clear colour.
    void Look(int frames, const uint8_t*& centre, Rgb& clear)
    {
        ASSERT_TRUE(TakePicture(frames, m_File));
        centre = m_File.Pixel(m_File.width / 2, m_File.height / 2);
        const uint8_t* corner = m_File.Pixel(4, 4);
        clear = {corner[0], corner[1], corner[2]};
    }

    static std::string Text(const uint8_t* pixel)
    {
        return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
    }

    ScreenshotFile m_File;
};
} // namespace

// Pictures through the fade show the alpha rising as the tween's factor: the clear colour at
// its start, a third and two thirds of the way to the badge's colour, that colour at its end;
// the frame after, the next scene (the boot scene, whose own splash starts from nothing) is
// shown.
TEST_P(SplashScene, ThePictureFadesInAndTheNextSceneLoadsInTheFrameTheFadeInEnds)
{
    const Rgb badge = SpriteColor("SplashBadge");
    for (const int step : {0, 5, 10, 15})
    {
        const int frames = kFadeStart + step;
        SCOPED_TRACE("frame " + std::to_string(frames));
        const uint8_t* centre = nullptr;
        Rgb clear = {};
        Look(frames, centre, clear);
        if (centre == nullptr)
            return;
        const float alpha = float(step) / kFadeFrames;
        const int expected[3] = {int(clear.r + alpha * (badge.r - clear.r) + 0.5f),
                                 int(clear.g + alpha * (badge.g - clear.g) + 0.5f),
                                 int(clear.b + alpha * (badge.b - clear.b) + 0.5f)};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(centre[c], expected[c], 3) << "centre " << Text(centre) << " at alpha " << alpha;
        // The badge is the picture, the clear colour the rest.
        const uint8_t badgePixel[3] = {uint8_t(badge.r), uint8_t(badge.g), uint8_t(badge.b)};
        EXPECT_FALSE(Near(badgePixel, clear));
    }
    const uint8_t* centre = nullptr;
    Rgb clear = {};
    Look(kFadeStart + kFadeFrames + 1, centre, clear);
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(Near(centre, clear)) << "the splash still shows: " << Text(centre);
    EXPECT_EQ(0, Count(m_File, badge));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SplashScene,
                         ::testing::Values(Layout{"PictureOnTheTweensObject", false},
                                           Layout{"PictureOnAChild", true}),
                         [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });
} // namespace SplashSceneTestsFile
