#pragma once
// The samples of a sound recipe: each partial's wave or seeded noise, filtered, shaped by its
// envelope (once, or once per note of a sequence), summed, scaled by the clip's amplitude and
// fade, as 16-bit mono PCM. The same recipe always gives the same samples.
#include <cstdint>
#include <vector>

struct SoundEnvelope;
struct SoundRecipe;

constexpr int kSoundSampleRate = 48000;

// The envelope's level `t` seconds after its start for a gate open `gate` seconds: up over
// the attack, down to the sustain over the decay, held, then down to silence over the release
// from the level it had when the gate closed.
double SoundEnvelopeLevel(const SoundEnvelope& envelope, double gate, double t);
// The recipe's samples, round(seconds * 48000) of them; full scale clips rather than wraps.
std::vector<int16_t> SynthesiseSound(const SoundRecipe& recipe);
