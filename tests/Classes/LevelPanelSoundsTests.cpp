// The in-level panels' sounds of the shipped data, heard in the mixed sound of a headless run
// (-audiowav): level 1 entered from the boot scene, its ball chosen and a shot into the goal
// by recorded taps and a drag; the finish panel's cups then sound the in-level menu's clips.
// Tap points follow from the level's UI prefabs under the GUI camera (orthographic size 1);
// the tones' pitches and lengths from the sound recipes the fields name.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "ShippedDataRun.h"
#include "ToneBursts.h"

namespace LevelPanelSoundsTestsFile
{
namespace
{
using namespace shipped;

// Frames from the level's load: the versus popup is up by kLevelIntro; the goal comes within
// two seconds of the shot and the finish panel opens four seconds after it.
const int kLevelIntro = 150;
const int kAim = kLevelIntro + 100;
const int kFinished = kAim + 600;

struct Tone
{
    double frequency;
    double seconds;
};

class LevelPanelSounds : public ShippedDataRun
{
protected:
    void BuildBootToLevel()
    {
        SendSplashTo("Chapter_1_Level_1");
        // The level's tutorials pause it with their popups.
        DropObjects("Chapter_1_Level_1",
                    [](const Json& object) { return object.value("prefab", "").rfind("Tutorial", 0) == 0; });
        Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
    }

    // Level 1's ball chosen and shot into the goal; the run's picture at the frame and its sound.
    void ShootAndListen(int frames, ScreenshotFile& file, std::vector<float>& samples, int& channels, int& rate)
    {
        BuildBootToLevel();
        // The sound is what is checked; of the picture only whether the finish panel shows.
        SetViewSize(256, 192);
        SetSeed(1);
        CountFramesFrom("Chapter_1_Level_1");
        ChooseTheBall(kLevelIntro);
        Shoot(kAim, 1.0f);
        const std::string wav = m_Root + "/sound.wav";
        ASSERT_TRUE(TakePicture(frames, file, wav));
        ASSERT_TRUE(ReadWavPcm16(wav, samples, channels, rate));
        ASSERT_EQ(2, channels);
    }

    Tone RecipeOf(const Json& field) const
    {
        const Json clip = Source("Resources/" + field["sound"].get<std::string>() + ".json")["clip"];
        return {clip["frequency"].get<double>(), clip["seconds"].get<double>()};
    }

    // The in-level menu controller's clip field's recipe.
    Tone MenuSound(const char* field) const
    {
        const Json ui = Source("Prefabs/LevelUI.json")["prefab"];
        const Json* controller = FindPath(ui, "IngameMenuController");
        const Json* menu = controller != nullptr ? FindScript(*controller, "IngameMenuController") : nullptr;
        EXPECT_NE(nullptr, menu);
        return menu != nullptr ? RecipeOf((*menu)["fields"][field]) : Tone{0.0, 0.0};
    }
};

} // namespace

// The goal starts its three clips together, at 0.35, 1.0 and 0.5 of full volume (the cheer,
// the firework, the music). Then the won level's finish panel shows three cups: the normal
// cup's clip sounds for the first and second at 0.8 and 1.15 s, the final cup's for the
// third at 1.4 s, each for its recipe's length (the tones fade out: the louder half of each
// is counted).
TEST_F(LevelPanelSounds, TheGoalSoundsItsThreeClipsTogetherThenTheFinishPanelsCupsTheMenusCupClips)
{
    ScreenshotFile file;
    std::vector<float> samples;
    int channels = 0, rate = 0;
    ShootAndListen(kFinished + 150, file, samples, channels, rate);
    if (HasFatalFailure())
        return;
    EXPECT_GT(Count(file, SpriteColor("PanelMarkerLevelFinish")), 0) << "the level was not won";
    const Tone normal = MenuSound("normalCup");
    const Tone final = MenuSound("finalCup");
    ASSERT_GT(normal.frequency, 0.0);
    ASSERT_NE(normal.frequency, final.frequency);
    const std::vector<Burst> normals = Bursts(BlockLevels(samples, channels, rate, normal.frequency), 0.05);
    const std::vector<Burst> finals = Bursts(BlockLevels(samples, channels, rate, final.frequency), 0.05);
    ASSERT_EQ(2u, normals.size());
    ASSERT_EQ(1u, finals.size());
    EXPECT_NEAR(0.35, normals[1].start - normals[0].start, 0.04);

    const Json goalPrefab = Source("Prefabs/Goal.json")["prefab"];
    const Json* goal = FindScript(goalPrefab, "Goal");
    ASSERT_NE(nullptr, goal);
    struct GoalClip
    {
        const char* field;
        float volume;
        Burst first;
        double peak;
    };
    std::vector<GoalClip> clips = {{"cheerSound", 0.35f, {}, 0.0}, {"fireworkSound", 1.0f, {}, 0.0},
                                   {"goalMusic", 0.5f, {}, 0.0}};
    for (GoalClip& clip : clips)
    {
        const Tone tone = RecipeOf((*goal)["fields"][clip.field]);
        const std::vector<double> levels = BlockLevels(samples, channels, rate, tone.frequency);
        const std::vector<Burst> bursts = Bursts(levels, 0.05);
        ASSERT_FALSE(bursts.empty()) << clip.field << " is never heard";
        clip.first = bursts.front();
        for (size_t i = size_t(clip.first.start * 100.0); i < size_t((clip.first.start + clip.first.length) * 100.0); ++i)
            clip.peak = std::max(clip.peak, levels[i]);
        EXPECT_LT(clip.first.start, normals[0].start) << clip.field << " after the finish panel";
    }
    for (const GoalClip& clip : clips)
    {
        EXPECT_NEAR(clips[0].first.start, clip.first.start, 0.03) << clip.field;
        // Each recipe has the same amplitude: the levels stand as the volumes.
        EXPECT_NEAR(clip.volume / clips[0].volume, clip.peak / clips[0].peak, 0.2 * clip.volume / clips[0].volume)
            << clip.field;
    }
    EXPECT_NEAR(0.6, finals[0].start - normals[0].start, 0.04);
    for (const Burst& burst : normals)
    {
        EXPECT_GT(burst.length, 0.3 * normal.seconds);
        EXPECT_LT(burst.length, normal.seconds + 0.02);
    }
    EXPECT_GT(finals[0].length, 0.3 * final.seconds);
    EXPECT_LT(finals[0].length, final.seconds + 0.02);
}

// The shot sounds one of the ball's kick clips (no power-up: neither the metal nor the spike
// one), for its recipe's length, before the goal's cheer.
TEST_F(LevelPanelSounds, TheShotSoundsOneOfTheBallsKickClips)
{
    ScreenshotFile file;
    std::vector<float> samples;
    int channels = 0, rate = 0;
    ShootAndListen(kAim + 240, file, samples, channels, rate);
    if (HasFatalFailure())
        return;

    const Json ballPrefab = Source("Prefabs/Ball.json")["prefab"];
    const Json* ball = FindScript(ballPrefab, "NormalBall");
    ASSERT_NE(nullptr, ball);
    const Json& fields = (*ball)["fields"];
    // The clip's tone for at least a third of its length: the menu taps' short clicks
    // spread into every band for a block or so.
    const auto heard = [&](const Json& field) {
        std::vector<Burst> bursts = Bursts(BlockLevels(samples, channels, rate, RecipeOf(field).frequency), 0.05);
        const double least = 0.3 * RecipeOf(field).seconds;
        bursts.erase(std::remove_if(bursts.begin(), bursts.end(), [&](const Burst& b) { return b.length < least; }),
                     bursts.end());
        return bursts;
    };
    ASSERT_GE(fields["kickSounds"].size(), 2u);
    std::vector<Burst> kicks;
    double seconds = 0.0;
    for (const Json& kick : fields["kickSounds"])
    {
        const std::vector<Burst> bursts = heard(kick);
        if (!bursts.empty())
            seconds = RecipeOf(kick).seconds;
        kicks.insert(kicks.end(), bursts.begin(), bursts.end());
    }
    std::string found;
    for (const Burst& kick : kicks)
        found += " at " + std::to_string(kick.start) + " s for " + std::to_string(kick.length) + " s";
    ASSERT_EQ(1u, kicks.size()) << "one kick clip, picked at random:" << found;
    EXPECT_LT(kicks[0].length, seconds + 0.02);
    for (const char* unused : {"kickSoundsMetal", "kickSoundsSpike"})
        for (const Json& kick : fields[unused])
            EXPECT_TRUE(heard(kick).empty()) << unused << " without its power-up";
    const Json goalPrefab = Source("Prefabs/Goal.json")["prefab"];
    const Json* goal = FindScript(goalPrefab, "Goal");
    ASSERT_NE(nullptr, goal);
    const std::vector<Burst> cheers = heard((*goal)["fields"]["cheerSound"]);
    ASSERT_FALSE(cheers.empty()) << "the shot missed the goal";
    EXPECT_LT(kicks[0].start, cheers[0].start);
}
} // namespace LevelPanelSoundsTestsFile
