#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"

using audiotest::AudioFixture;

namespace
{
std::vector<uint8_t> WriteStored(Object& object, uint32_t flags = 0)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    StreamWriteTransfer writer(bytes, flags);
    object.VirtualRedirectTransfer(writer);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
} // namespace

TEST_F(AudioFixture, AStoredSourceAndClipReadBackWhatTheyWrote)
{
    AudioSource& source = MakeSource();
    source.m_Volume = 0.5f;
    source.m_Pitch = 2.0f;
    source.m_Priority = 7;
    source.m_MaxDistance = 40.0f;
    source.m_RolloffMode = AudioSource::kRolloffLinear;
    const std::vector<uint8_t> bytes = WriteStored(source);
    AudioSource& read = MakeSource();
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemBaseObject);
    read.VirtualRedirectTransfer(reader);
    EXPECT_EQ(reader.GetPosition(), bytes.size());
    EXPECT_EQ(read.m_Volume, 0.5f);
    EXPECT_EQ(read.m_Pitch, 2.0f);
    EXPECT_EQ(read.m_Priority, 7);
    EXPECT_EQ(read.m_MaxDistance, 40.0f);
    EXPECT_EQ(read.m_RolloffMode, AudioSource::kRolloffLinear);

    AudioClip& clip = MakeClip(this->clip);
    const std::vector<uint8_t> clipBytes = WriteStored(clip);
    AudioClip* clipRead =
        static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default));
    StreamReadTransfer clipReader(clipBytes.data(), clipBytes.size(), 0, kMemBaseObject);
    clipRead->VirtualRedirectTransfer(clipReader);
    EXPECT_EQ(clipReader.GetPosition(), clipBytes.size());
    EXPECT_EQ(clipRead->m_Frequency, 48000);
    EXPECT_EQ(clipRead->m_Resource.m_Size, clip.m_Resource.m_Size);
    DestroySingleObject(clipRead);
}

// Writes the fuzz seeds when asked: ORVEX_WRITE_AUDIO_STORED_SEEDS names the corpus folder.
// The first byte of a seed picks the pass and the class (see the fuzz target).
TEST_F(AudioFixture, WritesStoredFormFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_AUDIO_STORED_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    auto seed = [](uint8_t kind, std::vector<uint8_t> bytes) {
        bytes.insert(bytes.begin(), kind);
        return bytes;
    };
    AudioSource& source = MakeSource();
    source.m_Loop = true;
    source.m_RolloffMode = AudioSource::kRolloffCustom;
    AudioClip& clip = MakeClip(this->clip);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds = {
        {"source", seed(0, WriteStored(source))},
        {"source-swapped", seed(1, WriteStored(source, kSwapEndianess))},
        {"source-tolerant", seed(2, WriteStored(source))},
        {"clip", seed(4, WriteStored(clip))},
        {"clip-tolerant-swapped", seed(4 | 3, WriteStored(clip, kSwapEndianess))}};
    for (const auto& [name, bytes] : seeds)
    {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
}
