// The sound synthesiser: envelope levels at known times, plain tones as the sine they were,
// partials that sum, seeded noise that repeats exactly, sweeps, note sequences, filters and
// clipping; and every shipped recipe builds into an audible sound.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include "Tools/PlayerDataBuilder/ContentSource.h"
#include "Tools/PlayerDataBuilder/SoundRecipe.h"
#include "Tools/PlayerDataBuilder/SoundSynthesis.h"

namespace SoundSynthesisTestsFile
{
namespace
{
SoundPartial Sine(double frequency, double amplitude)
{
    SoundPartial partial;
    partial.frequency = frequency;
    partial.amplitude = amplitude;
    return partial;
}

SoundRecipe Mix(double seconds, std::vector<SoundPartial> partials, double amplitude = 1.0)
{
    SoundRecipe recipe;
    recipe.seconds = seconds;
    recipe.amplitude = amplitude;
    recipe.partials = std::move(partials);
    return recipe;
}

// Upward zero crossings in [from, to), about the cycles of a tone.
int Cycles(const std::vector<int16_t>& samples, size_t from, size_t to)
{
    int count = 0;
    for (size_t n = std::max<size_t>(from, 1); n < to; ++n)
        count += samples[n - 1] < 0 && samples[n] >= 0;
    return count;
}

int Peak(const std::vector<int16_t>& samples, size_t from = 0, size_t to = SIZE_MAX)
{
    int peak = 0;
    for (size_t n = from; n < std::min(to, samples.size()); ++n)
        peak = std::max(peak, std::abs(int(samples[n])));
    return peak;
}

TEST(SoundSynthesis, EnvelopeLevelsAtKnownTimes)
{
    const SoundEnvelope adsr{0.1, 0.2, 0.5, 0.4};
    const SoundEnvelope flat;
    struct Case
    {
        const SoundEnvelope* envelope;
        double gate, t, level;
    };
    const Case cases[] = {
        {&adsr, 1.0, -0.1, 0.0}, {&adsr, 1.0, 0.0, 0.0},   {&adsr, 1.0, 0.05, 0.5}, {&adsr, 1.0, 0.1, 1.0},
        {&adsr, 1.0, 0.2, 0.75}, {&adsr, 1.0, 0.3, 0.5},   {&adsr, 1.0, 0.9, 0.5},  {&adsr, 1.0, 1.0, 0.5},
        {&adsr, 1.0, 1.2, 0.25}, {&adsr, 1.0, 1.4, 0.0},   {&adsr, 1.0, 3.0, 0.0},
        // A gate closed in the attack releases from the level reached.
        {&adsr, 0.05, 0.05, 0.5}, {&adsr, 0.05, 0.25, 0.25},
        {&flat, 1.0, 0.0, 1.0},  {&flat, 1.0, 0.99, 1.0}, {&flat, 1.0, 1.0, 0.0},
    };
    for (const Case& entry : cases)
        EXPECT_NEAR(entry.level, SoundEnvelopeLevel(*entry.envelope, entry.gate, entry.t), 1e-12)
            << "gate " << entry.gate << " t " << entry.t;
}

TEST(SoundSynthesis, APlainToneIsTheSineItAlwaysWas)
{
    for (bool fadeOut : {false, true})
    {
        SoundRecipe recipe;
        recipe.seconds = 0.01;
        recipe.fadeOut = fadeOut;
        recipe.partials[0].frequency = 1000.0;
        const std::vector<int16_t> samples = SynthesiseSound(recipe);
        ASSERT_EQ(480u, samples.size());
        for (size_t n = 0; n < samples.size(); ++n)
        {
            const double fade = fadeOut ? 1.0 - double(n) / 480.0 : 1.0;
            EXPECT_NEAR(32768.0 * 0.5 * fade * std::sin(2.0 * M_PI * 1000.0 * n / 48000.0), samples[n], 1.0) << n;
        }
    }
}

TEST(SoundSynthesis, PartialsSum)
{
    SoundPartial noise;
    noise.wave = SoundPartial::kNoise;
    noise.amplitude = 0.2;
    noise.lowPass = 2000.0;
    SoundPartial swept = Sine(300.0, 0.3);
    swept.to = 900.0;
    swept.start = 0.01;
    swept.seconds = 0.02;
    swept.envelope = {0.005, 0.005, 0.5, 0.01};
    const std::vector<int16_t> low = SynthesiseSound(Mix(0.05, {noise}));
    const std::vector<int16_t> high = SynthesiseSound(Mix(0.05, {Sine(660.0, 0.25)}));
    const std::vector<int16_t> sweep = SynthesiseSound(Mix(0.05, {swept}));
    // The noise is the first partial's stream in both: adding partials leaves it as it was.
    const std::vector<int16_t> all = SynthesiseSound(Mix(0.05, {noise, Sine(660.0, 0.25), swept}));
    ASSERT_EQ(all.size(), low.size());
    for (size_t n = 0; n < all.size(); ++n)
        EXPECT_NEAR(low[n] + high[n] + sweep[n], all[n], 2.0) << n;
    EXPECT_GT(Peak(sweep, 480, 1920), 1000);
    EXPECT_EQ(0, Peak(sweep, 0, 481)) << "the partial starts at its start";
    EXPECT_EQ(0, Peak(sweep, 1921)) << "and is silent after its release";
}

TEST(SoundSynthesis, SeededNoiseRepeatsExactly)
{
    SoundPartial noise;
    noise.wave = SoundPartial::kNoise;
    SoundRecipe recipe = Mix(0.1, {noise}, 0.5);
    recipe.seed = 7;
    const std::vector<int16_t> first = SynthesiseSound(recipe);
    EXPECT_EQ(first, SynthesiseSound(recipe));
    EXPECT_GT(Peak(first), 15000);
    EXPECT_LE(Peak(first), 16384);
    recipe.seed = 8;
    const std::vector<int16_t> other = SynthesiseSound(recipe);
    size_t same = 0;
    for (size_t n = 0; n < first.size(); ++n)
        same += first[n] == other[n];
    EXPECT_LT(same, first.size() / 100) << "another seed, another noise";
    // White: about as many samples above zero as below.
    int above = 0;
    for (int16_t sample : first)
        above += sample > 0;
    EXPECT_NEAR(first.size() / 2.0, above, first.size() * 0.05);
}

TEST(SoundSynthesis, ASweepGlidesToItsEndFrequencyAndHoldsIt)
{
    SoundPartial sweep = Sine(1000.0, 0.5);
    sweep.to = 4000.0;
    sweep.seconds = 1.0;
    sweep.envelope.release = 1.0;
    const std::vector<int16_t> samples = SynthesiseSound(Mix(1.5, {sweep}));
    // 1000 * 4^t Hz: 1000 / ln 4 * (4^0.1 - 1) cycles in the first tenth, 4000 Hz in the release.
    EXPECT_NEAR(107, Cycles(samples, 0, 4800), 2);
    EXPECT_NEAR(374, Cycles(samples, 43200, 48000), 2);
    EXPECT_NEAR(1000, Cycles(samples, 48000, 60000), 2);
}

TEST(SoundSynthesis, NotesPlayOneAfterAnotherWithRests)
{
    SoundPartial tune;
    tune.notes = {440.0, 0.0, 880.0};
    tune.step = 0.1;
    tune.amplitude = 0.5;
    const std::vector<int16_t> samples = SynthesiseSound(Mix(0.3, {tune}));
    ASSERT_EQ(14400u, samples.size());
    EXPECT_NEAR(44, Cycles(samples, 0, 4800), 1);
    EXPECT_EQ(0, Peak(samples, 4800, 9600));
    EXPECT_NEAR(88, Cycles(samples, 9600, 14400), 1);
    // Each note starts its wave afresh.
    EXPECT_EQ(0, samples[9600]);
}

TEST(SoundSynthesis, FiltersCutTheirSideOfTheSpectrum)
{
    SoundPartial noise;
    noise.wave = SoundPartial::kNoise;
    const auto roughness = [](const std::vector<int16_t>& samples) {
        double sum = 0.0;
        for (size_t n = 1; n < samples.size(); ++n)
            sum += std::abs(double(samples[n]) - samples[n - 1]);
        return sum / samples.size();
    };
    const double white = roughness(SynthesiseSound(Mix(0.2, {noise}, 0.5)));
    noise.lowPass = 500.0;
    EXPECT_LT(roughness(SynthesiseSound(Mix(0.2, {noise}, 0.5))), white / 10.0);

    SoundPartial hum = Sine(50.0, 0.5);
    const int unfiltered = Peak(SynthesiseSound(Mix(0.2, {hum})), 4800);
    hum.highPass = 5000.0;
    EXPECT_LT(Peak(SynthesiseSound(Mix(0.2, {hum})), 4800), unfiltered / 50);
}

TEST(SoundSynthesis, FullScaleClipsInsteadOfWrapping)
{
    SoundPartial square = Sine(100.0, 1.0);
    square.wave = SoundPartial::kSquare;
    const std::vector<int16_t> samples = SynthesiseSound(Mix(0.01, {square, square}));
    EXPECT_EQ(32767, samples[10]);
    EXPECT_EQ(-32768, samples[300]);
    const std::vector<int16_t> single = SynthesiseSound(Mix(0.01, {square}));
    EXPECT_EQ(32767, single[10]);
}

#ifdef ORVEX_CONTENT_FOLDER
TEST(SoundSynthesis, EveryShippedRecipeBuildsAnAudibleSound)
{
    const std::string folder = std::string(ORVEX_CONTENT_FOLDER) + "/Resources/Audio";
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        std::string text, error;
        SoundRecipe recipe;
        ASSERT_TRUE(ReadContentText(path, text, error)) << error;
        ASSERT_TRUE(ReadSoundRecipeFile(text.data(), text.size(), path, recipe, error)) << error;
        const std::vector<int16_t> samples = SynthesiseSound(recipe);
        EXPECT_EQ(size_t(std::lround(recipe.seconds * kSoundSampleRate)), samples.size());
        EXPECT_GT(Peak(samples), 3000) << "audible";
        size_t clipped = 0;
        for (int16_t sample : samples)
            clipped += sample == 32767 || sample == -32768;
        EXPECT_LT(clipped, samples.size() / 200) << "not driven into clipping";
        EXPECT_GT(recipe.partials.size(), 1u) << "more than a plain tone";
        names.insert(entry.path().stem().string());
    }
    // The sounds the game's scripts and prefabs play, and the two music loops.
    for (const char* name : {"BallKick1", "BallKick2", "BallKickMetal", "BallKickSpike", "BallLocked",
                             "BallSpikePop", "BallFireSwoosh", "FootballerKick1", "FootballerKick2", "ButtonTap",
                             "ButtonPositive", "ButtonNegative",
                             "CupNormal", "CupFinal", "GoalCheer", "GoalFirework", "GoalMusic", "Kaching",
                             "NewAchievement", "NewChapter", "NewRecordStamp", "RefereeWhistle", "MenuMusic",
                             "LevelMusic", "CrowdCheer", "CrowdBoo", "CountdownBeep", "CountdownFinalBeep"})
        EXPECT_EQ(1u, names.count(name)) << name;
}
#endif
} // namespace
} // namespace SoundSynthesisTestsFile
