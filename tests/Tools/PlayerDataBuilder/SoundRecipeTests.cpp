// The sound recipe reader: plain tones as they always were, mixes of partials with their
// waves, sweeps, envelopes, filters and note sequences, and refusals naming the file, the
// place and the reason.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "Tools/PlayerDataBuilder/SoundRecipe.h"

namespace SoundRecipeTestsFile
{
namespace
{
const char* const kFile = "Resources/Audio/Test.json";

bool Read(const std::string& text, SoundRecipe& recipe, std::string& error)
{
    return ReadSoundRecipeFile(text.data(), text.size(), kFile, recipe, error);
}

TEST(SoundRecipe, APlainToneReadsAsOneSinePartial)
{
    SoundRecipe recipe;
    std::string error;
    ASSERT_TRUE(Read(R"({"clip": {"frequency": 1800, "seconds": 0.06, "amplitude": 0.6, "fadeOut": true}})", recipe,
                     error))
        << error;
    EXPECT_DOUBLE_EQ(0.06, recipe.seconds);
    EXPECT_DOUBLE_EQ(0.6, recipe.amplitude);
    EXPECT_TRUE(recipe.fadeOut);
    ASSERT_EQ(1u, recipe.partials.size());
    EXPECT_EQ(SoundPartial::kSine, recipe.partials[0].wave);
    EXPECT_DOUBLE_EQ(1800.0, recipe.partials[0].frequency);
    EXPECT_DOUBLE_EQ(1.0, recipe.partials[0].amplitude);

    ASSERT_TRUE(Read(R"({"clip": {}})", recipe, error)) << error;
    EXPECT_DOUBLE_EQ(0.25, recipe.seconds);
    EXPECT_DOUBLE_EQ(0.5, recipe.amplitude);
    EXPECT_DOUBLE_EQ(440.0, recipe.partials[0].frequency);
}

TEST(SoundRecipe, AMixReadsEveryPartialField)
{
    SoundRecipe recipe;
    std::string error;
    ASSERT_TRUE(Read(R"({"clip": {"amplitude": 0.8, "seed": 4294967295, "partials": [
        {"wave": "noise", "start": 0.1, "seconds": 0.2, "amplitude": 0.3, "lowPass": 3000, "highPass": 200,
         "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.4, "release": 0.3}},
        {"wave": "saw", "frequency": 150, "to": 45, "seconds": 0.25},
        {"wave": "square", "notes": ["A4", "-", "C#5", "Eb3", 1000], "step": 0.125,
         "envelope": {"release": 0.1}}]}})",
                     recipe, error))
        << error;
    EXPECT_EQ(4294967295u, recipe.seed);
    ASSERT_EQ(3u, recipe.partials.size());
    const SoundPartial& noise = recipe.partials[0];
    EXPECT_EQ(SoundPartial::kNoise, noise.wave);
    EXPECT_DOUBLE_EQ(0.1, noise.start);
    EXPECT_DOUBLE_EQ(0.2, noise.seconds);
    EXPECT_DOUBLE_EQ(0.3, noise.amplitude);
    EXPECT_DOUBLE_EQ(3000.0, noise.lowPass);
    EXPECT_DOUBLE_EQ(200.0, noise.highPass);
    EXPECT_DOUBLE_EQ(0.01, noise.envelope.attack);
    EXPECT_DOUBLE_EQ(0.05, noise.envelope.decay);
    EXPECT_DOUBLE_EQ(0.4, noise.envelope.sustain);
    EXPECT_DOUBLE_EQ(0.3, noise.envelope.release);
    EXPECT_EQ(SoundPartial::kSaw, recipe.partials[1].wave);
    EXPECT_DOUBLE_EQ(45.0, recipe.partials[1].to);
    const SoundPartial& tune = recipe.partials[2];
    ASSERT_EQ(5u, tune.notes.size());
    EXPECT_DOUBLE_EQ(440.0, tune.notes[0]);
    EXPECT_DOUBLE_EQ(0.0, tune.notes[1]);
    EXPECT_NEAR(554.365, tune.notes[2], 1e-3);
    EXPECT_NEAR(155.563, tune.notes[3], 1e-3);
    EXPECT_DOUBLE_EQ(1000.0, tune.notes[4]);
    EXPECT_DOUBLE_EQ(0.125, tune.step);
    // Without "seconds" the clip lasts until the last partial has faded: the noise ends at
    // 0.1 + 0.2 + 0.3, the notes at 5 * 0.125 + 0.1.
    EXPECT_DOUBLE_EQ(0.725, recipe.seconds);
}

TEST(SoundRecipe, BadRecipesNameTheFileThePlaceAndTheReason)
{
    struct Case
    {
        std::string text;
        const char* error;
    };
    const std::string partial = R"({"clip": {"seconds": 1, "partials": [{"frequency": 440}, )";
    const Case cases[] = {
        {R"({"clip": {"frequency": 5}})", "clip.frequency: the frequency is a number of hertz from 20 to 20000"},
        {R"({"clip": {"seconds": 0}})", "clip.seconds: the length is a number of seconds above 0 and at most 10"},
        {R"({"clip": {"seconds": 10.5}})", "clip.seconds: the length is a number of seconds above 0 and at most 10"},
        {R"({"clip": {"amplitude": "loud"}})", "clip.amplitude: the amplitude is a number from 0 to 1"},
        {R"({"clip": {"fadeOut": 1}})", "clip.fadeOut: \"fadeOut\" is true or false"},
        {R"({"clip": {"tone": 440}})", "clip: unknown key \"tone\""},
        {R"({"clip": 3})", "a sound file holds one \"clip\" object"},
        {R"({"clip": {}, "clip": {}})", "the key \"clip\" appears twice in one object"},
        {R"({"clip": {"seed": 3}})", "clip: a plain tone has no noise to seed"},
        {R"({"clip": {"frequency": 440, "partials": []}})",
         "clip: a clip is a plain tone of \"frequency\" or a mix of \"partials\", not both"},
        {R"({"clip": {"partials": []}})", "clip.partials: the partials are a list of 1 to 64 partials"},
        {R"({"clip": {"seconds": 1, "seed": -1, "partials": [{"frequency": 440}]}})",
         "clip.seed: the seed is a whole number from 0 to 4294967295"},
        {R"({"clip": {"seconds": 1, "seed": 1.5, "partials": [{"frequency": 440}]}})",
         "clip.seed: the seed is a whole number"},
        {R"({"clip": {"partials": [{"frequency": 440}]}})",
         "clip.partials[0]: a partial without \"seconds\" lasts to the clip's end, so the clip needs \"seconds\""},
        {R"({"clip": {"partials": [{"frequency": 440, "start": 6, "seconds": 5}]}})",
         "clip: the partials last more than 10 seconds"},
        {partial + "7]}}", "clip.partials[1]: a partial is an object"},
        {partial + R"({"frequency": 440, "pitch": 2}]}})", "clip.partials[1]: unknown key \"pitch\""},
        {partial + R"({"wave": "pulse", "frequency": 440}]}})",
         "clip.partials[1].wave: the wave is \"sine\", \"square\", \"triangle\", \"saw\" or \"noise\""},
        {partial + R"({"wave": "sine"}]}})", "clip.partials[1]: \"frequency\" is missing"},
        {partial + R"({"wave": "noise", "frequency": 440}]}})",
         "clip.partials[1]: noise has no \"frequency\" or \"to\""},
        {partial + R"({"frequency": 440, "to": 30000}]}})",
         "clip.partials[1].to: the frequency is a number of hertz from 20 to 20000"},
        {partial + R"({"frequency": 440, "start": -1}]}})",
         "clip.partials[1].start: the start is a number of seconds from 0 to 10"},
        {partial + R"({"frequency": 440, "amplitude": 2}]}})",
         "clip.partials[1].amplitude: the amplitude is a number from 0 to 1"},
        {partial + R"({"wave": "noise", "lowPass": 10}]}})",
         "clip.partials[1].lowPass: the frequency is a number of hertz from 20 to 20000"},
        {partial + R"({"wave": "noise", "highPass": 0}]}})",
         "clip.partials[1].highPass: the frequency is a number of hertz from 20 to 20000"},
        {partial + R"({"frequency": 440, "envelope": 1}]}})",
         "clip.partials[1].envelope: an envelope is an object of \"attack\", \"decay\", \"sustain\" and \"release\""},
        {partial + R"({"frequency": 440, "envelope": {"sustain": 1.5}}]}})",
         "clip.partials[1].envelope.sustain: the sustain is a level from 0 to 1"},
        {partial + R"({"frequency": 440, "envelope": {"attack": -0.1}}]}})",
         "clip.partials[1].envelope.attack: a time is a number of seconds from 0 to 10"},
        {partial + R"({"frequency": 440, "envelope": {"hold": 1}}]}})",
         "clip.partials[1].envelope: unknown key \"hold\""},
        {partial + R"({"notes": ["A4"]}]}})", "clip.partials[1]: \"notes\" and \"step\" go together"},
        {partial + R"({"frequency": 440, "step": 0.1}]}})",
         "clip.partials[1]: \"notes\" and \"step\" go together"},
        {partial + R"({"frequency": 440, "notes": ["A4"], "step": 0.1}]}})",
         "clip.partials[1]: a partial plays a \"frequency\" or a sequence of \"notes\", not both"},
        {partial + R"({"notes": ["A4"], "step": 0.1, "seconds": 1}]}})",
         "clip.partials[1]: a sequence lasts its notes times its \"step\"; it has no \"seconds\""},
        {partial + R"({"notes": [], "step": 0.1}]}})",
         "clip.partials[1].notes: the notes are a list of 1 to 1024 notes"},
        {partial + R"({"notes": ["A4", "H2"], "step": 0.1}]}})",
         "clip.partials[1].notes[1]: a note is a name from \"C0\" to \"B9\""},
        {partial + R"({"notes": ["A#"], "step": 0.1}]}})", "clip.partials[1].notes[0]: a note is a name"},
        {partial + R"({"notes": ["C0"], "step": 0.1}]}})", "clip.partials[1].notes[0]: a note is a name"},
        {partial + R"({"notes": [10], "step": 0.1}]}})", "clip.partials[1].notes[0]: a note is a name"},
        {partial + R"({"wave": "noise", "notes": ["x", "A4"], "step": 0.1}]}})",
         "clip.partials[1].notes[1]: a noise's notes are \"x\" (a hit) or \"-\" (a rest)"},
        {partial + R"({"notes": ["A4", "A4", "A4"], "step": 4}]}})",
         "clip.partials[1]: the notes last more than 10 seconds"},
        {partial + R"({"notes": ["A4"], "step": 0}]}})",
         "clip.partials[1].step: the length is a number of seconds above 0 and at most 10"},
    };
    for (const Case& entry : cases)
    {
        SoundRecipe recipe;
        std::string error;
        EXPECT_FALSE(Read(entry.text, recipe, error)) << entry.text;
        EXPECT_EQ(0u, error.rfind(std::string(kFile) + ": ", 0)) << error;
        EXPECT_NE(std::string::npos, error.find(entry.error)) << entry.text << "\n" << error;
    }
}

TEST(SoundRecipe, ManyPartialsOrNotesAreRefused)
{
    std::string partials, notes;
    for (int i = 0; i < 65; ++i)
        partials += std::string(i ? ", " : "") + R"({"frequency": 440})";
    for (int i = 0; i < 1025; ++i)
        notes += std::string(i ? ", " : "") + "\"-\"";
    SoundRecipe recipe;
    std::string error;
    EXPECT_FALSE(Read(R"({"clip": {"seconds": 1, "partials": [)" + partials + "]}}", recipe, error));
    EXPECT_NE(std::string::npos, error.find("clip.partials: the partials are a list of 1 to 64")) << error;
    EXPECT_FALSE(Read(R"({"clip": {"partials": [{"notes": [)" + notes + R"(], "step": 0.001}]}})", recipe, error));
    EXPECT_NE(std::string::npos, error.find("clip.partials[0].notes: the notes are a list of 1 to 1024")) << error;
}
} // namespace
} // namespace SoundRecipeTestsFile
