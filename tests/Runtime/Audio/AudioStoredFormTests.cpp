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
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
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
    // Read into a source of no game object: the stored form names the written source's object,
    // and a source read in place would take that object for its own.
    AudioSource& read =
        *static_cast<AudioSource*>(Object::Produce(ClassID(AudioSource), 0, kMemAudio, ObjectCreationMode::Default));
    StreamReadTransfer reader(bytes.data(), bytes.size(), 0, kMemBaseObject);
    read.VirtualRedirectTransfer(reader);
    EXPECT_EQ(reader.GetPosition(), bytes.size());
    EXPECT_EQ(read.m_Volume, 0.5f);
    EXPECT_EQ(read.m_Pitch, 2.0f);
    EXPECT_EQ(read.m_Priority, 7);
    EXPECT_EQ(read.m_MaxDistance, 40.0f);
    EXPECT_EQ(read.m_RolloffMode, AudioSource::kRolloffLinear);
    DestroySingleObject(&read);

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

namespace
{
// The source's own type tree, declared as an older version of the same layout.
TypeTree TreeOfVersion(AudioSource& source, int version)
{
    TypeTree tree;
    TypeTreeBuildTransfer builder(tree, 0);
    source.VirtualRedirectTransfer(builder);
    tree.Nodes()[0].m_Version = int16_t(version);
    return tree;
}

// A source on no game object, destroyed with the scope: a read one would otherwise name the
// stored source's game object.
struct LooseSource
{
    LooseSource()
        : source(static_cast<AudioSource*>(
              Object::Produce(ClassID(AudioSource), 0, kMemBaseObject, ObjectCreationMode::Default)))
    {
        source->Reset();
    }
    LooseSource(const std::vector<uint8_t>& bytes, const TypeTree& tree) : LooseSource()
    {
        TolerantReadTransfer reader(bytes.data(), bytes.size(), tree.Root(), 0, kMemBaseObject);
        source->VirtualRedirectTransfer(reader);
    }
    ~LooseSource() { DestroySingleObject(source); }
    LooseSource(const LooseSource&) = delete;
    LooseSource& operator=(const LooseSource&) = delete;
    AudioSource* operator->() const { return source; }
    AudioSource* source;
};
} // namespace

TEST_F(AudioFixture, AVersion2SourceTurnsItsCurveDistancesIntoFractionsOfTheMaximum)
{
    AudioSource& stored = MakeSource();
    stored.m_MaxDistance = 50.0f;
    stored.m_RolloffCustomCurve = AnimationCurve();
    stored.m_RolloffCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
    stored.m_RolloffCustomCurve.AddKey(Keyframe(25.0f, 0.5f, -0.02f, -0.02f));
    const std::vector<uint8_t> bytes = WriteStored(stored);
    LooseSource read(bytes, TreeOfVersion(stored, 2));
    ASSERT_EQ(read->m_RolloffCustomCurve.GetKeyCount(), 2);
    EXPECT_FLOAT_EQ(read->m_RolloffCustomCurve.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(read->m_RolloffCustomCurve.GetKey(1).inSlope, -1.0f);

    // The current version keeps the times as stored.
    LooseSource current(bytes, TreeOfVersion(stored, AudioSource::kVersion));
    EXPECT_FLOAT_EQ(current->m_RolloffCustomCurve.GetKey(1).time, 25.0f);
}

TEST_F(AudioFixture, AnOlderSourceWithA2DLegacyClipBecomes2DWithoutReverbSend)
{
    AudioClip& flat = MakeClip(clip);
    flat.m_Legacy3D = false;
    const struct
    {
        int version;
        float panLevel, reverbMix;
    } cases[] = {{3, 0.0f, 0.0f}, {AudioSource::kVersion, 1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        LooseSource loose;
        AudioSource& stored = *loose.source;
        stored.SetAudioClip(&flat);
        stored.m_PanLevelCustomCurve = AnimationCurve();
        stored.m_PanLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        stored.m_ReverbZoneMixCustomCurve = AnimationCurve();
        stored.m_ReverbZoneMixCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        const std::vector<uint8_t> bytes = WriteStored(stored);
        LooseSource read(bytes, TreeOfVersion(stored, c.version));
        read->CheckConsistency();
        EXPECT_EQ(read->GetAudioClip(), &flat) << c.version;
        EXPECT_EQ(read->m_PanLevelCustomCurve.GetKey(0).value, c.panLevel) << c.version;
        EXPECT_EQ(read->m_ReverbZoneMixCustomCurve.GetKey(0).value, c.reverbMix) << c.version;
    }
}
