#pragma once
// Runs of the player over the shipped data, headless on llvmpipe: the sources are copied to a
// temporary folder, where a test may cut the scene list or change a scene before the data
// builder turns them into player data; taps are recorded on world points of the 1024 x 768
// view under the main camera's orthographic size of 5; a run ends with a picture of its last
// frame and, when asked, the sound it mixed.
#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "tests/Runtime/Player/ScreenshotFile.h"

namespace shipped
{
using Json = nlohmann::json;

struct Rgb
{
    int r, g, b;
};

struct Point
{
    float x, y;
};

std::string ReadText(const std::string& path);
Json ReadJson(const std::string& path);
void WriteJson(const std::string& path, const Json& json);

// The local position an object's Transform sets in a source object, (0, 0) without one.
Point LocalPosition(const Json& object);
// The direct child of a source object by name; null when it has none.
const Json* FindChild(const Json& object, const std::string& name);
// The object at the path of names below a source object; null when one is missing.
const Json* FindPath(const Json& object, const std::string& path);
// The first component of the script class, null when there is none.
const Json* FindScript(const Json& object, const std::string& script);

// Samples of a 16-bit PCM WAV as -1 to 1, channels interleaved; false when it does not read.
bool ReadWavPcm16(const std::string& path, std::vector<float>& samples, int& channels, int& rate);

class ShippedContentRun : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped sources with the scene list cut to the given scenes.
    void Build(const std::vector<std::string>& scenes);
    // Changes a copied source file ("Scenes/Boot.json") before the build.
    void EditSource(const std::string& file, const std::function<void(Json&)>& edit);

    Json Source(const std::string& file) const { return ReadJson(m_Sources + "/" + file); }
    Rgb SpriteColor(const std::string& asset) const;
    // World position of an object of a prefab by its path of names below the prefab's root,
    // the root placed at the origin.
    Point PlaceIn(const std::string& prefab, const std::string& path) const;
    // World position of an object of a scene by its path of names from a root object.
    Point PlaceInScene(const std::string& scene, const std::string& path) const;

    // A tap of two frames on a world point.
    void Tap(int frame, Point world);
    // From now on, tap and picture frames count from the scene's load, however long the loads
    // before it take (they finish by real time, which varies with the machine's load).
    void CountFramesFrom(const std::string& scene);
    // Runs the frames with the taps recorded so far and reads the picture of the last one;
    // with wavFile set the mixed sound goes there.
    bool TakePicture(int frames, ScreenshotFile& file, const std::string& wavFile = std::string());

    static bool Near(const uint8_t* pixel, const Rgb& color);
    // Pixels of the colour in the picture.
    static int Count(const ScreenshotFile& file, const Rgb& color);

    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;
    std::ostringstream m_Input;
    // What the last run of the player printed.
    std::string m_Output;

private:
    bool m_CountedFromScene = false;
};
} // namespace shipped
