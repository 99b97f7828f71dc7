#include <gtest/gtest.h>
#include <fstream>
#include <memory>
#include "Classes/Orvex/MPVideoContext.h"
#include "Classes/Orvex/VideoPlayer.h"
#include "Platform/Host/MediaPlayback.h"
#include "tests/Classes/Orvex/AdTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
HostView* gRoot = nullptr;

class VideoTest : public AdTest
{
protected:
    void SetUp() override
    {
        AdTest::SetUp();
        gRoot = &m_Root;
        SetMovieRootView([] { return gRoot; });
    }
    void TearDown() override
    {
        SetCurrentMovieContext(nullptr);
        SetMovieRootView(nullptr);
        gRoot = nullptr;
        AdTest::TearDown();
    }
    HostView m_Root{320.0f, 480.0f};
};

struct LoadRow
{
    const char* what;
    std::string url;
    bool loads;
    const char* printed;
};

TEST_F(VideoTest, PlayersReportWhyAVideoCannotPlay)
{
    const std::string folder = TestTempFolder("VideoPlayback");
    std::ofstream(folder + "/clip.mp4") << "not really a video";
    const LoadRow rows[] = {
        {"a file this host cannot decode", "file://" + folder + "/clip.mp4", true,
         "[prepareAsset]Error: Item cannot be played\n"},
        {"a missing file", "file://" + folder + "/missing.mp4", true,
         "could not be opened\nNo such file or directory\n"},
        {"a stream", "https://example.org/clip.m3u8", true,
         "[prepareAsset]Error: Cannot open \"https://example.org/clip.m3u8\"\nStreamed media cannot be played"},
        {"no URL", "clip.mp4", false, ""},
    };
    for (const LoadRow& row : rows)
    {
        VideoPlayer player;
        std::string console = CaptureLog([&] {
            EXPECT_EQ(row.loads, player.LoadVideo(row.url)) << row.what;
            DrainMainQueue();
        });
        EXPECT_NE(std::string::npos, console.find(row.printed)) << row.what << ": " << console;
        EXPECT_FALSE(player.ReadyToPlay()) << row.what;
        EXPECT_FALSE(player.PlayToTexture()) << row.what;
        EXPECT_FALSE(player.PlayToView(&m_Root)) << row.what;
        EXPECT_FALSE(player.SetAudioVolume(0.5f)) << row.what;
        EXPECT_FALSE(player.IsPlaying()) << row.what;
        EXPECT_EQ(0u, player.CurFrameTexture()) << row.what;
        EXPECT_EQ(0.0f, player.DurationSeconds()) << row.what;
    }
    EXPECT_TRUE(VideoPlayer::CanPlayToTexture("file:///a.mp4"));
    EXPECT_FALSE(VideoPlayer::CanPlayToTexture("https://example.org/a.mp4"));
}

TEST_F(VideoTest, SeekingGoesToWholeSecondsAndUnloadClears)
{
    VideoPlayer player;
    player.SeekTo(2.4f);
    EXPECT_EQ(2, player.GetCurFrameTimestamp().value);
    EXPECT_EQ(1, player.GetCurFrameTimestamp().timescale);
    EXPECT_EQ(2, player.GetLastFrameTimestamp().value);
    player.Rewind();
    EXPECT_EQ(0, player.GetCurFrameTimestamp().value);
    player.SeekTo(7.0f);
    player.UnloadPlayer();
    EXPECT_EQ(0, player.GetCurFrameTimestamp().value);
    EXPECT_EQ(0u, player.GetCurFrameTimestamp().flags);
    EXPECT_EQ(0.0f, player.GetVideoWidth());
}

TEST_F(VideoTest, AMoviePausesTheEngineAndItsEndResumesIt)
{
    MPVideoContext movie("file:///movies/intro.mp4", 0xFF000000u, 1, 2, false);
    SetCurrentMovieContext(&movie);
    EXPECT_EQ(kPlayerPausedRenderingStopped, GetPlayerPause());
    EXPECT_EQ(nullptr, movie.GetMoviePlayer());
    // The next turn of the run loop starts it; this host ends it at once.
    DrainMainQueue();
    EXPECT_EQ(nullptr, GetCurrentMovieContext());
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    EXPECT_TRUE(m_Root.GetSubviews().empty());
}

TEST_F(VideoTest, AMovieThatCannotBeMadeStaysPausedUntilFinished)
{
    MPVideoContext movie("not a url", 0, 0, 0, true);
    SetCurrentMovieContext(&movie);
    DrainMainQueue();
    EXPECT_EQ(kPlayerPausedRenderingStopped, GetPlayerPause());
    FinishCurrentMovieContext();
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    EXPECT_EQ(nullptr, GetCurrentMovieContext());
}

TEST_F(VideoTest, ATouchOnTheHolderEndsTheMovieOnlyWhenAllowed)
{
    // Shared, as every subview is.
    auto movieView = std::make_shared<HostView>(10.0f, 10.0f);
    {
        MPVideoContext movie("not a url", 0, 0, 0, false);
        SetCurrentMovieContext(&movie);
        MovieHolderView holder(movieView.get(), false);
        EXPECT_EQ(480.0f, holder.GetBounds().height);
        EXPECT_EQ(480.0f, movieView->GetBounds().height);
        holder.TouchesEnded();
        EXPECT_EQ(&movie, GetCurrentMovieContext());
        EXPECT_EQ(kPlayerPausedRenderingStopped, GetPlayerPause());

        MovieHolderView cancelling(movieView.get(), true);
        m_Root.SetBoundsSize(480.0f, 320.0f);
        cancelling.OnOrvexUpdateViewLayout();
        EXPECT_EQ(320.0f, cancelling.GetBounds().height);
        cancelling.TouchesEnded();
        EXPECT_EQ(nullptr, GetCurrentMovieContext());
        EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    }
    DrainMainQueue();
}
} // namespace
