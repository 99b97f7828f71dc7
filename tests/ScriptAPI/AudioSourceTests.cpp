#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/AudioSource.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char* const kDelayWarning = "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!";

// Audio on the test pump under the script host; sources and clips reached through their
// script wrappers.
class AudioApiTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        audio = audiotest::MakePumpAudioManager();
        audio->CheckConsistency();
        audio->AfterLoad(AfterLoadMode::Default);
        sine = audiotest::SineClip(48000);
    }
    void TearDown() override
    {
        for (::AudioClip* clip : m_Clips)
            DestroySingleObject(clip);
        m_Clips.clear();
        ScriptHostTest::TearDown();
        audiotest::DestroyPumpAudioManager(audio);
    }

    ::AudioSource& NativeSource()
    {
        Orvex::GameObject& object = MakeGameObject("source");
        ::AudioSource* source = static_cast<::AudioSource*>(AddComponentByName(object, "AudioSource", nullptr));
        source->Reset();
        source->SetPan(0.0f);
        return *source;
    }
    Ref<OrvexEngine::AudioSource> Source() { return WrapperOf<OrvexEngine::AudioSource>(&NativeSource()); }
    Ref<OrvexEngine::AudioClip> Clip(const std::vector<int16_t>& samples)
    {
        ::AudioClip* clip = audiotest::MakePumpClip(samples, 1, "api" + std::to_string(m_Clips.size()));
        m_Clips.push_back(clip);
        return WrapperOf<OrvexEngine::AudioClip>(clip);
    }
    template <class T> static Ref<T> WrapperOf(Object* native)
    {
        return Ref<T>(dynamic_cast<T*>(GetManagedWrapperOfObject(native)));
    }
    static ::AudioSource& NativeOf(const Ref<OrvexEngine::AudioSource>& source)
    {
        return *static_cast<::AudioSource*>(source->GetCachedPtr());
    }
    // A source whose native object is gone.
    Ref<OrvexEngine::AudioSource> DestroyedSource()
    {
        Ref<OrvexEngine::AudioSource> source = Source();
        DestroyObjectImmediate(&NativeOf(source));
        return source;
    }
    void UpdateAudio() { AudioModule().Update(); }

    AudioManager* audio = nullptr;
    std::vector<int16_t> sine;

private:
    std::vector<::AudioClip*> m_Clips;
};

TEST_F(AudioApiTest, PlayWithADelayWarnsOnceAndStartsThatManySamplesAt44100HzLater)
{
    const struct
    {
        const char* label;
        bool withDelay;
        uint64_t delay;
        unsigned startFrame;
    } cases[] = {{"Play()", false, 0, 0}, {"Play(0)", true, 0, 0}, {"Play(44100)", true, 44100, 48000}};
    for (const auto& c : cases)
    {
        Ref<OrvexEngine::AudioSource> source = Source();
        source->set_clip(Clip(sine));
        LogCapture log;
        if (c.withDelay)
            source->Play(c.delay);
        else
            source->Play();
        UpdateAudio();
        const std::vector<float> out = audiotest::PumpOutput(*audio, c.startFrame + 1000);
        int warnings = 0;
        for (const std::string& message : log.messages)
            warnings += message == kDelayWarning;
        EXPECT_EQ(warnings, c.delay > 0 ? 1 : 0) << c.label;
        for (unsigned n = 0; n < c.startFrame; ++n)
            ASSERT_EQ(out[n * 2], 0.0f) << c.label << " " << n;
        for (unsigned n = c.startFrame; n < c.startFrame + 1000; ++n)
            ASSERT_EQ(out[n * 2], sine[n - c.startFrame] / 32768.0f) << c.label << " " << n;
        source->Stop();
        UpdateAudio();
    }
}

TEST_F(AudioApiTest, InfiniteAndNaNPitchesAreRefusedWithTheirWarnings)
{
    const struct
    {
        float pitch;
        const char* warning;
    } cases[] = {{std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value from script ignored!"},
                 {-std::numeric_limits<float>::infinity(), "Attempt to set pitch to infinite value from script ignored!"},
                 {std::nanf(""), "Attempt to set pitch to NaN value from script ignored!"}};
    Ref<OrvexEngine::AudioSource> source = Source();
    source->set_pitch(1.5f);
    for (const auto& c : cases)
    {
        LogCapture log;
        source->set_pitch(c.pitch);
        ASSERT_EQ(log.messages, std::vector<std::string>{c.warning});
        EXPECT_EQ(NativeOf(source).GetPitch(), 1.5f);
    }
    // A source that is gone still warns, without raising.
    Ref<OrvexEngine::AudioSource> gone = DestroyedSource();
    LogCapture log;
    EXPECT_NO_THROW(gone->set_pitch(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(log.Contains("Attempt to set pitch to infinite value from script ignored!"));
}

TEST_F(AudioApiTest, PropertiesReachTheNativeSource)
{
    Ref<OrvexEngine::AudioSource> source = Source();
    source->set_volume(0.25f);
    EXPECT_EQ(source->get_volume(), 0.25f);
    EXPECT_EQ(NativeOf(source).GetVolume(), 0.25f);
    source->set_loop(true);
    EXPECT_TRUE(NativeOf(source).GetLoop());
    source->set_loop(false);
    EXPECT_FALSE(NativeOf(source).GetLoop());
    source->set_pitch(0.5f);
    EXPECT_EQ(NativeOf(source).GetPitch(), 0.5f);
}

TEST_F(AudioApiTest, TheClipCrossesAsItsOneWrapperAndNullLeavesTheSourceWithout)
{
    Ref<OrvexEngine::AudioSource> source = Source();
    EXPECT_EQ(source->get_clip().Get(), nullptr);
    Ref<OrvexEngine::AudioClip> clip = Clip(sine);
    EXPECT_FLOAT_EQ(clip->get_length(), 1.0f);
    source->set_clip(clip);
    EXPECT_EQ(source->get_clip().Get(), clip.Get());
    EXPECT_EQ(NativeOf(source).GetAudioClip(), clip->GetCachedPtr());
    source->Play();
    UpdateAudio();
    EXPECT_TRUE(NativeOf(source).IsPlayingNow());
    source->set_clip(clip); // the same clip changes nothing
    EXPECT_TRUE(NativeOf(source).IsPlayingNow());
    source->set_clip(nullptr);
    EXPECT_EQ(source->get_clip().Get(), nullptr);
    EXPECT_FALSE(NativeOf(source).IsPlayingNow());
}

TEST_F(AudioApiTest, PlayOneShotScalesTheClipAndANullClipDoesNothing)
{
    Ref<OrvexEngine::AudioSource> source = Source();
    source->set_volume(0.5f);
    EXPECT_NO_THROW(source->PlayOneShot(nullptr, 1.0f));
    EXPECT_EQ(NativeOf(source).GetOneShotCount(), 0);
    EXPECT_NO_THROW(DestroyedSource()->PlayOneShot(nullptr, 1.0f));

    source->PlayOneShot(Clip(sine), 0.5f);
    EXPECT_EQ(source->get_clip().Get(), nullptr);
    UpdateAudio();
    const std::vector<float> out = audiotest::PumpOutput(*audio, 1000);
    for (unsigned n = 0; n < 1000; ++n)
        ASSERT_EQ(out[n * 2], sine[n] / 32768.0f * 0.25f) << n;
}

TEST_F(AudioApiTest, AGoneSourceOrClipRaisesNullReference)
{
    Ref<OrvexEngine::AudioSource> gone = DestroyedSource();
    Ref<OrvexEngine::AudioClip> clip = Clip(sine);
    EXPECT_THROW(gone->get_volume(), NullReferenceException);
    EXPECT_THROW(gone->set_volume(1.0f), NullReferenceException);
    EXPECT_THROW(gone->set_pitch(1.0f), NullReferenceException);
    EXPECT_THROW(gone->get_clip(), NullReferenceException);
    EXPECT_THROW(gone->set_clip(clip), NullReferenceException);
    EXPECT_THROW(gone->Play(), NullReferenceException);
    EXPECT_THROW(gone->Stop(), NullReferenceException);
    EXPECT_THROW(gone->PlayOneShot(clip, 1.0f), NullReferenceException);
    EXPECT_THROW(gone->set_loop(true), NullReferenceException);
    Ref<OrvexEngine::AudioClip> goneClip =
        WrapperOf<OrvexEngine::AudioClip>(audiotest::MakePumpClip(sine, 1, "api-gone"));
    DestroySingleObject(goneClip->GetCachedPtr());
    EXPECT_THROW(goneClip->get_length(), NullReferenceException);
}
} // namespace
