#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioScriptCallLock.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/OrvexException.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

namespace Game
{
// Halves what it is handed; throws when told to.
class HalvingAudioFilter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HalvingAudioFilter)
public:
    void OnAudioFilterRead(const ScriptArray<float>& data, int32_t channels)
    {
        lastChannels = channels;
        lastLength = data.Length();
        if (fail)
            throw OrvexEngine::OrvexException("filter broke");
        for (int32_t i = 0; i < data.Length(); ++i)
            data[i] *= 0.5f;
    }
    static bool fail;
    static int32_t lastChannels;
    static int32_t lastLength;
};
bool HalvingAudioFilter::fail = false;
int32_t HalvingAudioFilter::lastChannels = 0;
int32_t HalvingAudioFilter::lastLength = 0;

// Writes a steady level: played without a clip it is the source's sound.
class ConstantAudioFilter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ConstantAudioFilter)
public:
    void OnAudioFilterRead(const ScriptArray<float>& data, int32_t)
    {
        for (int32_t i = 0; i < data.Length(); ++i)
            data[i] = 0.25f;
    }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::HalvingAudioFilter, "Game.dll", "Game", "HalvingAudioFilter", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnAudioFilterRead);
}

ORVEX_SCRIPT_CLASS(Game::ConstantAudioFilter, "Game.dll", "Game", "ConstantAudioFilter", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnAudioFilterRead);
}

namespace
{
using Game::ConstantAudioFilter;
using Game::HalvingAudioFilter;

class AudioFilterTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        HalvingAudioFilter::StaticClass();
        ConstantAudioFilter::StaticClass();
        ScriptHostTest::SetUp();
        previousAudio = GetAudioInterface();
        SetAudioInterface(&module);
        // Audio components hear of components added beside them, as in the player.
        ownsMessageHandlers = GetMessageHandlers() == nullptr;
        if (ownsMessageHandlers)
        {
            CreateMessageHandlers();
            RegisterMonoBehaviourHandlers();
            ::AudioSource::InitializeClass();
            ::AudioListener::InitializeClass();
            BuildMessageHandlerTable();
        }
        audio = audiotest::MakePumpAudioManager();
        audio->CheckConsistency();
        audio->AfterLoad(AfterLoadMode::Default);
        HalvingAudioFilter::fail = false;
        sine = audiotest::SineClip(48000);
    }
    void TearDown() override
    {
        AudioModule().DeleteAudioCustomFilter(filter);
        filter = nullptr;
        if (clip)
            DestroySingleObject(clip);
        ScriptHostTest::TearDown();
        audiotest::DestroyPumpAudioManager(audio);
        SetAudioInterface(previousAudio);
        if (ownsMessageHandlers)
            DestroyMessageHandlers();
    }

    // A 2D source on the object; playing the test clip unless told otherwise.
    ::AudioSource& AddSource(Orvex::GameObject& object, bool withClip = true)
    {
        ::AudioSource* source = static_cast<::AudioSource*>(AddComponentByName(object, "AudioSource", nullptr));
        source->Reset();
        source->SetPan(0.0f);
        if (withClip)
        {
            if (clip == nullptr)
                clip = audiotest::MakePumpClip(sine, 1, "filtered");
            source->SetAudioClip(clip);
        }
        return *source;
    }

    // A filter on the listener's effect group, unbypassed, with the test clip playing.
    void StartFilteredSound()
    {
        Orvex::GameObject& object = MakeGameObject("filtered");
        behaviour = &AddScript(object, HalvingAudioFilter::StaticClass());
        filter = AudioModule().CreateAudioCustomFilter(behaviour);
        AudioKit::DSP* unit = AudioModule().GetOrCreateFilterDSP(filter);
        ASSERT_NE(unit, nullptr);
        bool bypass = false;
        unit->getBypass(&bypass);
        EXPECT_TRUE(bypass); // units start bypassed
        ASSERT_EQ(audio->GetChannelGroup_FX_UseVolume()->addDSP(unit, nullptr), AudioKit::kOk);
        unit->setBypass(false);
        clip = audiotest::MakePumpClip(sine, 1, "filtered");
        // On an object of its own: a source takes its own object's script filters into its chain.
        ::AudioSource* source =
            static_cast<::AudioSource*>(AddComponentByName(MakeGameObject("player"), "AudioSource", nullptr));
        source->Reset();
        source->SetPan(0.0f);
        source->SetAudioClip(clip);
        source->Play(0.0);
        AudioModule().Update();
    }

    // The filter unit of the object's script, without making one.
    static AudioKit::DSP* behaviourUnit(Orvex::GameObject& object)
    {
        for (int i = 0; i < object.GetComponentCount(); ++i)
            if (AudioKit::DSP* unit = GetScriptFilterUnit(object.GetComponentAtIndex(i), false))
                return unit;
        return nullptr;
    }

    AudioModule module;
    IAudio* previousAudio = nullptr;
    bool ownsMessageHandlers = false;
    AudioManager* audio = nullptr;
    AudioCustomFilter* filter = nullptr;
    MonoBehaviour* behaviour = nullptr;
    ::AudioClip* clip = nullptr;
    std::vector<int16_t> sine;
};

TEST_F(AudioFilterTest, TheScriptFilterShapesEveryBlockOfItsChain)
{
    StartFilteredSound();
    const std::vector<float> out = audiotest::PumpOutput(*audio, 2048);
    for (unsigned n = 0; n < 2048; ++n)
        ASSERT_EQ(out[n * 2], sine[n] / 32768.0f * 0.5f) << n;
    EXPECT_EQ(HalvingAudioFilter::lastChannels, 2);
    // The script gets exactly the block: frames times input channels.
    unsigned blockLength = 0;
    int blocks = 0;
    audio->GetFMODSystem()->getDSPBufferSize(&blockLength, &blocks);
    EXPECT_EQ(HalvingAudioFilter::lastLength, int32_t(blockLength) * 2);
}

TEST_F(AudioFilterTest, ADisabledOrThrowingFilterPassesItsInputUnchanged)
{
    StartFilteredSound();
    behaviour->SetEnabled(0);
    HalvingAudioFilter::lastLength = 0;
    std::vector<float> out = audiotest::PumpOutput(*audio, 1024);
    EXPECT_EQ(HalvingAudioFilter::lastLength, 0);
    EXPECT_EQ(out[200], sine[100] / 32768.0f);
    behaviour->SetEnabled(1);
    HalvingAudioFilter::fail = true;
    LogCapture log;
    out = audiotest::PumpOutput(*audio, 1024);
    EXPECT_EQ(out[200], sine[1124] / 32768.0f);
    bool logged = false;
    for (const std::string& message : log.messages)
        logged |= message.find("filter broke") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(AudioFilterTest, AScriptFilterOnASourceShapesWhatTheSourcePlays)
{
    Orvex::GameObject& object = MakeGameObject("source");
    AddScript(object, HalvingAudioFilter::StaticClass());
    ::AudioSource& source = AddSource(object);
    source.Play(0.0);
    AudioModule().Update();
    std::vector<float> out = audiotest::PumpOutput(*audio, 1024);
    for (unsigned n = 0; n < 1024; ++n)
        ASSERT_EQ(out[n * 2], sine[n] / 32768.0f * 0.5f) << n;
    // Re-enabled, the source collects the filter again, still working.
    source.SetEnabled(false);
    source.SetEnabled(true);
    source.Play(0.0);
    AudioModule().Update();
    out = audiotest::PumpOutput(*audio, 1024);
    ASSERT_EQ(out[200], sine[100] / 32768.0f * 0.5f);
    // A stopped source takes its filters out of the chain.
    source.Stop(true);
    AudioKit::DSP* unit = behaviourUnit(object);
    ASSERT_NE(unit, nullptr);
    int outputs = -1;
    unit->getNumOutputs(&outputs);
    EXPECT_EQ(outputs, 0);
}

TEST_F(AudioFilterTest, AScriptFilterAttachedToAPlayingSourceJoinsItsChainAtOnce)
{
    Orvex::GameObject& object = MakeGameObject("source");
    ::AudioSource& source = AddSource(object);
    source.Play(0.0);
    AudioModule().Update();
    EXPECT_EQ(audiotest::PumpOutput(*audio, 1024)[200], sine[100] / 32768.0f);
    // As a loaded or instantiated component arrives: its script bound before it is attached.
    MonoScript& script = MakeScript(HalvingAudioFilter::StaticClass());
    auto* added = static_cast<MonoBehaviour*>(
        Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
    added->SetScriptReferenceForLoad(script.GetInstanceID());
    object.AttachComponent(*added);
    EXPECT_EQ(audiotest::PumpOutput(*audio, 1024)[200], sine[1124] / 32768.0f * 0.5f);
}

TEST_F(AudioFilterTest, ASourceWithoutClipPlaysItsScriptFilterAsTheSound)
{
    Orvex::GameObject& object = MakeGameObject("generator");
    MonoBehaviour& script = AddScript(object, ConstantAudioFilter::StaticClass());
    ::AudioSource& source = AddSource(object, false);
    source.SetVolume(0.5f);
    LogCapture log;
    source.Play(0.0);
    AudioModule().Update();
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    ASSERT_NE(source.GetPlayingDSP(), nullptr);
    EXPECT_EQ(source.GetPlayingDSP(), script.GetAudioFilterDSP());
    EXPECT_TRUE(source.IsInPlayingList());
    std::vector<float> out = audiotest::PumpOutput(*audio, 1024);
    for (unsigned n = 0; n < 1024; ++n)
    {
        ASSERT_EQ(out[n * 2], 0.125f) << n;
        ASSERT_EQ(out[n * 2 + 1], 0.125f) << n;
    }
    source.Stop(true);
    EXPECT_EQ(source.GetPlayingDSP(), nullptr);
    EXPECT_FALSE(source.IsInPlayingList());
    AudioModule().Update();
    out = audiotest::PumpOutput(*audio, 1024);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(AudioFilterTest, AListenersScriptFilterShapesEveryListenedSourceButLeavesAPlayedOne)
{
    Orvex::GameObject& ear = MakeGameObject("ear");
    AddScript(ear, HalvingAudioFilter::StaticClass());
    AddComponentByName(ear, "AudioListener", nullptr);
    ASSERT_NE(behaviourUnit(ear), nullptr);
    // The unit hangs below the listener-effects group's head.
    AudioKit::DSP* head = nullptr;
    audio->GetChannelGroup_FX_IgnoreVolume()->getDSPHead(&head);
    AudioKit::DSP* input = nullptr;
    head->getInput(0, &input, nullptr);
    EXPECT_EQ(input, behaviourUnit(ear));
    Orvex::GameObject& other = MakeGameObject("source");
    ::AudioSource& source = AddSource(other);
    source.Play(0.0);
    AudioModule().Update();
    EXPECT_EQ(audiotest::PumpOutput(*audio, 1024)[200], sine[100] / 32768.0f * 0.5f);

    // A filter a clipless source already plays stays with it.
    Orvex::GameObject& both = MakeGameObject("both");
    AddScript(both, ConstantAudioFilter::StaticClass());
    ::AudioSource& generator = AddSource(both, false);
    generator.Play(0.0);
    LogCapture log;
    AddComponentByName(both, "AudioListener", nullptr);
    bool warned = false;
    for (const std::string& message : log.messages)
        warned |= message.find("In this case it was attached to the AudioSource first") != std::string::npos;
    EXPECT_TRUE(warned);
    EXPECT_EQ(generator.GetPlayingDSP(), behaviourUnit(both));
}

TEST_F(AudioFilterTest, AScriptFilterAttachedToAListenerMovesIntoTheListenerEffectsAtOnce)
{
    Orvex::GameObject& ear = MakeGameObject("ear");
    AddComponentByName(ear, "AudioListener", nullptr);
    MonoScript& script = MakeScript(HalvingAudioFilter::StaticClass());
    auto* added = static_cast<MonoBehaviour*>(
        Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
    added->SetScriptReferenceForLoad(script.GetInstanceID());
    ear.AttachComponent(*added);
    AudioKit::DSP* head = nullptr;
    audio->GetChannelGroup_FX_IgnoreVolume()->getDSPHead(&head);
    AudioKit::DSP* input = nullptr;
    head->getInput(0, &input, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input, added->GetAudioFilterDSP());
}

TEST_F(AudioFilterTest, AListenersScriptFilterKeepsWorkingAcrossAKitRestart)
{
    Orvex::GameObject& ear = MakeGameObject("ear");
    AddScript(ear, HalvingAudioFilter::StaticClass());
    AddComponentByName(ear, "AudioListener", nullptr);
    audio->ResetAudioSystem();
    AudioKit::DSP* unit = behaviourUnit(ear);
    ASSERT_NE(unit, nullptr);
    bool bypass = true;
    unit->getBypass(&bypass);
    EXPECT_FALSE(bypass);
    ::AudioSource& source = AddSource(MakeGameObject("source"));
    source.Play(0.0);
    AudioModule().Update();
    EXPECT_EQ(audiotest::PumpOutput(*audio, 1024)[200], sine[100] / 32768.0f * 0.5f);
}

TEST(AudioFilterScriptCallLock, ABlockOfAnotherSizeGetsAFreshArray)
{
    AudioScriptCallLock none(nullptr);
    EXPECT_EQ(none.GetFilterArrayLength(), 0);
    ManagedObjectRef a = none.GetFilterArray(16);
    ManagedObjectRef b = none.GetFilterArray(16);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_EQ(ManagedArrayGetLength(a.Get()), 16);
    AudioModule().DeleteAudioCustomFilter(nullptr);
}
} // namespace
