// The in-level panels' sounds of the shipped data, heard in the mixed sound of a headless run
// (-audiowav): level 1 entered from the boot scene, its ball chosen and a shot into the goal
// by recorded taps and a drag; the finish panel's cups then sound the in-level menu's clips.
// Tap points follow from the level's UI prefabs under the GUI camera (orthographic size 1);
// each clip is found in the mix by its own samples, synthesised from the recipe its field names.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "ShippedDataRun.h"
#include "Tools/PlayerDataBuilder/SoundRecipe.h"
#include "Tools/PlayerDataBuilder/SoundSynthesis.h"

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

// A clip's loudest 20 ms, which finds it in the mix, and a later stretch still well above
// silence, which shows that it played on. Both as sample-to-sample differences: the low
// hums of different sounds look alike, their upper partials and seeded noise do not.
struct Clip
{
    std::vector<float> loud, late;
    double loudAt = 0.0, lateAt = 0.0, seconds = 0.0;
};

// Where a clip sets in (seconds) and its gain there (the mix's level over the clip's own).
struct Heard
{
    double start, gain;
};

constexpr size_t kWindow = 960;

// The left channel's match with the window placed at `at`: the gain, and the correlation
// coefficient (1: the mix there is that window alone).
void Match(const std::vector<float>& samples, int channels, const std::vector<float>& window, size_t at,
           double& gain, double& coefficient)
{
    double dot = 0.0, mine = 0.0, theirs = 0.0;
    for (size_t k = 0; k < window.size(); ++k)
    {
        const size_t n = at + k;
        const double x = samples[n * size_t(channels)] - (n > 0 ? samples[(n - 1) * size_t(channels)] : 0.0f);
        dot += x * window[k];
        mine += double(window[k]) * window[k];
        theirs += x * x;
    }
    gain = mine > 0.0 ? dot / mine : 0.0;
    coefficient = mine > 0.0 && theirs > 0.0 ? dot / std::sqrt(mine * theirs) : 0.0;
}

// Every place the clip's loudest window matches the mix with a coefficient of at least
// `least`, one a tenth of a second at most, with the gain there.
std::vector<Heard> Find(const Clip& clip, const std::vector<float>& samples, int channels, int rate, double least)
{
    std::vector<Heard> found;
    const size_t frames = samples.size() / size_t(channels);
    double bestCoefficient = 0.0, bestGain = 0.0;
    size_t best = 0;
    for (size_t at = 0; at + kWindow <= frames; ++at)
    {
        double gain = 0.0, coefficient = 0.0;
        Match(samples, channels, clip.loud, at, gain, coefficient);
        if (coefficient >= least && coefficient > bestCoefficient)
        {
            bestCoefficient = coefficient;
            bestGain = gain;
            best = at;
        }
        if (bestCoefficient > 0.0 && at > best + size_t(rate / 10))
        {
            found.push_back({double(best) / rate - clip.loudAt, bestGain});
            bestCoefficient = 0.0;
        }
    }
    if (bestCoefficient > 0.0)
        found.push_back({double(best) / rate - clip.loudAt, bestGain});
    return found;
}

// The clip's gain at its later stretch, for a clip heard from `start`; 0 past the mix's end.
double LateGain(const Clip& clip, const Heard& heard, const std::vector<float>& samples, int channels, int rate)
{
    const long at = std::lround((heard.start + clip.lateAt) * rate);
    if (at < 0 || size_t(at) + kWindow > samples.size() / size_t(channels))
        return 0.0;
    double gain = 0.0, coefficient = 0.0;
    Match(samples, channels, clip.late, size_t(at), gain, coefficient);
    return gain;
}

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
        // The level's music would drown the clips' match; these runs hear the sounds alone.
        StartFromSave(WithSoundSettings(true, false));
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

    Clip RecipeOf(const Json& field) const
    {
        const std::string path = "Resources/" + field["sound"].get<std::string>() + ".json";
        const std::string text = Source(path).dump();
        SoundRecipe recipe;
        std::string error;
        Clip clip;
        EXPECT_TRUE(ReadSoundRecipeFile(text.data(), text.size(), path, recipe, error)) << error;
        const std::vector<int16_t> synthesised = SynthesiseSound(recipe);
        std::vector<double> samples(synthesised.size());
        for (size_t n = 0; n < samples.size(); ++n)
            samples[n] = synthesised[n] - (n > 0 ? double(synthesised[n - 1]) : 0.0);
        clip.seconds = recipe.seconds;
        std::vector<double> energies;
        for (size_t at = 0; at + kWindow <= samples.size(); at += kWindow / 4)
        {
            double energy = 0.0;
            for (size_t k = 0; k < kWindow; ++k)
                energy += samples[at + k] * samples[at + k];
            energies.push_back(energy);
        }
        if (energies.empty())
            return clip;
        const size_t loud = size_t(std::max_element(energies.begin(), energies.end()) - energies.begin());
        size_t late = loud;
        for (size_t i = loud; i < energies.size(); ++i)
            late = energies[i] >= 0.1 * energies[loud] ? i : late;
        const auto window = [&](size_t index, std::vector<float>& out, double& at) {
            at = double(index * kWindow / 4) / kSoundSampleRate;
            for (size_t k = 0; k < kWindow; ++k)
                out.push_back(float(samples[index * kWindow / 4 + k] / 32768.0));
        };
        window(loud, clip.loud, clip.loudAt);
        window(late, clip.late, clip.lateAt);
        return clip;
    }

    // The in-level menu controller's clip field's recipe.
    Clip MenuSound(const char* field) const
    {
        const Json ui = Source("Prefabs/LevelUI.json")["prefab"];
        const Json* controller = FindPath(ui, "IngameMenuController");
        const Json* menu = controller != nullptr ? FindScript(*controller, "IngameMenuController") : nullptr;
        EXPECT_NE(nullptr, menu);
        return menu != nullptr ? RecipeOf((*menu)["fields"][field]) : Clip{};
    }
};

} // namespace

// The goal starts its three clips together, at 0.35, 1.0 and 0.5 of full volume (the cheer,
// the firework, the music). Then the won level's finish panel shows three cups: the normal
// cup's clip sounds for the first and second at 0.8 and 1.15 s, the final cup's for the
// third at 1.4 s, each played on to its later stretch at the gain it started with.
TEST_F(LevelPanelSounds, TheGoalSoundsItsThreeClipsTogetherThenTheFinishPanelsCupsTheMenusCupClips)
{
    ScreenshotFile file;
    std::vector<float> samples;
    int channels = 0, rate = 0;
    ShootAndListen(kFinished + 150, file, samples, channels, rate);
    if (HasFatalFailure())
        return;
    EXPECT_GT(Count(file, SpriteColor("PanelMarkerLevelFinish")), 0) << "the level was not won";
    const Clip normal = MenuSound("normalCup");
    const Clip final = MenuSound("finalCup");
    ASSERT_FALSE(normal.loud.empty());
    const std::vector<Heard> normals = Find(normal, samples, channels, rate, 0.5);
    const std::vector<Heard> finals = Find(final, samples, channels, rate, 0.5);
    ASSERT_EQ(2u, normals.size());
    ASSERT_EQ(1u, finals.size());
    EXPECT_NEAR(0.35, normals[1].start - normals[0].start, 0.01);
    EXPECT_NEAR(0.6, finals[0].start - normals[0].start, 0.01);
    for (const Heard& heard : normals)
        EXPECT_NEAR(heard.gain, LateGain(normal, heard, samples, channels, rate), 0.2 * heard.gain);
    EXPECT_NEAR(finals[0].gain, LateGain(final, finals[0], samples, channels, rate), 0.2 * finals[0].gain);

    const Json goalPrefab = Source("Prefabs/Goal.json")["prefab"];
    const Json* goal = FindScript(goalPrefab, "Goal");
    ASSERT_NE(nullptr, goal);
    struct GoalClip
    {
        const char* field;
        float volume;
        Heard first;
    };
    std::vector<GoalClip> clips = {{"cheerSound", 0.35f, {}}, {"fireworkSound", 1.0f, {}}, {"goalMusic", 0.5f, {}}};
    for (GoalClip& clip : clips)
    {
        const std::vector<Heard> heard = Find(RecipeOf((*goal)["fields"][clip.field]), samples, channels, rate, 0.2);
        ASSERT_FALSE(heard.empty()) << clip.field << " is never heard";
        clip.first = heard.front();
        EXPECT_LT(clip.first.start, normals[0].start) << clip.field << " after the finish panel";
    }
    for (const GoalClip& clip : clips)
    {
        EXPECT_NEAR(clips[0].first.start, clip.first.start, 0.01) << clip.field;
        // The gains stand as the volumes.
        EXPECT_NEAR(clip.volume / clips[0].volume, clip.first.gain / clips[0].first.gain,
                    0.2 * clip.volume / clips[0].volume)
            << clip.field;
    }
}

// The shot sounds one of the ball's kick clips (no power-up: neither the metal nor the spike
// one), played whole, before the goal's cheer.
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
    const auto heard = [&](const Json& field) { return Find(RecipeOf(field), samples, channels, rate, 0.5); };
    ASSERT_GE(fields["kickSounds"].size(), 2u);
    std::vector<Heard> kicks;
    Clip played;
    for (const Json& kick : fields["kickSounds"])
    {
        const std::vector<Heard> found = heard(kick);
        if (!found.empty())
            played = RecipeOf(kick);
        kicks.insert(kicks.end(), found.begin(), found.end());
    }
    std::string found;
    for (const Heard& kick : kicks)
        found += " at " + std::to_string(kick.start) + " s";
    ASSERT_EQ(1u, kicks.size()) << "one kick clip, picked at random:" << found;
    EXPECT_NEAR(kicks[0].gain, LateGain(played, kicks[0], samples, channels, rate), 0.2 * kicks[0].gain);
    for (const char* unused : {"kickSoundsMetal", "kickSoundsSpike"})
        for (const Json& kick : fields[unused])
            EXPECT_TRUE(heard(kick).empty()) << unused << " without its power-up";
    const Json goalPrefab = Source("Prefabs/Goal.json")["prefab"];
    const Json* goal = FindScript(goalPrefab, "Goal");
    ASSERT_NE(nullptr, goal);
    const std::vector<Heard> cheers = Find(RecipeOf((*goal)["fields"]["cheerSound"]), samples, channels, rate, 0.2);
    ASSERT_FALSE(cheers.empty()) << "the shot missed the goal";
    EXPECT_LT(kicks[0].start, cheers[0].start);
}
// The crowd reacts to a knock-out with its cheer, once: level 7's field player at x 12 knocked
// out by a stone dropped through the sand slab over him (the level alone, without its UI and
// sky, which need the boot scene's game controller). Left alone, the crowd stays quiet; no
// footballer goes down, so it never boos.
TEST_F(LevelPanelSounds, AKnockedOutOpponentDrawsOneCrowdCheerAndNoBoo)
{
    const Json controllerPrefab = Source("Prefabs/LevelController.json")["prefab"];
    const Json* crowd = FindScript(controllerPrefab, "AudioEventManager");
    ASSERT_NE(nullptr, crowd);
    ASSERT_EQ(1u, (*crowd)["fields"]["cheers"].size());
    const Clip cheer = RecipeOf((*crowd)["fields"]["cheers"][0]);
    const Clip boo = RecipeOf((*crowd)["fields"]["boos"][0]);
    ASSERT_FALSE(cheer.loud.empty());
    // Without the boot scene's settings nothing switches the level's music off: the crowd is
    // heard alone without its player.
    EditSource("Prefabs/LevelController.json", [](Json& prefab) {
        Json& children = prefab["prefab"]["children"];
        for (auto child = children.begin(); child != children.end(); ++child)
            if ((*child)["name"] == "LevelMusic")
            {
                children.erase(child);
                break;
            }
    });
    const Json asShipped = Source("Scenes/Chapter_1_Level_7.json");
    for (const bool dropped : {true, false})
    {
        SCOPED_TRACE(dropped ? "a stone dropped on the player" : "the level left alone");
        Json level = {{"objects", Json::array()}};
        for (const Json& object : asShipped["objects"])
        {
            const std::string prefab = object.value("prefab", std::string());
            if (prefab != "LevelUI" && prefab != "LevelSky")
                level["objects"].push_back(object);
        }
        if (dropped)
            level["objects"].push_back(
                {{"prefab", "Stone"},
                 {"components",
                  Json::array({{{"class", "Transform"}, {"fields", {{"m_LocalPosition", {12, 8.5, 0}}}}}})}});
        WriteSource("Scenes/Chapter_1_Level_7.json", level);
        Build({"Chapter_1_Level_7"});
        ResetInput();
        SetViewSize(256, 192);
        CountFramesFrom("Chapter_1_Level_7");
        ScreenshotFile file;
        std::vector<float> samples;
        int channels = 0, rate = 0;
        const std::string wav = m_Root + "/sound.wav";
        ASSERT_TRUE(TakePicture(120, file, wav));
        ASSERT_TRUE(ReadWavPcm16(wav, samples, channels, rate));
        ASSERT_EQ(2, channels);
        EXPECT_EQ(dropped ? 1u : 0u, Find(cheer, samples, channels, rate, 0.5).size());
        EXPECT_TRUE(Find(boo, samples, channels, rate, 0.5).empty());
    }
}
// The level's clock beeps once a second through its last ten seconds: level 1's 35 s run out
// after a shot away from the goal. Before the offer of extra time opens, its countdown clip
// sounded ten times, one after the other.
TEST_F(LevelPanelSounds, TheClockBeepsThroughItsLastTenSeconds)
{
    const Json controllerPrefab = Source("Prefabs/LevelController.json")["prefab"];
    const Json* countdown = FindScript(controllerPrefab, "CountdownSound");
    ASSERT_NE(nullptr, countdown);
    const Clip beep = RecipeOf((*countdown)["fields"]["normalBeep"]);
    ASSERT_FALSE(beep.loud.empty());
    BuildBootToLevel();
    SetViewSize(256, 192);
    SetSeed(1);
    CountFramesFrom("Chapter_1_Level_1");
    ChooseTheBall(kLevelIntro);
    Shoot(kAim, -1.0f);
    ScreenshotFile file;
    std::vector<float> samples;
    int channels = 0, rate = 0;
    const std::string wav = m_Root + "/sound.wav";
    // The 35 s clock at 30 to 60 frames a second, with a margin.
    ASSERT_TRUE(TakePicture(kAim + 30 + 2 * 37 * 30, file, wav));
    ASSERT_TRUE(ReadWavPcm16(wav, samples, channels, rate));
    ASSERT_EQ(2, channels);
    // The beep is a steady tone: its loudest window matches again within the same beep.
    std::vector<double> beeps;
    std::string at;
    for (const Heard& heard : Find(beep, samples, channels, rate, 0.5))
    {
        at += " " + std::to_string(heard.start);
        if (beeps.empty() || heard.start - beeps.back() > 0.5)
            beeps.push_back(heard.start);
    }
    ASSERT_EQ(10u, beeps.size()) << at;
    for (size_t i = 1; i < beeps.size(); ++i)
        EXPECT_NEAR(1.0, beeps[i] - beeps[i - 1], 0.1) << "beep " << i << ":" << at;
}
} // namespace LevelPanelSoundsTestsFile
