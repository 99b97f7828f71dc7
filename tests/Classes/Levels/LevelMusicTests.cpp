// The level's music in the mixed sound of a headless run (-audiowav): level 1 entered from the
// boot scene with the sound effects switched off, so that what is heard is the music alone.
// It is the loop the level controller's music player names, synthesised from its recipe and
// played at the player's volume; with the music switched off too the level stays silent.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "tests/Classes/ShippedDataRun.h"
#include "Tools/PlayerDataBuilder/SoundRecipe.h"
#include "Tools/PlayerDataBuilder/SoundSynthesis.h"

namespace LevelMusicTestsFile
{
namespace
{
using namespace shipped;

// The level's frames to listen to: its music is a loop of 8 seconds, so 10 seconds hear it
// start and start over.
constexpr int kFrames = 600;

class LevelMusic : public ShippedDataRun
{
protected:
    // The level controller's music player, as shipped.
    Json MusicPlayer() const
    {
        const Json controller = Source("Prefabs/LevelController.json")["prefab"];
        const Json* music = FindPath(controller, "LevelMusic");
        EXPECT_NE(nullptr, music);
        const Json* player = music != nullptr ? FindScript(*music, "PlaySound") : nullptr;
        EXPECT_NE(nullptr, player);
        return player != nullptr ? (*player)["fields"] : Json::object();
    }

    // Level 1 from the boot scene with the two switches as given; the left channel of its mix.
    std::vector<float> Listen(bool soundEnabled, bool musicEnabled, int& rate)
    {
        SendSplashTo("Chapter_1_Level_1");
        // Its tutorials pause it with their popups.
        DropObjects("Chapter_1_Level_1",
                    [](const Json& object) { return object.value("prefab", "").rfind("Tutorial", 0) == 0; });
        Build({"Boot", "LoadingScreen", "MainMenu", "Chapter_1_Level_1"});
        StartFromSave(WithSoundSettings(soundEnabled, musicEnabled));
        SetViewSize(256, 192);
        CountFramesFrom("Chapter_1_Level_1");
        ScreenshotFile file;
        const std::string wav = m_Root + "/sound.wav";
        std::vector<float> samples, left;
        int channels = 0;
        EXPECT_TRUE(TakePicture(kFrames, file, wav));
        EXPECT_TRUE(ReadWavPcm16(wav, samples, channels, rate));
        EXPECT_EQ(2, channels);
        for (size_t i = 0; channels == 2 && i + 1 < samples.size(); i += 2)
            left.push_back(samples[i]);
        return left;
    }
};
} // namespace

// With the sound effects off and the music on, the mix is the music loop from where it sets in:
// the synthesised recipe at the player's volume, sample for sample (the mixer's start may fall
// a little before its first sample above zero), and it starts over at the loop's end.
TEST_F(LevelMusic, TheLevelIsHeardPlayingItsMusicLoopWhileTheSoundEffectsAreOff)
{
    const Json player = MusicPlayer();
    const std::string path = "Resources/" + player["clip"]["sound"].get<std::string>() + ".json";
    const std::string text = Source(path).dump();
    SoundRecipe recipe;
    std::string error;
    ASSERT_TRUE(ReadSoundRecipeFile(text.data(), text.size(), path, recipe, error)) << error;
    const std::vector<int16_t> clip = SynthesiseSound(recipe);
    const double volume = player["volume"].get<double>();

    int rate = 0;
    const std::vector<float> mix = Listen(false, true, rate);
    ASSERT_EQ(48000, rate);
    ASSERT_EQ(kSoundSampleRate, rate);
    size_t start = 0;
    while (start < mix.size() && mix[start] == 0.0f)
        ++start;
    ASSERT_LT(start, mix.size()) << "no music";
    // One second of the loop, taken from where it set in (the best of the small shifts), and
    // again where it starts over.
    const size_t length = size_t(rate);
    ASSERT_LT(length + 256, clip.size());
    const auto match = [&](size_t from, double& gain) {
        double best = 0.0;
        for (size_t shift = 0; shift < 256 && shift <= from; ++shift)
        {
            const size_t at = from - shift;
            if (at + length > mix.size())
                break;
            double dot = 0.0, mine = 0.0, theirs = 0.0;
            for (size_t k = 0; k < length; ++k)
            {
                const double x = clip[k] / 32768.0;
                dot += x * mix[at + k];
                mine += x * x;
                theirs += double(mix[at + k]) * mix[at + k];
            }
            const double coefficient = mine > 0.0 && theirs > 0.0 ? dot / std::sqrt(mine * theirs) : 0.0;
            if (coefficient > best)
            {
                best = coefficient;
                gain = dot / mine;
            }
        }
        return best;
    };
    double gain = 0.0, againGain = 0.0;
    EXPECT_GT(match(start, gain), 0.95) << "what is heard is not the music loop";
    EXPECT_NEAR(volume, gain, 0.1 * volume);
    ASSERT_LT(start + clip.size() + length, mix.size()) << "the run ended before the loop came round";
    EXPECT_GT(match(start + clip.size(), againGain), 0.95) << "the music does not start over";
    EXPECT_NEAR(volume, againGain, 0.1 * volume);
    // It plays on to the end of the run.
    const size_t tail = mix.size() - size_t(rate / 10);
    EXPECT_TRUE(std::any_of(mix.begin() + std::ptrdiff_t(tail), mix.end(), [](float s) { return s != 0.0f; }))
        << "the music stopped before the run's end";
}

// With the music switched off as well the level plays nothing at all: its music player is
// muted by the music switch, not by the sound switch.
TEST_F(LevelMusic, SwitchingTheMusicOffSilencesTheLevel)
{
    int rate = 0;
    const std::vector<float> mix = Listen(false, false, rate);
    ASSERT_FALSE(mix.empty());
    EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](float s) { return s == 0.0f; }))
        << "something sounds with the music and the sound effects off";
}
} // namespace LevelMusicTestsFile
