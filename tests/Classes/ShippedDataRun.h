#pragma once
// Runs of the player over the shipped data, headless on llvmpipe. Each test copies the
// shipped sources to a folder of its own, where it may cut the scene list or change a scene
// before the data builder turns them into player data; then the player plays recorded taps
// and drags, given on world points seen by an orthographic camera at the origin. A run
// leaves the picture of its last frame, when counted from a scene those of every 30th frame
// too, its log, its save and, when asked, the sound it mixed. Expected colours come from the
// sources' sprite assets.
#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "Tools/SvgRasterizer/SvgRasterizer.h"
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

// The shipped sources of this build.
std::string ContentFolder();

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

// The colour of a sprite's source (an asset's "sprite" or a page's sprite) in the sources
// folder: its "color", or for one drawn from "svg" the fill of the drawing's shape with
// id="body" (the part that covers most of it).
Rgb SourceSpriteColor(const std::string& sources, const Json& sprite);
// The key colours a page sprite's "paint" asks its drawing painted in; none when it has none.
std::vector<SvgKeyColor> SpritePaint(const Json& sprite);
// The ball prefab's source with every sprite of the ball a plain white square, for pictures
// that measure where the ball lies rather than how it is drawn.
void DrawTheBallAsAWhiteSquare(Json& ballPrefab);
// Within 1 of the colour.
bool Near(const uint8_t* pixel, const Rgb& color);
// Pixels of the colour in the picture.
int Count(const ScreenshotFile& file, const Rgb& color);
// A count of pixels of the headless 1024 x 768 view, for a picture of its size.
int ScaledCount(const ScreenshotFile& file, int pixels);
// A distance in pixels of the 1024-wide headless view, for a picture of its width.
float ScaledLength(const ScreenshotFile& file, float pixels);

// The record of chapter 1's level in a save's text: false without one.
bool LevelRecord(const std::string& save, int level, int& cups, float& time);

// The save's text with the settings record of a first start whose analytics question was
// answered no, for runs through the main menu that are not about the question (the menu
// asks on a fresh save); by default a save of nothing else.
std::string WithAnalyticsAnswered(const std::string& save = "<SaveDataCollection>\n</SaveDataCollection>\n");
// The same with the sound effects and music switched on or off, for runs that listen to one
// of them alone.
std::string WithSoundSettings(bool soundEnabled, bool musicEnabled,
                              const std::string& save = "<SaveDataCollection>\n</SaveDataCollection>\n");

// The main camera's orthographic size in the shipped scenes, and the GUI camera's.
constexpr float kMainCameraSize = 5.0f;
constexpr float kGuiCameraSize = 1.0f;

class ShippedDataRun : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The copied sources, by file name below them ("Scenes/Boot.json").
    Json Source(const std::string& file) const;
    void WriteSource(const std::string& file, const Json& json) const;
    void EditSource(const std::string& file, const std::function<void(Json&)>& edit) const;
    // The boot scene's splash goes on to the scene instead of the main menu.
    void SendSplashTo(const std::string& scene);
    // The scene without the root objects the test names.
    void DropObjects(const std::string& scene, const std::function<bool(const Json&)>& dropped) const;

    // The data of the sources with the scene list as it stands, or cut to the given scenes.
    void Build();
    void Build(const std::vector<std::string>& scenes);

    // The colour of a one-colour sprite asset, or of a drawn one's shape named "body".
    Rgb SpriteColor(const std::string& asset) const;
    // The share of the asset's picture, drawn side pixels across, that shows SpriteColor
    // opaque: 1 for a one-colour sprite, what of a drawing its body colour covers.
    double SpriteColorShare(const std::string& asset, int side) const;
    // The colour of a texture page's sprite by its key (its name up to the first "."), read as
    // SpriteColor reads an asset.
    Rgb PageSpriteColor(const std::string& page, const std::string& key) const;
    // The share of the page sprite's picture, painted and drawn side pixels across, that
    // shows PageSpriteColor opaque: 1 for a one-colour sprite.
    double PageSpriteColorShare(const std::string& page, const std::string& key, int side) const;
    // The page sprite's entry by its key; null, and a failure, when the page lacks it.
    Json PageSprite(const std::string& page, const std::string& key) const;
    // World position of an object of a prefab by its path of names below the prefab's root,
    // the root placed at the origin.
    Point PlaceIn(const std::string& prefab, const std::string& path) const;
    // World position of an object of a scene by its path of names from a root object.
    Point PlaceInScene(const std::string& scene, const std::string& path) const;

    // A tap of two frames on a world point seen by a camera of the orthographic size, in view
    // points (origin top left) of the headless 1024 x 768 view.
    void Tap(int frame, Point world, float orthographicSize = kMainCameraSize);
    // A drag of another finger: down on `from` at the frame, a move every second frame in
    // `steps` even steps to `to`, and up there ten frames after the last move.
    void Drag(int frame, Point from, Point to, int steps, float orthographicSize = kMainCameraSize);
    // Builds and runs go through the test data builder and the test player, whose scenes may
    // also hold the test scripts (the text box report).
    void UseTestScripts();
    // Runs render at this size instead of the headless 1024 x 768; taps keep their points of
    // the 1024 x 768 view, scaled by the player.
    void SetViewSize(int width, int height);
    // Runs start their random numbers from the seed (a level's clouds, teams and kits follow
    // it), so that they repeat exactly.
    void SetSeed(unsigned seed);
    // Forgets the taps and sections so far: the next run starts from the player's start.
    void ResetInput();
    // From now on, tap and picture frames count from the scene's load, however long the loads
    // before it take (they finish by real time, which varies with the machine's load);
    // earlier taps keep their count.
    void CountFramesFrom(const std::string& scene);

    // Runs the frames with the input so far and reads the picture of the last one; with
    // wavFile set the mixed sound goes there.
    bool TakePicture(int frames, ScreenshotFile& file, const std::string& wavFile = std::string());
    // After a run counted from scenes, one of its pictures (every 30th frame): the first at or
    // after the frame of the scene section (1 for the first "scene" line's).
    bool PictureAfter(int section, int frame, ScreenshotFile& file) const;
    // The pictures of the last run counted from scenes, in frame order.
    std::vector<std::string> Pictures() const;
    // The save the last run left, "" without one.
    std::string SavedData() const;
    // Runs start from this save (the text of the game's save file) instead of none; "" for
    // none again.
    void StartFromSave(const std::string& text);

    // Runs the player on a fresh home with the input text and switches; false when it fails.
    bool RunPlayer(const std::string& input, const std::string& switches, int timeoutSeconds = 300);
    // What a run's log must not hold: by default no exception.
    virtual void ExpectCleanLog(const std::string& output) const;

    // Steps of the first level's play under its GUI camera. The ball's button tapped twice
    // (chosen, then confirmed).
    void ChooseTheBall(int frame);
    // The thumb on the aiming pad drags up at 45 degrees to its full reach and lifts: to the
    // right (1) the footballer's shot goes into the goal, to the left (-1) away from it.
    void Shoot(int frame, float right);

    // Variables the player runs with besides the fixture's ("LANGUAGE=ko").
    std::string m_Environment;
    std::string m_Root;
    std::string m_Sources;
    std::string m_Data;
    // What the last run of the player printed.
    std::string m_Output;

private:
    struct TouchAt
    {
        int frame;
        const char* kind;
        int finger, x, y;
    };
    struct Section
    {
        std::string scene;
        std::vector<TouchAt> touches;
    };

    void Touch(int frame, const char* kind, int finger, Point world, float orthographicSize);
    std::string InputText(int frames) const;

    // The first section counts from the player's start.
    std::vector<Section> m_Sections{Section{}};
    std::string m_BuilderPath;
    std::string m_PlayerPath;
    std::string m_Size;
    std::string m_Seed;
    std::string m_Save;
};
} // namespace shipped
