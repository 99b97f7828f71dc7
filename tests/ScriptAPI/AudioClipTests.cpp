#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/OrvexException.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using OrvexEngine::PCMReaderCallback;
using OrvexEngine::PCMSetPositionCallback;

// Clips whose samples the script side makes, played on the test pump.
class ScriptClipTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        audio = audiotest::MakePumpAudioManager();
        audio->CheckConsistency();
        audio->AfterLoad(AfterLoadMode::Default);
        positions.clear();
        reads = 0;
    }
    void TearDown() override
    {
        if (native)
            DestroySingleObject(native);
        ScriptHostTest::TearDown();
        audiotest::DestroyPumpAudioManager(audio);
    }

    // A clip of `frames` mono frames at 48000 Hz whose reader writes value n for the
    // n-th float it was ever asked for, scaled down.
    Ref<OrvexEngine::AudioClip> MakeScriptClip(unsigned frames, bool stream)
    {
        native = static_cast<::AudioClip*>(Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default));
        Ref<OrvexEngine::AudioClip> wrapper(dynamic_cast<OrvexEngine::AudioClip*>(GetManagedWrapperOfObject(native)));
        wrapper->m_PCMReaderCallback += PCMReaderCallback::OfCallable([](const ScriptArray<float>& data) {
            ++reads;
            for (int32_t i = 0; i < data.Length(); ++i)
                data[i] = float(written++) / 65536.0f;
        });
        wrapper->m_PCMSetPositionCallback +=
            PCMSetPositionCallback::OfCallable([](int32_t position) { positions.push_back(position); });
        ManagedClass klass = OrvexEngine::AudioClip::StaticClass();
        written = 0;
        native->InitFromScript(int(frames), 1, 48000, stream, ManagedClassFindMethod(klass, "InvokePCMReaderCallback_Internal", 1),
                               ManagedClassFindMethod(klass, "InvokePCMSetPositionCallback_Internal", 1));
        return wrapper;
    }
    ::AudioSource& PlayOnNewSource()
    {
        Orvex::GameObject& object = MakeGameObject("source");
        ::AudioSource* source = static_cast<::AudioSource*>(AddComponentByName(object, "AudioSource", nullptr));
        source->Reset();
        source->SetAudioClip(native);
        source->Play(0.0);
        AudioModule().Update();
        return *source;
    }

    AudioManager* audio = nullptr;
    ::AudioClip* native = nullptr;
    static int reads;
    static int written;
    static std::vector<int32_t> positions;
};
int ScriptClipTest::reads = 0;
int ScriptClipTest::written = 0;
std::vector<int32_t> ScriptClipTest::positions;

TEST_F(ScriptClipTest, AStreamedScriptClipPlaysTheReadersSamplesInOrder)
{
    MakeScriptClip(48000, true);
    ASSERT_TRUE(native->m_Sound.IsValid());
    EXPECT_FLOAT_EQ(native->GetLength(), 1.0f);
    PlayOnNewSource();
    const std::vector<float> out = audiotest::PumpOutput(*audio, 3000);
    EXPECT_GT(reads, 0);
    for (unsigned n = 0; n < 3000; ++n)
        ASSERT_EQ(out[n * 2], float(n) / 65536.0f) << n;
}

TEST_F(ScriptClipTest, ASampleScriptClipIsReadWholeWhenMade)
{
    MakeScriptClip(4800, false);
    ASSERT_TRUE(native->m_Sound.IsValid());
    EXPECT_EQ(written, 4800);
    PlayOnNewSource();
    const std::vector<float> out = audiotest::PumpOutput(*audio, 4810);
    EXPECT_EQ(out[4799 * 2], 4799.0f / 65536.0f);
    EXPECT_EQ(out[4805 * 2], 0.0f);
}

TEST_F(ScriptClipTest, AReaderThatThrowsIsLoggedAndTheBlockGetsNoData)
{
    Ref<OrvexEngine::AudioClip> wrapper = MakeScriptClip(48000, true);
    wrapper->m_PCMReaderCallback.Clear();
    wrapper->m_PCMReaderCallback += PCMReaderCallback::OfCallable(
        [](const ScriptArray<float>&) { throw OrvexEngine::OrvexException("reader broke"); });
    PlayOnNewSource();
    LogCapture log;
    const std::vector<float> out = audiotest::PumpOutput(*audio, 2000);
    bool logged = false;
    for (const std::string& message : log.messages)
        logged |= message.find("reader broke") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(out[1000], 0.0f);
}

} // namespace
