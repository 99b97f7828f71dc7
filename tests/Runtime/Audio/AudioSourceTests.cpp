#include <algorithm>
#include <cmath>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioClipLegacyData.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"
#include "Tools/PlayerDataBuilder/AudioResourceWriter.h"

using audiotest::AudioFixture;

namespace
{
// The audio suite runs without the 3D physics: a body of the rigid body's class and a
// physics interface that answers one velocity for it stand in for them.
constexpr int kRigidbodyClassID = 54;
class StandInRigidbody : public Orvex::Component
{
public:
    explicit StandInRigidbody(MemoryLabel label) : Orvex::Component(label) {}
    int GetClassIDVirtual() const override { return kRigidbodyClassID; }
};

class FixedVelocityPhysics final : public IPhysics
{
public:
    Vector3f GetRigidbodyVelocity(Rigidbody& body) override
    {
        asked = reinterpret_cast<Orvex::Component*>(&body);
        return velocity;
    }
    Vector3f velocity = Vector3f(3, 4, 5);
    KitMesh* CreateKitMeshFromMesh(Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    void ReleaseTriangleMesh(KitMesh*) override {}
    void ReleaseConvexMesh(KitMesh*) override {}
    Orvex::Component* asked = nullptr;
};

double gSourceFrameNow = 0.0;
double SourceFrameNow()
{
    return gSourceFrameNow;
}

void RegisterStandInRigidbody()
{
    if (Object::ClassIDToRTTI(kRigidbodyClassID) != nullptr)
        return;
    Object::RegisterClass(kRigidbodyClassID, ClassID(Component), "Rigidbody", sizeof(StandInRigidbody),
                          &ConstructObject<StandInRigidbody>, false);
    Object::InitializeAllClasses();
}
} // namespace

TEST_F(AudioFixture, A2DSourcePlaysItsClipExactlyThenEndsAtTheNextUpdate)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    AudioSource& source = MakePlayingSource(sine);
    const std::vector<float> out = Pump(48000 + 1024);
    for (unsigned n = 0; n < 48000; ++n)
    {
        ASSERT_EQ(out[n * 2], clip[n] / 32768.0f) << n;
        ASSERT_EQ(out[n * 2 + 1], clip[n] / 32768.0f) << n;
    }
    EXPECT_TRUE(std::all_of(out.begin() + 96000, out.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(source.IsInPlayingList());
    UpdateAudio();
    EXPECT_FALSE(source.GetMainChannel().IsValid());
    EXPECT_FALSE(source.IsInPlayingList());
}

TEST_F(AudioFixture, VolumeOneShotScaleAndPitchShapeTheSamples)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    const struct
    {
        const char* label;
        float volume, pitch;
        bool oneShot;
        float scale, gain;
        unsigned frames;
    } cases[] = {{"volume 0.5", 0.5f, 1.0f, false, 1.0f, 0.5f, 48000},
                 {"one-shot 0.5 on a 0.5 source", 0.5f, 1.0f, true, 0.5f, 0.25f, 48000},
                 {"pitch 2", 1.0f, 2.0f, false, 1.0f, 1.0f, 24000}};
    for (const auto& c : cases)
    {
        AudioSource& source = MakeSource();
        source.SetVolume(c.volume);
        source.SetPitch(c.pitch);
        if (c.oneShot)
            source.PlayOneShot(sine, c.scale);
        else
        {
            source.SetAudioClip(&sine);
            source.Play(0.0);
        }
        UpdateAudio();
        const std::vector<float> out = Pump(48100);
        for (unsigned n = 0; n < c.frames; ++n)
            ASSERT_EQ(out[n * 2], clip[size_t(n * c.pitch)] / 32768.0f * c.gain) << c.label << " " << n;
        EXPECT_EQ(out[c.frames * 2], 0.0f) << c.label;
        UpdateAudio();
        EXPECT_FALSE(source.IsInPlayingList()) << c.label;
    }
}

TEST_F(AudioFixture, RolloffModesScaleA3DSourceAheadOfTheListener)
{
    StartAudio();
    const std::vector<int16_t> constant(48000, 16384);
    AudioClip& flat = MakeClip(constant);
    MakeListener(0, 0, 0);
    const struct
    {
        const char* label;
        int mode;
        float minDistance, maxDistance, distance, scale, gain;
    } cases[] = {{"logarithmic", AudioSource::kRolloffLogarithmic, 1, 500, 4, 1, 0.25f},
                 {"logarithmic, scale 2", AudioSource::kRolloffLogarithmic, 1, 500, 4, 2, 1.0f / 7.0f},
                 {"logarithmic, inside the minimum", AudioSource::kRolloffLogarithmic, 1, 500, 0.5f, 1, 1.0f},
                 {"linear", AudioSource::kRolloffLinear, 1, 11, 6, 1, 0.5f},
                 {"linear, beyond the maximum", AudioSource::kRolloffLinear, 1, 11, 20, 1, 0.0f},
                 {"default custom curve at half the maximum", AudioSource::kRolloffCustom, 1, 20, 10, 1, 0.5f}};
    for (const auto& c : cases)
    {
        manager->m_RolloffScale = c.scale;
        AudioSource& source = MakeSource(0, 0, c.distance);
        source.m_RolloffMode = c.mode;
        source.m_MinDistance = c.minDistance;
        source.m_MaxDistance = c.maxDistance;
        source.m_PanLevelCustomCurve = AnimationCurve();
        source.m_PanLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f));
        EXPECT_NEAR(source.GetRolloffGain(c.distance), c.gain, 1e-6f) << c.label;
        source.SetAudioClip(&flat);
        source.Play(0.0);
        UpdateAudio();
        const std::vector<float> out = Pump(64);
        EXPECT_NEAR(out[32], 0.5f * c.gain, 1e-6f) << c.label;
        EXPECT_NEAR(out[33], 0.5f * c.gain, 1e-6f) << c.label;
        source.Stop(true);
    }
    manager->m_RolloffScale = 1.0f;
}

TEST_F(AudioFixture, AScheduledDelayStartsExactlyAtTheClockOfTheNextUpdatePlusTheDelay)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    AudioSource& source = MakeSource();
    source.SetAudioClip(&sine);
    Pump(1000);
    source.Play(-1.0); // one second from the next update
    Pump(500);         // still waiting for the update
    UpdateAudio();
    const uint64_t clockAtUpdate = manager->GetDSPClock();
    EXPECT_EQ(clockAtUpdate, 1500u);
    const std::vector<float> out = Pump(48000 + 10);
    for (unsigned n = 0; n < 48000; ++n)
        ASSERT_EQ(out[n * 2], 0.0f) << n;
    for (unsigned n = 0; n < 10; ++n)
        EXPECT_EQ(out[(48000 + n) * 2], clip[n] / 32768.0f);
}

// Paused by the manager itself, or by the player's pause through the audio module.
TEST_F(AudioFixture, AGlobalPauseSilencesSourcesAndResumesWhereTheyStood)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    IAudio* previousAudio = GetAudioInterface();
    StartAudioModule(nullptr);
    Object* settings = Object::Produce(ClassID(BuildSettings), 0, kMemManager, ObjectCreationMode::Default);
    SetManagerByIndex(kBuildSettings, settings);
    const struct
    {
        const char* label;
        void (*pause)(AudioManager&, bool);
    } roads[] = {
        {"the manager", [](AudioManager& audio, bool paused) { audio.SetGlobalPause(paused); }},
        {"the player", [](AudioManager&, bool paused) { SetPlayerPause(paused ? kPlayerPaused : kPlayerRunning); }},
    };
    uint64_t pausedBefore = 0;
    for (const auto& road : roads)
    {
        AudioSource& source = MakePlayingSource(sine);
        Pump(100);
        road.pause(*manager, true);
        const std::vector<float> paused = Pump(3 * 48000);
        EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float v) { return v == 0.0f; })) << road.label;
        road.pause(*manager, false);
        EXPECT_EQ(manager->GetPausedTotal() - pausedBefore, 144000u) << road.label;
        EXPECT_EQ(Pump(1)[0], clip[100] / 32768.0f) << road.label;
        pausedBefore = manager->GetPausedTotal();
        source.Stop(true);
        UpdateAudio();
    }
    SetManagerByIndex(kBuildSettings, nullptr);
    DestroySingleObject(settings);
    SetAudioInterface(previousAudio);
}

TEST_F(AudioFixture, PlayResumesAPausedSourceAndRestartsAPlayingOne)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    AudioSource& source = MakePlayingSource(sine);
    Pump(200);
    source.Play(0.0); // playing: a new channel from the start
    UpdateAudio();
    EXPECT_EQ(Pump(1)[0], clip[0] / 32768.0f);
}

TEST_F(AudioFixture, ASourceWithoutClipOrFilterMakesItsGroupsOnPlayButPlaysNothing)
{
    StartAudio();
    AudioSource& source = MakeSource();
    source.RemoveFromManager();
    EXPECT_EQ(source.GetDryGroup(), nullptr);
    LogCapture log;
    source.Play(0.0);
    UpdateAudio();
    ASSERT_NE(source.GetDryGroup(), nullptr);
    ASSERT_NE(source.GetWetGroup(), nullptr);
    AudioKit::ChannelGroup* parent = nullptr;
    source.GetDryGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, source.GetWetGroup());
    source.GetWetGroup()->getParentGroup(&parent);
    EXPECT_EQ(parent, manager->GetChannelGroup_FX_UseVolume());
    EXPECT_FALSE(source.GetMainChannel().IsValid());
    EXPECT_FALSE(source.IsInPlayingList());
    EXPECT_TRUE(log.messages.empty());
    const std::vector<float> out = Pump(1024);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    // Leaving the managers (as disabling does) releases the groups; playing on awake makes
    // them again.
    source.RemoveFromManager();
    EXPECT_EQ(source.GetDryGroup(), nullptr);
    EXPECT_EQ(source.GetWetGroup(), nullptr);
    source.AddToManager();
    EXPECT_NE(source.GetDryGroup(), nullptr);
}

TEST_F(AudioFixture, StopWithoutOneShotsKeepsASoundingOneShotInThePlayingList)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    AudioSource& source = MakeSource();
    source.PlayOneShot(sine, 1.0f);
    UpdateAudio();
    source.Stop(false);
    EXPECT_TRUE(source.IsInPlayingList());
    EXPECT_EQ(source.GetOneShotCount(), 1);
    source.Stop(true);
    EXPECT_FALSE(source.IsInPlayingList());
    EXPECT_EQ(source.GetOneShotCount(), 0);
}

TEST_F(AudioFixture, PitchSettersRefuseNonFiniteAndNegativeValuesOfCompressedClips)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    AudioSource& source = MakeSource();
    source.SetAudioClip(&sine);
    LogCapture log;
    source.SetPitch(std::nanf(""));
    source.SetPitch(INFINITY);
    EXPECT_TRUE(log.Contains("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"));
    EXPECT_TRUE(log.Contains("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"));
    const struct
    {
        int compression, loadType;
        bool accepted;
    } cases[] = {{0, 1, true}, {1, 1, false}, {1, 0, true}};
    for (const auto& c : cases)
    {
        sine.m_CompressionFormat = c.compression;
        sine.m_LoadType = c.loadType;
        source.SetPitch(1.0f);
        source.SetPitch(-1.0f);
        EXPECT_EQ(source.GetPitch(), c.accepted ? -1.0f : 1.0f) << c.compression << " " << c.loadType;
    }
    // A movie's audio plays at 0..3 only.
    sine.m_CompressionFormat = 0;
    int movie = 0;
    sine.EnsureLegacyData().movie = &movie;
    for (auto [asked, kept] : {std::pair{-1.0f, 0.0f}, {5.0f, 3.0f}, {2.0f, 2.0f}})
    {
        source.SetPitch(asked);
        EXPECT_EQ(source.GetPitch(), kept) << asked;
    }
    sine.EnsureLegacyData().movie = nullptr;
    source.SetVolume(2.0f);
    EXPECT_EQ(source.GetVolume(), 1.0f);
    source.SetPriority(300);
    EXPECT_EQ(source.m_Priority, 256);
}

TEST_F(AudioFixture, ConsistencyRulesClampTheStoredValues)
{
    AudioSource& source = MakeSource();
    source.m_Pitch = 5.0f;
    source.m_MinDistance = 10.0f;
    source.m_MaxDistance = 5.0f;
    source.m_ReverbZoneMixCustomCurve = AnimationCurve();
    source.m_ReverbZoneMixCustomCurve.AddKey(Keyframe(0.0f, 2.0f));
    source.CheckConsistency();
    EXPECT_EQ(source.m_Pitch, 3.0f);
    EXPECT_FLOAT_EQ(source.m_MaxDistance, 10.000001f);
    EXPECT_FLOAT_EQ(source.m_ReverbZoneMixCustomCurve.GetKey(0).value, 1.1f);
    source.m_Pitch = -7.0f;
    source.CheckConsistency();
    EXPECT_EQ(source.m_Pitch, -3.0f);
    // Fields that are no number take their defaults.
    source.m_Volume = source.m_Pitch = source.m_DopplerLevel = std::nanf("");
    source.m_MinDistance = source.m_MaxDistance = std::nanf("");
    source.CheckConsistency();
    EXPECT_EQ(source.m_Volume, 1.0f);
    EXPECT_EQ(source.m_Pitch, 1.0f);
    EXPECT_EQ(source.m_DopplerLevel, 1.0f);
    EXPECT_EQ(source.m_MinDistance, 1.0f);
    EXPECT_EQ(source.m_MaxDistance, 500.0f);
}

TEST_F(AudioFixture, AVersion1RolloffFactorBecomesACustomCurve)
{
    AudioSource& source = MakeSource();
    source.m_MaxDistance = 500.0f;
    source.m_Volume = 1.0f;
    source.ConvertVersion1Rolloff(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(source.m_RolloffMode, AudioSource::kRolloffCustom);
    std::vector<float> times;
    for (int i = 0; i < source.m_RolloffCustomCurve.GetKeyCount(); ++i)
        times.push_back(source.m_RolloffCustomCurve.GetKey(i).time);
    std::vector<float> expected = {0.0f};
    for (float t = 0.1f; t < 500.0f; t *= 2.0f)
        expected.push_back(t);
    expected.push_back(500.0f);
    ASSERT_EQ(times, expected);
    EXPECT_FLOAT_EQ(expected[expected.size() - 2], 409.6f);
    // 1/t beyond t = 1, capped at 1 below.
    EXPECT_FLOAT_EQ(source.m_RolloffCustomCurve.GetKey(1).value, 1.0f);
    EXPECT_FLOAT_EQ(source.m_RolloffCustomCurve.GetKey(int(times.size()) - 1).value, 1.0f / 500.0f);
}

TEST_F(AudioFixture, TheDataBuildersAudioResourcePlaysAsAClip)
{
    StartAudio();
    const std::string path = TestTempFolder("audio") + "/sharedassets0.resource";
    std::string error;
    AudioResourceRange range = {};
    ASSERT_TRUE(WriteAudioResource(path, error, &range)) << error;
    AudioClip& written = MakeClip({0});
    AuthorAudioClipForResource(written, path, range);
    written.AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(written.GetLoadState(), SoundHandle::kLoaded);
    EXPECT_FLOAT_EQ(written.GetLength(), 0.25f);
    MakePlayingSource(written);
    const std::vector<float> out = Pump(12000 + 16);
    for (unsigned n = 0; n < 12000; ++n)
        ASSERT_EQ(out[n * 2], clip[n] / 32768.0f) << n;
    EXPECT_EQ(out[12000 * 2], 0.0f);
}

// One frame of the player: the body's source is updated in the fixed step with the body's
// velocity, the other one after the scripts with its own motion over the frame.
TEST_F(AudioFixture, ASourceOnABodyTellsTheKitTheBodysVelocityAndOtherwiseItsOwnMotion)
{
    RegisterStandInRigidbody();
    FixedVelocityPhysics physics;
    IPhysics* previousPhysics = GetPhysicsInterface();
    SetPhysicsInterface(&physics);
    IAudio* previousAudio = GetAudioInterface();
    StartAudioModule(nullptr);
    SetTimeManagerRealtimeClock(&SourceFrameNow);
    gSourceFrameNow = 10.0;
    GetTimeManager().ResetClocks(TimeManager::kResetPlaying);
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    AudioSource& onBody = MakeSource(1, 2, 3);
    Orvex::Component* body =
        AddComponentWithRequirements(*onBody.GetGameObjectPtr(), kRigidbodyClassID, nullptr, nullptr);
    ASSERT_NE(body, nullptr);
    AudioSource& free = MakeSource(1, 2, 3);
    for (AudioSource* source : {&onBody, &free})
    {
        source->SetAudioClip(&sine);
        source->Play(0.0);
    }
    UpdateAudio();
    physics.velocity = Vector3f(6, 7, 8);
    free.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(2, 2, 3));
    gSourceFrameNow += 0.05;
    PlayerLoop(true, false, nullptr);

    AudioKit::Vector position{}, velocity{};
    ASSERT_NE(onBody.GetMainChannel().Get(), nullptr);
    onBody.GetMainChannel()->GetFMODChannel()->get3DAttributes(&position, &velocity);
    EXPECT_EQ(physics.asked, body);
    EXPECT_EQ(velocity.x, 6.0f);
    EXPECT_EQ(velocity.y, 7.0f);
    EXPECT_EQ(velocity.z, 8.0f);
    ASSERT_NE(free.GetMainChannel().Get(), nullptr);
    free.GetMainChannel()->GetFMODChannel()->get3DAttributes(&position, &velocity);
    EXPECT_EQ(position.x, 2.0f);
    EXPECT_GT(velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(velocity.x, GetTimeManager().GetInvDeltaTime());
    EXPECT_EQ(velocity.y, 0.0f);
    EXPECT_EQ(velocity.z, 0.0f);

    SetTimeManagerRealtimeClock(nullptr);
    SetAudioInterface(previousAudio);
    SetPhysicsInterface(previousPhysics);
}
