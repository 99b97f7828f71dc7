#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioScriptCallLock.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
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
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::HalvingAudioFilter, "Game.dll", "Game", "HalvingAudioFilter", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnAudioFilterRead);
}

namespace
{
using Game::HalvingAudioFilter;

class AudioFilterTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        HalvingAudioFilter::StaticClass();
        ScriptHostTest::SetUp();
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
        ::AudioSource* source = static_cast<::AudioSource*>(AddComponentByName(object, "AudioSource", nullptr));
        source->Reset();
        source->SetPan(0.0f);
        source->SetAudioClip(clip);
        source->Play(0.0);
        AudioModule().Update();
    }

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
