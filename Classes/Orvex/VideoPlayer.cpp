#include "Classes/Orvex/VideoPlayer.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include "Platform/Host/Application.h"
#include "Platform/Host/MediaPlayback.h"

namespace
{
// Written where the route-change notice arrives, read on the main thread.
std::atomic<bool> gAudioRouteChanged{false};
} // namespace

VideoPlayer::VideoPlayer() : m_Alive(std::make_shared<bool>(true)) {}

VideoPlayer::~VideoPlayer()
{
    *m_Alive = false;
    UnloadPlayer();
}

bool VideoPlayer::CanPlayToTexture(const std::string& url)
{
    return !FilePathOfURL(url).empty();
}

void VideoPlayer::AudioRouteChanged()
{
    gAudioRouteChanged = true;
}

bool VideoPlayer::HasAudioRouteChanged()
{
    return gAudioRouteChanged;
}

bool VideoPlayer::LoadVideo(const std::string& url)
{
    std::unique_ptr<MediaAsset> asset = MediaAsset::Create(url);
    if (!asset)
        return false;
    m_Asset = std::move(asset);
    std::shared_ptr<bool> alive = m_Alive;
    m_Asset->LoadValuesAsynchronously({"tracks", "playable"}, [this, alive] {
        DispatchToMainQueue([this, alive] {
            if (*alive)
                PrepareAsset();
        });
    });
    return true;
}

void VideoPlayer::PrepareAsset()
{
    if (!m_Asset)
        return;
    for (const char* key : {"tracks", "playable"})
    {
        MediaError error;
        if (m_Asset->StatusOfValue(key, &error) == kMediaKeyFailed)
        {
            ReportError(error, "prepareAsset");
            return;
        }
    }
    // Only a playable asset gets an item and a player; this host has none.
    if (!m_Asset->IsPlayable())
        ReportErrorWithString("Item cannot be played", "prepareAsset");
}

bool VideoPlayer::PlayToView(void* view)
{
    return Play(view);
}

bool VideoPlayer::PlayToTexture()
{
    return Play(nullptr);
}

bool VideoPlayer::Play(void* view)
{
    if (!m_PlayerReady)
        return false;
    if (view == nullptr)
        PrepareReader();
    m_LastFrameTimestamp = m_CurFrameTimestamp = MediaTimeZero();
    return true;
}

void VideoPlayer::PrepareReader()
{
    if (!m_Asset || !m_PlayerReady)
        return;
    m_HasReader = false;
    if (!m_Asset->IsFileURL())
    {
        ReportErrorWithString("non-file url. no video to texture.", "prepareReader");
        return;
    }
    ReportErrorWithString("canAddOutput returned false", "prepareReader");
}

// A player exists only for a playable asset, which this host never has: nothing plays,
// and pausing or resuming has nothing to act on.
bool VideoPlayer::IsPlaying() const
{
    return false;
}

void VideoPlayer::Pause() {}

void VideoPlayer::Resume() {}

void VideoPlayer::Rewind()
{
    SeekToTimestamp(MediaTimeZero());
}

void VideoPlayer::SeekTo(float seconds)
{
    SeekToTimestamp(MakeMediaTime(int64_t(seconds), 1));
}

void VideoPlayer::SeekToTimestamp(const MediaTime& time)
{
    m_LastFrameTimestamp = m_CurFrameTimestamp = time;
}

uintptr_t VideoPlayer::CurFrameTexture()
{
    if (!m_HasReader)
        return 0;
    return CMVideoSamplingLastSampledTexture(&m_VideoSampling);
}

bool VideoPlayer::SetAudioVolume(float)
{
    return m_PlayerReady;
}

float VideoPlayer::DurationSeconds() const
{
    return (m_Duration.flags & kMediaTimeValid) ? float(MediaTimeSeconds(m_Duration)) : 0.0f;
}

void VideoPlayer::UnloadPlayer()
{
    CMVideoSamplingUninitialize(&m_VideoSampling);
    m_HasReader = false;
    m_Asset.reset();
    m_VideoSize[0] = m_VideoSize[1] = 0.0f;
    m_Duration = m_CurTime = m_CurFrameTimestamp = m_LastFrameTimestamp = MediaTime();
    m_PlayerReady = m_AssetReady = m_ItemReady = false;
}

void VideoPlayer::ReportError(const MediaError& error, const char* category)
{
    std::printf("[%s]Error: %s\n", category, error.localizedDescription.c_str());
    std::printf("%s\n", error.localizedFailureReason.c_str());
}

void VideoPlayer::ReportErrorWithString(const char* text, const char* category)
{
    std::printf("[%s]Error: %s\n", category, text);
}
