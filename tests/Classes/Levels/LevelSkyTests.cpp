// The shipped level's sky, headless on llvmpipe: its gradient fills the view above the
// stadium for the whole intro, out to the goal past the level's right border, also while the
// sky generator tilts itself for each flock of birds. Without the level's UI and tutorials the
// picture shows the level alone.
#include <string>
#include "tests/Classes/ShippedDataRun.h"

namespace LevelSkyTestsFile
{
namespace
{
using namespace shipped;

// The sky generator's component, wherever the sky's prefab holds it.
Json* FindGenerator(Json& object)
{
    if (auto components = object.find("components"); components != object.end())
        for (Json& component : *components)
            if (component.value("script", "") == "SkyObjectGenerator")
                return &component;
    if (auto children = object.find("children"); children != object.end())
        for (Json& child : *children)
            if (Json* found = FindGenerator(child))
                return found;
    return nullptr;
}

class LevelSky : public ShippedDataRun
{
};

// Birds come each second of the first eight (each flock turns the generator by a new random
// angle of up to 20 degrees); every picture from then on shows no pixel of the camera's own
// background in the upper half of the view, the sky's place. Below the ground only that
// background shows, so the picture's bottom row gives its colour.
TEST_F(LevelSky, TheGradientFillsTheViewAboveTheStadiumWhileBirdsFly)
{
    SetViewSize(256, 192);
    SetSeed(3);
    SendSplashTo("Chapter_1_Level_1");
    EditSource("Prefabs/LevelSky.json", [](Json& sky) {
        Json* generator = FindGenerator(sky["prefab"]);
        ASSERT_NE(nullptr, generator);
        (*generator)["fields"]["birdSpawnTimes"] = Json::array({1, 2, 3, 4, 5, 6, 7, 8});
    });
    DropObjects("Chapter_1_Level_1", [](const Json& object) {
        const std::string prefab = object.value("prefab", "");
        return prefab == "LevelUI" || prefab.rfind("Tutorial", 0) == 0;
    });
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    CountFramesFrom("Chapter_1_Level_1");
    ScreenshotFile last;
    ASSERT_TRUE(TakePicture(600, last));
    int looked = 0;
    for (int frame = 90; frame <= 570; frame += 30)
    {
        ScreenshotFile file;
        if (!PictureAfter(1, frame, file))
            continue;
        ++looked;
        const uint8_t* below = file.Pixel(file.width / 2, 0);
        const Rgb background{below[0], below[1], below[2]};
        int bare = 0;
        // Rows count from the bottom: the upper half.
        for (int y = file.height / 2; y < file.height; ++y)
            for (int x = 0; x < file.width; ++x)
                bare += Near(file.Pixel(x, y), background) ? 1 : 0;
        EXPECT_EQ(0, bare) << "frame " << frame << ": the sky leaves the background bare";
    }
    EXPECT_GE(looked, 15);
}
} // namespace
} // namespace LevelSkyTestsFile
