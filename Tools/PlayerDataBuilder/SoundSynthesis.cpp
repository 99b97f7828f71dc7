#include "Tools/PlayerDataBuilder/SoundSynthesis.h"
#include <algorithm>
#include <cmath>
#include "Tools/PlayerDataBuilder/SoundRecipe.h"

namespace
{
// splitmix64: a fixed, portable stream, so a seed sounds the same on every machine.
class NoiseStream
{
public:
    explicit NoiseStream(uint64_t state) : m_State(state) {}

    double Next()
    {
        uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    uint64_t m_State;
};

// Cycles played `t` seconds into a voice whose pitch glides from `from` to `to` (0: stays)
// over the gate; the closed form keeps long sweeps free of summed rounding.
double SweptCycles(double from, double to, double gate, double t)
{
    if (to <= 0.0 || to == from || gate <= 0.0)
        return from * t;
    const double ratio = to / from;
    const double inGate = std::min(t, gate);
    const double cycles = from * gate / std::log(ratio) * (std::pow(ratio, inGate / gate) - 1.0);
    return cycles + (t > gate ? to * (t - gate) : 0.0);
}

double WaveAt(SoundPartial::Wave wave, double cycles)
{
    const double phase = cycles - std::floor(cycles);
    switch (wave)
    {
    case SoundPartial::kSquare:
        return phase < 0.5 ? 1.0 : -1.0;
    case SoundPartial::kTriangle:
        return phase < 0.25 ? 4.0 * phase : phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0;
    case SoundPartial::kSaw:
        return 2.0 * phase - 1.0;
    default:
        return std::sin(2.0 * M_PI * cycles);
    }
}

double FilterCoefficient(double cutoff)
{
    return 1.0 - std::exp(-2.0 * M_PI * cutoff / kSoundSampleRate);
}

// One sounding of a partial: its gate from `start`, at `frequency` (noise: none), into `mix`.
void AddVoice(const SoundPartial& partial, double start, double gate, double frequency, NoiseStream& noise,
              std::vector<double>& mix)
{
    if (gate <= 0.0)
        return;
    const long first = std::lround(start * kSoundSampleRate);
    const long end = std::min<long>(long(mix.size()),
                                    first + long(std::ceil((gate + partial.envelope.release) * kSoundSampleRate)));
    const double lowPass = partial.lowPass > 0.0 ? FilterCoefficient(partial.lowPass) : 0.0;
    const double highPass = partial.highPass > 0.0 ? FilterCoefficient(partial.highPass) : 0.0;
    double low = 0.0, high = 0.0;
    for (long n = std::max(first, 0L); n < end; ++n)
    {
        const double t = double(n - first) / kSoundSampleRate;
        double x = partial.wave == SoundPartial::kNoise
                       ? noise.Next()
                       : WaveAt(partial.wave, SweptCycles(frequency, partial.to, gate, t));
        if (lowPass > 0.0)
            x = low += lowPass * (x - low);
        if (highPass > 0.0)
        {
            high += highPass * (x - high);
            x -= high;
        }
        mix[size_t(n)] += partial.amplitude * SoundEnvelopeLevel(partial.envelope, gate, t) * x;
    }
}
} // namespace

double SoundEnvelopeLevel(const SoundEnvelope& envelope, double gate, double t)
{
    const auto held = [&](double at) {
        if (at < envelope.attack)
            return at / envelope.attack;
        if (at < envelope.attack + envelope.decay)
            return 1.0 - (1.0 - envelope.sustain) * (at - envelope.attack) / envelope.decay;
        return envelope.sustain;
    };
    if (t < 0.0)
        return 0.0;
    if (t < gate)
        return held(t);
    if (t < gate + envelope.release)
        return held(gate) * (1.0 - (t - gate) / envelope.release);
    return 0.0;
}

std::vector<int16_t> SynthesiseSound(const SoundRecipe& recipe)
{
    const size_t frames = size_t(std::max(0L, std::lround(recipe.seconds * kSoundSampleRate)));
    std::vector<double> mix(frames, 0.0);
    for (size_t i = 0; i < recipe.partials.size(); ++i)
    {
        const SoundPartial& partial = recipe.partials[i];
        // Each partial its own stream: adding one leaves the others' noise as it was.
        NoiseStream noise((uint64_t(recipe.seed) << 32) | i);
        if (partial.notes.empty())
        {
            const double gate = partial.seconds > 0.0 ? partial.seconds : recipe.seconds - partial.start;
            AddVoice(partial, partial.start, gate, partial.frequency, noise, mix);
            continue;
        }
        for (size_t note = 0; note < partial.notes.size(); ++note)
            if (partial.notes[note] > 0.0)
                AddVoice(partial, partial.start + note * partial.step, partial.step, partial.notes[note], noise, mix);
    }
    std::vector<int16_t> samples(frames);
    for (size_t n = 0; n < frames; ++n)
    {
        const double fade = recipe.fadeOut ? 1.0 - double(n) / frames : 1.0;
        const double value = std::lround(32768.0 * recipe.amplitude * fade * mix[n]);
        samples[n] = int16_t(std::clamp(value, -32768.0, 32767.0));
    }
    return samples;
}
