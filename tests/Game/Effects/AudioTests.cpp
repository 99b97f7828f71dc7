#include "EffectsSceneTestSupport.h"
#include "Game/Effects/Audio.h"
#include "Game/Effects/SoundComponents.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/GameController.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

using Game::Audio;

namespace effectstest
{
namespace
{
const char* const kSourceName = "[AudioSource] [AudioSource]";

class AudioTest : public EffectsSceneTest
{
protected:
    // Every frame of the block at the value.
    static void ExpectLevel(const std::vector<float>& out, float value, const char* label)
    {
        for (size_t n = 0; n < out.size(); ++n)
            ASSERT_NEAR(out[n], value, 1e-6f) << label << " frame " << n;
    }
    Game::GameController& Settings(bool sound, bool music)
    {
        if (m_Game == nullptr)
            m_Game = &StartController();
        Game::GameController& game = *m_Game;
        game.soundEnabled = sound;
        game.musicEnabled = music;
        game.allMuted = false;
        return game;
    }

private:
    Game::GameController* m_Game = nullptr;
};

TEST_F(AudioTest, ARegisteredClipPlaysOnceInItsCategoryWhileAllowMultipleCopiesOverlap)
{
    Settings(true, true);
    const struct
    {
        bool allowMultiple;
        int objects;
        float level;
    } cases[] = {{false, 1, 0.25f}, {true, 2, 0.5f}};
    for (const auto& c : cases)
    {
        Ref<OrvexEngine::AudioClip> clip = Level(8192, 48000);
        Audio::PlaySound(clip, 1.0f, c.allowMultiple, 0, false);
        Audio::PlaySound(clip, 1.0f, c.allowMultiple, 0, false);
        EXPECT_EQ(CountObjects(kSourceName), c.objects) << c.allowMultiple;
        EXPECT_EQ(Audio::IsRegistered(0, clip), !c.allowMultiple);
        ExpectLevel(Mix(480), c.level, c.allowMultiple ? "overlapping" : "registered");
        Audio::ClearAll();
        Frame();
        EXPECT_EQ(CountObjects(kSourceName), 0);
        EXPECT_FALSE(Audio::IsRegistered(0, clip));
    }
}

TEST_F(AudioTest, AnEndingOneShotFreesTheSameClipsRegisteredPlayInAnyCategory)
{
    Settings(true, true);
    Ref<OrvexEngine::AudioClip> clip = Level(8192, 4800); // 0.1 s
    Audio::PlaySound(clip, 1.0f, false, 1, true);
    Audio::PlaySound(clip, 1.0f, true, 0, false);
    EXPECT_EQ(CountObjects(kSourceName), 2);
    for (int i = 0; i < 15; ++i)
        Frame(0.02);
    EXPECT_EQ(CountObjects(kSourceName), 1) << "the loop sounds on";
    EXPECT_FALSE(Audio::IsRegistered(1, clip));
    Audio::PlaySound(clip, 1.0f, false, 1, true);
    EXPECT_EQ(CountObjects(kSourceName), 2) << "so the loop can start a second time";
}

TEST_F(AudioTest, TheSameClipInAnotherCategoryIsAPlayOfItsOwn)
{
    Settings(true, true);
    Ref<OrvexEngine::AudioClip> clip = Level(4096, 48000);
    Audio::PlaySound(clip, 1.0f, false, 0, false);
    Audio::PlaySound(clip, 1.0f, false, 1, false);
    EXPECT_EQ(CountObjects(kSourceName), 2);
    ExpectLevel(Mix(480), 0.25f, "two categories");
}

TEST_F(AudioTest, WithMusicOffAMusicClipIsRegisteredSilentAndUnmutingRestoresItsVolume)
{
    Settings(true, false);
    Ref<OrvexEngine::AudioClip> music = Level(16384, 48000);
    Audio::PlaySound(music, 0.5f, false, 1, true);
    ASSERT_TRUE(Audio::IsRegistered(1, music));
    EXPECT_FLOAT_EQ(Audio::Find(1, music)->volume, 0.5f);
    ExpectLevel(Mix(480), 0.0f, "music off");
    Audio::Mute(false, 1);
    ExpectLevel(Mix(480), 0.25f, "unmuted");
    Audio::Mute(true, 1);
    ExpectLevel(Mix(480), 0.0f, "muted again");
}

TEST_F(AudioTest, TheSettingsDecideTheVolumeOfEachCategory)
{
    const struct
    {
        bool sound, music, allMuted;
        int32_t category;
        float level;
    } cases[] = {
        {true, true, false, 0, 0.25f}, {false, true, false, 0, 0.0f}, {true, false, false, 0, 0.25f},
        {true, true, true, 0, 0.0f},   {true, true, true, 1, 0.0f},   {false, true, false, 1, 0.25f},
        {false, false, false, 7, 0.25f}, {true, true, true, 7, 0.0f},
    };
    for (const auto& c : cases)
    {
        Game::GameController& game = Settings(c.sound, c.music);
        game.allMuted = c.allMuted;
        Ref<OrvexEngine::AudioClip> clip = Level(8192, 48000);
        Audio::PlaySound(clip, 1.0f, true, c.category, false);
        ExpectLevel(Mix(240), c.level, "settings");
        Audio::ClearAll();
        Frame();
    }
}

TEST_F(AudioTest, MuteAllSilencesBothAndCheckAndUnmuteFollowsTheSettings)
{
    Game::GameController& game = Settings(true, false);
    Ref<OrvexEngine::AudioClip> effect = Level(8192, 48000);
    Ref<OrvexEngine::AudioClip> music = Level(4096, 48000);
    Audio::PlaySound(effect, 1.0f, false, 0, false);
    Audio::PlaySound(music, 1.0f, false, 1, true);
    Audio::MuteAll(false);
    EXPECT_FALSE(game.allMuted);
    ExpectLevel(Mix(240), 0.0f, "all muted");
    game.allMuted = true;
    Audio::CheckAndUnmuteAudio();
    EXPECT_FALSE(game.allMuted);
    ExpectLevel(Mix(240), 0.25f, "sound back, music still off");
}

TEST_F(AudioTest, OneShotsEndAfterTheirClipAndLeaveTheRegistry)
{
    Settings(true, true);
    Ref<OrvexEngine::AudioClip> clip = Level(8192, 4800); // 0.1 s
    Audio::PlaySound(clip, 1.0f, false, 0, false);
    Frame(0.02);
    EXPECT_EQ(CountObjects(kSourceName), 1);
    for (int i = 0; i < 3; ++i)
        Frame(0.02);
    EXPECT_TRUE(Audio::IsRegistered(0, clip));
    for (int i = 0; i < 4; ++i)
        Frame(0.02);
    EXPECT_EQ(CountObjects(kSourceName), 0);
    EXPECT_FALSE(Audio::IsRegistered(0, clip));
    // Free again: a new play is registered.
    Audio::PlaySound(clip, 1.0f, false, 0, false);
    EXPECT_TRUE(Audio::IsRegistered(0, clip));
}

TEST_F(AudioTest, ALoopIsKeptUntilClearAllAndASecondRequestIsIgnored)
{
    Settings(true, true);
    Ref<OrvexEngine::AudioClip> loop = Level(8192, 480);
    Audio::PlaySound(loop, 1.0f, false, 1, true);
    for (int i = 0; i < 5; ++i)
        Frame(0.02);
    Audio::PlaySound(loop, 1.0f, false, 1, true);
    EXPECT_EQ(CountObjects(kSourceName), 1);
    ExpectLevel(Mix(960), 0.25f, "looping past its length");
    Audio::ClearAll();
    EXPECT_FALSE(Audio::IsRegistered(1, loop));
}

TEST_F(AudioTest, ANullClipIsIgnoredAndMutingAnUnknownCategoryDoesNothing)
{
    Audio::PlaySound(nullptr, 1.0f, false, 0, false);
    Audio::PlaySound(nullptr, 1.0f, true, 0, false);
    Audio::Mute(true, 42);
    EXPECT_EQ(CountObjects(kSourceName), 0);
}

TEST_F(AudioTest, PlaySoundComponentPlaysItsOwnSettingsOrTheArgumentAsAOneShot)
{
    Settings(true, true);
    Ref<OrvexEngine::AudioClip> own = Level(8192, 48000);
    Ref<OrvexEngine::AudioClip> given = Level(4096, 48000);
    Ref<Game::PlaySound> player = New("Player")->AddComponent<Game::PlaySound>();
    player->clip = own;
    player->volume = 0.5f;
    player->category = 1;
    player->Play(given);
    EXPECT_TRUE(Audio::IsRegistered(1, own));
    ExpectLevel(Mix(240), 0.125f, "own settings");
    Audio::ClearAll();
    Frame();
    player->clip = nullptr;
    player->Play(given);
    EXPECT_FALSE(Audio::IsRegistered(0, given));
    ExpectLevel(Mix(240), 0.125f, "the argument at full volume");
}

// The self-ending sources playing that clip.
int Plays(const Ref<OrvexEngine::AudioClip>& clip)
{
    int count = 0;
    const ScriptArray<Ref<OrvexEngine::AudioSource>> sources =
        OrvexEngine::Object::FindObjectsOfType<OrvexEngine::AudioSource>();
    for (int32_t i = 0; i < sources.Length(); ++i)
        if (sources.Get(i)->get_clip().Get() == clip.Get())
            ++count;
    return count;
}

TEST_F(AudioTest, RandomAudioPlaysAfterItsDelayThenAfterEachPauseAndClip)
{
    Settings(true, true);
    Ref<OrvexEngine::AudioClip> clip = Level(8192, 4800); // 0.1 s
    Ref<OrvexEngine::GameObject> holder = New("Ambience");
    holder->SetActive(false);
    Ref<Game::RandomAudio> ambience = holder->AddComponent<Game::RandomAudio>();
    ambience->audioClips = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(1);
    ambience->audioClips.Set(0, clip);
    ambience->startDelay = 0.5f;
    ambience->minPause = ambience->maxPause = 0.2f;
    holder->SetActive(true);
    // Each expectation after that many frames of 0.02 s: first play at 0.5 s, ended at 0.6 s,
    // the next after the 0.2 s pause and the clip's own 0.1 s, at 0.8 s.
    const struct
    {
        int frames;
        bool playing;
    } steps[] = {{20, false}, {8, true}, {9, false}, {7, true}};
    int elapsed = 0;
    for (const auto& step : steps)
    {
        for (int i = 0; i < step.frames; ++i)
            Frame(0.02);
        elapsed += step.frames;
        EXPECT_EQ(step.playing, Audio::IsRegistered(0, clip)) << "after " << elapsed << " frames";
    }
    EXPECT_FLOAT_EQ(0.3f, ambience->currentWaitTime);
}

TEST_F(AudioTest, RandomAudioWithoutClipsKeepsWaitingAndPlaysNothing)
{
    Ref<OrvexEngine::GameObject> holder = New("Ambience");
    holder->SetActive(false);
    Ref<Game::RandomAudio> ambience = holder->AddComponent<Game::RandomAudio>();
    ambience->audioClips = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(0);
    ambience->minPause = 0.1f;
    ambience->maxPause = 0.3f;
    holder->SetActive(true);
    for (int i = 0; i < 100; ++i)
    {
        Frame(0.02);
        ASSERT_GE(ambience->currentWaitTime, 0.1f);
        ASSERT_LE(ambience->currentWaitTime, 0.3f);
    }
    EXPECT_EQ(CountObjects(kSourceName), 0);
}

// The level clock's seconds set by the test, one second a frame.
class CountdownTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        Settings(true, true);
        Ref<OrvexEngine::GameObject> holder = New("Clock");
        holder->SetActive(false);
        m_Clock = holder->AddComponent<Game::LevelInformation>();
        Game::LevelInformation::instance = m_Clock;
        normalBeep = Level(8192, 480000);
        finalBeep = Level(4096, 480000);
    }
    void TearDown() override
    {
        Game::LevelInformation::instance = nullptr;
        AudioTest::TearDown();
    }
    Ref<Game::CountdownSound> Countdown(float normalBeepTime, float finalBeepTime, int32_t startSeconds)
    {
        Show(0, startSeconds);
        Ref<Game::CountdownSound> countdown = New("Countdown")->AddComponent<Game::CountdownSound>();
        countdown->normalBeepTime = normalBeepTime;
        countdown->finalBeepTime = finalBeepTime;
        countdown->normalBeep = normalBeep;
        countdown->finalSecondsBeep = finalBeep;
        return countdown;
    }
    void Show(int32_t minutes, int32_t seconds)
    {
        m_Clock->minutes = minutes;
        m_Clock->seconds = seconds;
    }

    Ref<OrvexEngine::AudioClip> normalBeep;
    Ref<OrvexEngine::AudioClip> finalBeep;

private:
    Ref<Game::LevelInformation> m_Clock;
};

TEST_F(CountdownTest, NormalBeepsInTheirSecondsAndTheFinalBeepOnlyAtZero)
{
    Ref<Game::CountdownSound> countdown = Countdown(4.0f, 2.0f, 6);
    Frame(0.3);
    EXPECT_FLOAT_EQ(6.0f, countdown->nextBeepTime);
    // Each frame: the clock's minutes and seconds, then the beeps heard so far. A final beep
    // is scheduled for 0.25 s later at 2, 1 and 0 seconds and plays only when the clock then
    // reads 0:00; a clock with minutes left or a second already beeped plays nothing.
    const struct
    {
        int32_t minutes, seconds;
        int normals, finals;
    } frames[] = {{0, 5, 0, 0}, {0, 4, 1, 0}, {0, 4, 1, 0}, {1, 3, 1, 0}, {0, 3, 2, 0},
                  {0, 2, 2, 0}, {0, 1, 2, 0}, {0, 0, 2, 1}, {0, 0, 2, 2}, {0, 0, 2, 2}};
    for (const auto& f : frames)
    {
        Show(f.minutes, f.seconds);
        Frame(0.3);
        EXPECT_EQ(f.normals, Plays(normalBeep)) << f.minutes << ":" << f.seconds;
        EXPECT_EQ(f.finals, Plays(finalBeep)) << f.minutes << ":" << f.seconds;
    }
}

TEST_F(CountdownTest, WithoutANormalBeepTimeEverySecondBelowTheNextGivesTheFinalBeep)
{
    Ref<Game::CountdownSound> countdown = Countdown(0.0f, 0.0f, 40);
    Frame(0.3);
    for (int32_t second = 39; second >= 35; --second)
    {
        Show(0, second);
        Frame(0.3);
        Frame(0.3);
    }
    EXPECT_EQ(5, Plays(finalBeep));
    EXPECT_EQ(0, Plays(normalBeep));
    EXPECT_FLOAT_EQ(35.0f, countdown->nextBeepTime);
    // Time added to the clock: the next beep is a second below the new time's seconds.
    countdown->Reset(125.6f);
    EXPECT_FLOAT_EQ(5.0f, countdown->nextBeepTime);
}

TEST_F(AudioTest, PreloadPlaysEveryClipSilently)
{
    Settings(true, true);
    Ref<OrvexEngine::GameObject> holder = New("Preload");
    holder->SetActive(false);
    Ref<Game::PreloadAudioOnStart> preload = holder->AddComponent<Game::PreloadAudioOnStart>();
    preload->sounds = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(2);
    preload->sounds.Set(0, Level(8192, 48000));
    preload->sounds.Set(1, Level(8192, 48000));
    holder->SetActive(true);
    EXPECT_EQ(CountObjects(kSourceName), 2);
    ExpectLevel(Mix(240), 0.0f, "warm-up");
}
} // namespace
} // namespace effectstest

#include "Game/Effects/AudioEventManager.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/PlayerController.h"

namespace effectstest
{
namespace
{
class AudioEventManagerTest : public EffectsSceneTest
{
protected:
    void SetUp() override
    {
        EffectsSceneTest::SetUp();
        Game::GameController& game = StartController();
        game.soundEnabled = true;
    }
    void TearDown() override
    {
        Game::PlayerController::OnDeath.Clear();
        Game::Enemy::OnStaticDeath.Clear();
        EffectsSceneTest::TearDown();
    }
    Ref<Game::AudioEventManager> MakeManager()
    {
        Ref<Game::AudioEventManager> manager = New("Crowd")->AddComponent<Game::AudioEventManager>();
        manager->cheers = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(1);
        manager->cheers.Set(0, Level(8192, 480000));
        manager->boos = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(1);
        manager->boos.Set(0, Level(4096, 480000));
        Frame();
        return manager;
    }
};

TEST_F(AudioEventManagerTest, OneCrowdReactionPerTwoSecondsOfGameTime)
{
    Ref<Game::AudioEventManager> manager = MakeManager();
    Ref<OrvexEngine::GameObject> dead = New("Dead");
    Game::Enemy::OnStaticDeath.Invoke(dead);
    EXPECT_TRUE(Game::Audio::IsRegistered(0, manager->cheers.Get(0)));
    Game::PlayerController::OnDeath.Invoke(dead);
    EXPECT_FALSE(Game::Audio::IsRegistered(0, manager->boos.Get(0))) << "within the cool-down";
    for (int i = 0; i < 95; ++i)
        Frame(0.02);
    Game::PlayerController::OnDeath.Invoke(dead);
    EXPECT_FALSE(Game::Audio::IsRegistered(0, manager->boos.Get(0))) << "1.9 s later";
    for (int i = 0; i < 10; ++i)
        Frame(0.02);
    Game::PlayerController::OnDeath.Invoke(dead);
    EXPECT_TRUE(Game::Audio::IsRegistered(0, manager->boos.Get(0)));
}

TEST_F(AudioEventManagerTest, ADestroyedManagerLeavesBothDeathEvents)
{
    Ref<Game::AudioEventManager> manager = MakeManager();
    ASSERT_EQ(Game::Enemy::OnStaticDeath.GetCount(), 1u);
    Ref<OrvexEngine::AudioClip> cheer = manager->cheers.Get(0);
    Ref<OrvexEngine::AudioClip> boo = manager->boos.Get(0);
    OrvexEngine::Object::DestroyImmediate(manager->get_gameObject());
    EXPECT_EQ(Game::Enemy::OnStaticDeath.GetCount(), 0u);
    Ref<OrvexEngine::GameObject> dead = New("Dead");
    EXPECT_THROW(Game::PlayerController::OnDeath.Invoke(dead), NullReferenceException) << "no subscriber left";
    EXPECT_FALSE(Game::Audio::IsRegistered(0, cheer));
    EXPECT_FALSE(Game::Audio::IsRegistered(0, boo));
}
} // namespace
} // namespace effectstest

#include "Game/Effects/SpeedBasedAudio.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Transform.h"

namespace effectstest
{
namespace
{
TEST_F(AudioTest, ASpeedSoundStartsOnlyAfterTheBodyWasOnceSlowAndFollowsItsSpeed)
{
    Game::GameController& game = Settings(true, true);
    Ref<OrvexEngine::GameObject> holder = New("Cart");
    Ref<OrvexEngine::Rigidbody2D> body = holder->AddComponent<OrvexEngine::Rigidbody2D>();
    body->set_isKinematic(true);
    Ref<Game::SpeedBasedAudio> rolling = holder->AddComponent<Game::SpeedBasedAudio>();
    rolling->audioClip = Level(8192, 48000);
    rolling->audioSource->set_clip(rolling->audioClip);
    rolling->minimumSpeed = 1.0f;
    rolling->maximumSpeed = 9.0f;
    rolling->fadeInLerpFactor = 50.0f;
    rolling->fadeOutLerpFactor = 50.0f;
    body->set_velocity(OrvexEngine::Vector2(9.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
        Frame(0.02);
    holder->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    ExpectLevel(Mix(240), 0.0f, "fast from the start: still stopped");

    body->set_velocity(OrvexEngine::Vector2(0.0f, 0.0f));
    for (int i = 0; i < 3; ++i)
        Frame(0.02);
    body->set_velocity(OrvexEngine::Vector2(9.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
        Frame(0.02);
    EXPECT_NEAR(rolling->audioSource->get_volume(), 1.0f, 1e-4f);
    // The source is spatial and there is no listener: heard at full level at the origin.
    holder->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    ExpectLevel(Mix(240), 0.25f, "at the top of the range");

    game.soundEnabled = false;
    Frame(0.02);
    EXPECT_EQ(rolling->audioSource->get_volume(), 0.0f);
}
} // namespace
} // namespace effectstest
