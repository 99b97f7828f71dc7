#pragma once
// The player data's sounds: sound-bank containers each holding one 16-bit PCM WAV (mono,
// 48000 Hz) of a sound synthesised from its recipe, which an AudioClip opens at its resource offset and size
// (compression format 0). The main data's own resource is a quarter second of a 440 Hz tone.
#include <cstdint>
#include <string>
#include <vector>

class AudioClip;

struct AudioResourceRange
{
    uint64_t offset;
    uint64_t size;
};

struct SoundRecipe;

// The sound's WAV in a sound bank, and its length in sample frames; empty when it cannot be made.
std::vector<uint8_t> MakeSoundBank(const SoundRecipe& recipe, unsigned& frames);
// Writes the container to `path`; false with the reason on failure.
bool WriteAudioResource(const std::string& path, std::string& error, AudioResourceRange* range = nullptr);
// Sets the clip's stored fields to play the written resource.
void AuthorAudioClipForResource(AudioClip& clip, const std::string& path, const AudioResourceRange& range);
// The same for a sound's bank at `range` of the file `source` (named relative to the data folder).
void AuthorAudioClipForTone(AudioClip& clip, const std::string& source, const AudioResourceRange& range, unsigned frames);
