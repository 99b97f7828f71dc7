#pragma once
// The player data's audio resource: a sound-bank container holding one 16-bit PCM WAV
// (mono, 48000 Hz, a quarter second of a 440 Hz tone), which an AudioClip opens at its
// resource offset and size (compression format 0).
#include <cstdint>
#include <string>

class AudioClip;

struct AudioResourceRange
{
    uint64_t offset;
    uint64_t size;
};

// Writes the container to `path`; false with the reason on failure.
bool WriteAudioResource(const std::string& path, std::string& error, AudioResourceRange* range = nullptr);
// Sets the clip's stored fields to play the written resource.
void AuthorAudioClipForResource(AudioClip& clip, const std::string& path, const AudioResourceRange& range);
