#pragma once
// A sound the builder makes, read from a resource file's {"clip": {...}}: either a plain
// tone ("frequency", "seconds", "amplitude", "fadeOut") or a mix of "partials", each a wave
// or seeded noise with its own pitch (or sweep, or sequence of notes), level, envelope and
// filters. docs/content.md describes the form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Attack, decay and release in seconds; sustain a level of 0 to 1 held until the gate closes.
struct SoundEnvelope
{
    double attack = 0.0;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.0;
};

struct SoundPartial
{
    enum Wave
    {
        kSine,
        kSquare,
        kTriangle,
        kSaw,
        kNoise,
    };
    Wave wave = kSine;
    double frequency = 440.0;
    // The frequency the pitch glides to (exponentially) over the gate, from each note's own in
    // a sequence; 0: no sweep.
    double to = 0.0;
    double start = 0.0;
    // The gate's length; 0: until the clip's end. A sequence's gate is each note's step.
    double seconds = 0.0;
    double amplitude = 1.0;
    SoundEnvelope envelope;
    // One-pole filters' cut-off in hertz; 0: none.
    double lowPass = 0.0;
    double highPass = 0.0;
    // A sequence: one note every `step` seconds, a frequency in hertz or 0 for a rest (for
    // noise, any non-zero value is a hit).
    std::vector<double> notes;
    double step = 0.0;
};

struct SoundRecipe
{
    double seconds = 0.25;
    // Of full scale, 0 to 1, over the mix.
    double amplitude = 0.5;
    // The mix falls linearly to silence over the clip.
    bool fadeOut = false;
    uint32_t seed = 1;
    std::vector<SoundPartial> partials{SoundPartial()};
};

// The end of the partial's sound (its gate or its notes, then its release) from the clip's start.
double SoundPartialEnd(const SoundPartial& partial, double clipSeconds);
// False with the file name, the place in it and the reason on malformed text or a bad recipe.
bool ReadSoundRecipeFile(const char* text, size_t size, const std::string& fileName, SoundRecipe& recipe,
                         std::string& error);
