// The level UI's radial bar as the player draws it, headless on llvmpipe: three copies of the
// shipped "Radial Bar" stand in a row under the GUI camera, set to 0, 50 and 100 % (by a test
// script, as the level would), and their rings show none, the first half (clockwise from the
// top) and all of the fill.
#include <cmath>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"

namespace RadialBarPictureTestsFile
{
namespace
{
using namespace shipped;

class RadialBarPicture : public ShippedDataRun
{
};

// The colours of the fill half of the bar's texture picture, as drawn `side` pixels across:
// the right half's column at a quarter and at three quarters of the height.
std::vector<Rgb> FillColours(const std::string& sources, const Json& material, int side)
{
    const std::string sprite = material["material"]["texture"].get<std::string>();
    const Json picture = ReadJson(sources + "/Assets/" + sprite + ".json")["sprite"];
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(RasterizeSvgFile(sources + "/" + picture["svg"].get<std::string>(), side, side, rgba, error)) << error;
    std::vector<Rgb> colours;
    for (int row : {side / 4, side * 3 / 4})
    {
        const uint8_t* fill = &rgba[(size_t(row) * size_t(side) + size_t(side * 3 / 4)) * 4];
        const uint8_t* empty = &rgba[(size_t(row) * size_t(side) + size_t(side / 4)) * 4];
        EXPECT_EQ(255, fill[3]) << "the fill is opaque";
        EXPECT_FALSE(Near(empty, Rgb{fill[0], fill[1], fill[2]}) && empty[3] == 255)
            << "the empty half differs from the fill";
        colours.push_back(Rgb{fill[0], fill[1], fill[2]});
    }
    return colours;
}

TEST_F(RadialBarPicture, ThePercentageFillsTheRingClockwiseFromTheTop)
{
    UseTestScripts();
    SetViewSize(512, 384);
    SetSeed(5);
    SendSplashTo("Chapter_1_Level_1");
    // The shipped bar's components, without its scene's level UI (whose controller sets the
    // bars from the play) and tutorials.
    const Json levelUi = Source("Prefabs/LevelUI.json")["prefab"];
    const Json* bar = FindChild(levelUi, "Radial Bar");
    ASSERT_NE(nullptr, bar);
    DropObjects("Chapter_1_Level_1", [](const Json& object) {
        const std::string prefab = object.value("prefab", "");
        return prefab == "LevelUI" || prefab.rfind("Tutorial", 0) == 0;
    });
    const float percentages[3] = {0, 50, 100};
    const float columns[3] = {-0.88f, 0.0f, 0.88f};
    EditSource("Scenes/Chapter_1_Level_1.json", [&](Json& level) {
        for (int i = 0; i < 3; ++i)
        {
            Json copy = *bar;
            copy["name"] = "Bar " + std::to_string(i);
            copy["layer"] = "UI";
            for (Json& component : copy["components"])
            {
                if (component.value("class", "") == "Transform")
                    component["fields"]["m_LocalPosition"] = Json::array({columns[i], 0, 0});
            }
            copy["components"].push_back({{"script", "Game.RadialBarFill"}, {"fields", {{"fill", percentages[i]}}}});
            level["objects"].push_back(copy);
        }
    });
    Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    CountFramesFrom("Chapter_1_Level_1");
    ScreenshotFile file;
    ASSERT_TRUE(TakePicture(120, file));
    ASSERT_TRUE(PictureAfter(1, 90, file));

    const std::vector<Rgb> fill = FillColours(m_Sources, Source("Assets/HudRadialBar.json"), 64);
    const auto filled = [&](const uint8_t* pixel) {
        for (const Rgb& colour : fill)
            if (Near(pixel, colour))
                return true;
        return false;
    };
    // The GUI camera sees 2 units from bottom to top; rows count from the bottom.
    const float unit = file.height / 2.0f;
    const auto at = [&](float x, float y) {
        return file.Pixel(int(std::lround(file.width / 2.0f + x * unit)), int(std::lround(file.height / 2.0f + y * unit)));
    };
    // Clockwise from the top, the middle of each quarter of the ring, across its width.
    const float angles[4] = {45, 135, 225, 315};
    const float radii[2] = {0.39f, 0.45f};
    for (int i = 0; i < 3; ++i)
    {
        for (int q = 0; q < 4; ++q)
            for (float radius : radii)
            {
                const float a = angles[q] * float(M_PI) / 180.0f;
                const bool expected = angles[q] < percentages[i] * 3.6f;
                const uint8_t* pixel = at(columns[i] + radius * std::sin(a), radius * std::cos(a));
                EXPECT_EQ(expected, filled(pixel))
                    << percentages[i] << " %, " << angles[q] << " degrees, radius " << radius << ": pixel " << int(pixel[0])
                    << ", " << int(pixel[1]) << ", " << int(pixel[2]);
            }
        // A ring: its middle shows the level behind.
        EXPECT_FALSE(filled(at(columns[i], 0))) << percentages[i] << " %";
    }
}
} // namespace
} // namespace RadialBarPictureTestsFile
