#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioClipLegacyData.h"
#include "Runtime/Audio/AudioDownloadHooks.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/iOS/iPhoneWWW.h"
#include "tests/Platform/AudioKit/AudioKitTestSupport.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/LoopbackHttpServer.h"
#include "tests/TestSupport/ManualDownload.h"

using audiotest::AudioFixture;

namespace
{
// A download the test fills by hand, with the progress it claims.
class PartialDownload : public ManualDownload
{
public:
    const uint8_t* GetPartialData() override { return bytes.data(); }
    size_t GetPartialSize() override { return size; }
    const uint8_t* GetData() override { return bytes.data(); }
    size_t GetSize() override { return size; }
    float GetProgress() override { return progress; }

    std::vector<uint8_t> bytes;
    size_t size = 0;
    float progress = 0.0f;
};

struct OpenedDownload
{
    AudioKit::Result result;
    unsigned fileSize = 0;
    void* handle = nullptr;
    void* state = nullptr;
};

OpenedDownload Open(WWW& download)
{
    OpenedDownload opened;
    opened.result = DownloadSoundOpen(reinterpret_cast<const char*>(&download), 0, &opened.fileSize, &opened.handle,
                                      &opened.state);
    return opened;
}

double Energy(const std::vector<float>& samples)
{
    double sum = 0.0;
    for (float v : samples)
        sum += double(v) * double(v);
    return sum;
}

class AudioDownloadTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        ASSERT_TRUE(server.Start());
        RegisterIPhoneWWW();
        StartAudio();
    }
    void TearDown() override
    {
        for (WWW* www : downloads)
            www->Release();
        downloads.clear();
        GetHttpMainQueue().RunPending();
        AudioFixture::TearDown();
    }

    // The bytes served at the path, fetched to the end through the engine's download.
    WWW& Fetch(const std::string& path, const std::vector<uint8_t>& body)
    {
        server.Route(path, [body](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.body.assign(body.begin(), body.end());
            return response;
        });
        WWW* www = WWW::Create(server.GetURL(path).c_str(), nullptr, 0, WWWHeaders());
        downloads.push_back(www);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!www->IsDone() && std::chrono::steady_clock::now() < deadline)
        {
            GetHttpMainQueue().WaitForPending(0.01);
            GetHttpMainQueue().RunPending();
        }
        EXPECT_TRUE(www->IsDone()) << path;
        return *www;
    }
    AudioClip* ClipFrom(WWW& download, bool stream = false, int type = 0)
    {
        AudioClip* made = AudioModule().CreateAudioClipFromDownload(download, stream, false, type);
        if (made)
            clips.push_back(made);
        return made;
    }

    LoopbackHttpServer server;
    std::vector<WWW*> downloads;
};

TEST_F(AudioDownloadTest, AWavAnMp3AndATrackerModuleFromTheLoopbackServerPlay)
{
    const std::vector<uint8_t> wav = AudioKit::EncodeWavPcm16(clip.data(), 48000, 1, 48000);
    const std::vector<uint8_t> mp3 = AudioKit::EncodeMp3(clip.data(), 48000, 1, 48000);
    const struct
    {
        const char* path;
        std::vector<uint8_t> body;
        bool exact;
    } cases[] = {{"/sounds/sine.wav", wav, true},
                 {"/sounds/SINE.MP3", mp3, false},
                 {"/music/tune.mod", SmallTrackerModule(), false}};
    for (const auto& c : cases)
    {
        AudioClip* downloaded = ClipFrom(Fetch(c.path, c.body));
        ASSERT_NE(downloaded, nullptr) << c.path;
        ASSERT_TRUE(downloaded->m_Sound.IsValid()) << c.path;
        AudioSource& source = MakePlayingSource(*downloaded);
        const std::vector<float> out = Pump(4800);
        if (c.exact)
        {
            EXPECT_NEAR(downloaded->GetLength(), 1.0f, 0.001f);
            for (unsigned n = 0; n < 4800; ++n)
                ASSERT_EQ(out[n * 2], clip[n] / 32768.0f) << c.path << " " << n;
        }
        else
            EXPECT_GT(Energy(out), 1.0) << c.path;
        source.Stop(true);
        UpdateAudio();
    }
}

TEST_F(AudioDownloadTest, TypesThatCannotPlayAreRefusedWithTheirMessages)
{
    const std::vector<uint8_t> bytes(64, 1);
    const struct
    {
        const char* path;
        bool stream;
        const char* message;
    } cases[] = {
        {"/music/theme.ogg", false, "Streaming of 'ogg' on this platform is not supported"},
        {"/music/theme.OGG", true, "Streaming of 'ogg' on this platform is not supported"},
        {"/music/tune.xm", true,
         "Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can play."},
        {"/data/file.bin", false, nullptr},
    };
    for (const auto& c : cases)
    {
        WWW& download = Fetch(c.path, bytes);
        LogCapture log;
        EXPECT_EQ(ClipFrom(download, c.stream), nullptr) << c.path;
        const std::string expected = c.message ? c.message
                                               : "Unable to determine the audio type from the URL (" +
                                                     std::string(download.GetUrl()) + ") . Please specify the type.";
        EXPECT_TRUE(log.Contains(expected)) << c.path;
        // The refused clip holds no reference on the download.
        EXPECT_EQ(download.GetRefCount(), 1) << c.path;
    }
}

TEST_F(AudioDownloadTest, ABadDownloadedFileIsAClearErrorAndNoSound)
{
    WWW& download = Fetch("/sounds/noise.wav", std::vector<uint8_t>(300, 0x5A));
    LogCapture log;
    AudioClip* bad = ClipFrom(download);
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->m_Sound.IsValid());
    EXPECT_TRUE(std::any_of(log.messages.begin(), log.messages.end(), [](const std::string& m) {
        return m.find("could not be read as audio") != std::string::npos && m.find("noise.wav") != std::string::npos;
    }));
}

TEST_F(AudioDownloadTest, AnUnfinishedDownloadWaitsForItsLastByte)
{
    const std::vector<uint8_t> wav = AudioKit::EncodeWavPcm16(clip.data(), 4800, 1, 48000);
    // On the heap: the fixture releases it last.
    PartialDownload& download = *new PartialDownload();
    downloads.push_back(&download);
    download.url = "http://127.0.0.1/late.wav";
    download.bytes = wav;
    download.size = wav.size() / 2;
    download.progress = 0.5f;
    AudioClip* late = ClipFrom(download);
    ASSERT_NE(late, nullptr);
    EXPECT_FALSE(late->m_Sound.IsValid());
    EXPECT_EQ(download.GetRefCount(), 2);
    download.size = wav.size();
    download.progress = 1.0f;
    AudioSource& source = MakePlayingSource(*late);
    EXPECT_TRUE(late->m_Sound.IsValid());
    const std::vector<float> out = Pump(100);
    EXPECT_EQ(out[20], clip[10] / 32768.0f);
    source.Stop(true);
    // A destroyed clip lets go of its download.
    source.SetAudioClip(nullptr);
    clips.erase(std::find(clips.begin(), clips.end(), late));
    DestroySingleObject(late);
    EXPECT_EQ(download.GetRefCount(), 1);
}

TEST(AudioDownloadHooks, ReadAndSeekFollowTheBytesDownloadedSoFar)
{
    PartialDownload download;
    download.bytes.resize(200000);
    for (size_t i = 0; i < download.bytes.size(); ++i)
        download.bytes[i] = uint8_t(i * 7);
    download.size = 100000;
    download.progress = 0.5f;

    OpenedDownload opened = Open(download);
    ASSERT_EQ(opened.result, AudioKit::kOk);
    EXPECT_EQ(opened.fileSize, 200000u);
    EXPECT_EQ(opened.handle, &download);
    EXPECT_EQ(DownloadSoundSeek(opened.handle, 150000, opened.state), AudioKit::kErrFileCouldNotSeek);

    std::vector<uint8_t> buffer(4096);
    unsigned got = 0;
    ASSERT_EQ(DownloadSoundSeek(opened.handle, 99000, opened.state), AudioKit::kOk);
    EXPECT_EQ(DownloadSoundRead(opened.handle, buffer.data(), 4096, &got, opened.state), AudioKit::kErrFileEOF);
    EXPECT_EQ(got, 1000u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 1000, download.bytes.begin() + 99000));

    // More arrives; then the test's download "loses" bytes, as a reset transfer would.
    download.size = 130000;
    ASSERT_EQ(DownloadSoundSeek(opened.handle, 120000, opened.state), AudioKit::kOk);
    download.size = 100000;
    EXPECT_EQ(DownloadSoundRead(opened.handle, buffer.data(), 4096, &got, opened.state), AudioKit::kErrNotReady);
    EXPECT_EQ(DownloadSoundClose(opened.handle, opened.state), AudioKit::kOk);

    EXPECT_EQ(DownloadSoundOpen(nullptr, 0, &got, &opened.handle, &opened.state), AudioKit::kErrInvalidParam);
    EXPECT_EQ(DownloadSoundRead(nullptr, buffer.data(), 1, &got, nullptr), AudioKit::kErrInvalidParam);
    EXPECT_EQ(DownloadSoundSeek(nullptr, 0, nullptr), AudioKit::kErrInvalidParam);
    EXPECT_EQ(DownloadSoundClose(nullptr, nullptr), AudioKit::kErrInvalidParam);
}

TEST(AudioDownloadHooks, NothingDownloadedIsNotReadyAndNoProgressTakesTheBytesAsTheSize)
{
    PartialDownload download;
    download.bytes.resize(5000);
    OpenedDownload empty = Open(download);
    EXPECT_EQ(empty.result, AudioKit::kErrNotReady);
    download.size = 5000;
    download.progress = 0.0f;
    OpenedDownload opened = Open(download);
    ASSERT_EQ(opened.result, AudioKit::kOk);
    EXPECT_EQ(opened.fileSize, 5000u);
    DownloadSoundClose(opened.handle, opened.state);
}

TEST_F(AudioFixture, QueuedMovieAudioGoesOutInBlocksOfExactlyTheAskedSize)
{
    StartAudio();
    AudioClip& movieClip = MakeClip(clip);
    std::vector<uint8_t> block(2048);
    EXPECT_FALSE(movieClip.GetQueuedAudioData(block.data(), 2048)); // no record: logged
    movieClip.EnsureLegacyData();
    const std::vector<uint8_t> queued(2047, 3);
    movieClip.QueueAudioData(queued.data(), 2047);
    EXPECT_FALSE(movieClip.GetQueuedAudioData(block.data(), 2048));
    EXPECT_EQ(movieClip.GetLegacyData()->queuedAudioData.size(), 2047u);
    const uint8_t last = 9;
    movieClip.QueueAudioData(&last, 1);
    ASSERT_TRUE(movieClip.GetQueuedAudioData(block.data(), 2048));
    EXPECT_EQ(block[2046], 3);
    EXPECT_EQ(block[2047], 9);
    EXPECT_TRUE(movieClip.GetLegacyData()->queuedAudioData.empty());
}

TEST_F(AudioFixture, AMovieClipPlaysWhatIsQueuedAndWaitsWhenTheQueueRunsDry)
{
    StartAudio();
    AudioClip& movieClip = MakeClip(clip);
    int movie = 0;
    const float storedLength = movieClip.GetLength();
    ASSERT_GT(storedLength, 0.0f);
    ASSERT_TRUE(movieClip.InitFromDownload(nullptr, &movie, false, false, 0));
    ASSERT_TRUE(movieClip.m_Sound.IsValid());
    // A movie's audio runs as long as the movie feeds it: no length of its own.
    EXPECT_EQ(movieClip.GetLength(), 0.0f);
    // 22050 Hz mono PCM16: one block of the kit's size (4096 frames) of a constant.
    const std::vector<int16_t> samples(4096, 8192);
    movieClip.QueueAudioData(samples.data(), unsigned(samples.size() * 2));
    AudioSource& source = MakePlayingSource(movieClip);
    const std::vector<float> out = Pump(48000 * 4096 / 22050 + 2000);
    EXPECT_EQ(out[2000], 0.25f);
    // Past the queued audio the voice waits, silent, and is still playing.
    EXPECT_EQ(out.back(), 0.0f);
    UpdateAudio();
    EXPECT_TRUE(source.IsPlayingNow());
    source.Stop(true);
}
} // namespace
