#include "Tools/PlayerDataBuilder/AudioResourceWriter.h"
#include <cmath>
#include <fstream>
#include <vector>
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "Runtime/Audio/AudioClip.h"

namespace
{
constexpr int kRate = 48000;
constexpr unsigned kFrames = kRate / 4;
} // namespace

bool WriteAudioResource(const std::string& path, std::string& error, AudioResourceRange* range)
{
    std::vector<int16_t> tone(kFrames);
    for (unsigned n = 0; n < kFrames; ++n)
        tone[n] = int16_t(std::lround(16384.0 * std::sin(2.0 * M_PI * 440.0 * n / kRate)));
    const std::vector<uint8_t> wav = AudioKit::EncodeWavPcm16(tone.data(), kFrames, 1, kRate);
    if (wav.empty())
    {
        error = "cannot encode the audio resource's WAV";
        return false;
    }
    const std::vector<uint8_t> bank = AudioKit::WriteSoundBank({wav});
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

void AuthorAudioClipForResource(AudioClip& clip, const std::string& path, const AudioResourceRange& range)
{
    clip.m_Frequency = kRate;
    clip.m_Channels = 1;
    clip.m_BitsPerSample = 16;
    clip.m_Length = float(kFrames) / kRate;
    clip.m_LoadType = AudioClip::kDecompressOnLoad;
    clip.m_CompressionFormat = 0;
    clip.m_Resource.m_Source = path;
    clip.m_Resource.m_Offset = range.offset;
    clip.m_Resource.m_Size = range.size;
}
