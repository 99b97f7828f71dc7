#include "Tools/PlayerDataBuilder/AudioResourceWriter.h"
#include <cmath>
#include <fstream>
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "Runtime/Audio/AudioClip.h"
#include "Tools/PlayerDataBuilder/SoundRecipe.h"
#include "Tools/PlayerDataBuilder/SoundSynthesis.h"

namespace
{
constexpr int kRate = kSoundSampleRate;
} // namespace

std::vector<uint8_t> MakeSoundBank(const SoundRecipe& recipe, unsigned& frames)
{
    const std::vector<int16_t> samples = SynthesiseSound(recipe);
    frames = unsigned(samples.size());
    if (frames == 0)
        return {};
    const std::vector<uint8_t> wav = AudioKit::EncodeWavPcm16(samples.data(), frames, 1, kRate);
    if (wav.empty())
        return {};
    return AudioKit::WriteSoundBank({wav});
}

bool WriteAudioResource(const std::string& path, std::string& error, AudioResourceRange* range)
{
    unsigned frames = 0;
    const std::vector<uint8_t> bank = MakeSoundBank(SoundRecipe(), frames);
    if (bank.empty())
    {
        error = "cannot encode the audio resource's WAV";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    if (!out)
    {
        error = "cannot write " + path;
        return false;
    }
    if (range)
        *range = {0, bank.size()};
    return true;
}

void AuthorAudioClipForTone(AudioClip& clip, const std::string& source, const AudioResourceRange& range, unsigned frames)
{
    clip.m_Frequency = kRate;
    clip.m_Channels = 1;
    clip.m_BitsPerSample = 16;
    clip.m_Length = float(frames) / kRate;
    clip.m_LoadType = AudioClip::kDecompressOnLoad;
    clip.m_CompressionFormat = 0;
    clip.m_Resource.m_Source = source;
    clip.m_Resource.m_Offset = range.offset;
    clip.m_Resource.m_Size = range.size;
}

void AuthorAudioClipForResource(AudioClip& clip, const std::string& path, const AudioResourceRange& range)
{
    AuthorAudioClipForTone(clip, path, range, unsigned(std::lround(SoundRecipe().seconds * kRate)));
}
