#pragma once
// A video player for a view of its own or for the engine's textures. It loads an asset's
// "tracks" and "playable" keys, becomes ready once the asset and its item are ready, and
// reports failures with "[%s]Error: %s\n" and a category. On this host no asset is
// playable, so a player never becomes ready and every playing operation answers false.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include "Classes/Orvex/CMVideoSampling.h"
#include "Platform/Host/MediaTime.h"

class MediaAsset;
struct MediaError;

class VideoPlayerDelegate
{
public:
    virtual ~VideoPlayerDelegate() = default;
    virtual void OnPlayerReady() = 0;
    virtual void OnPlayerDidFinishPlayingVideo() = 0;
};

class VideoPlayer
{
public:
    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Whether the URL is a file URL.
    static bool CanPlayToTexture(const std::string& url);

    // False when the text makes no asset; the rest of the load reports on the main queue.
    bool LoadVideo(const std::string& url);
    // False while not ready.
    bool PlayToView(void* view);
    bool PlayToTexture();
    bool IsPlaying() const;
    void Pause();
    void Resume();
    void Rewind();
    // Whole seconds.
    void SeekTo(float seconds);
    void SeekToTimestamp(const MediaTime& time);
    // The native texture of the current frame; 0 without a reader.
    uintptr_t CurFrameTexture();
    bool SetAudioVolume(float volume);
    void UnloadPlayer();

    bool ReadyToPlay() const { return m_PlayerReady; }
    float GetVideoWidth() const { return m_VideoSize[0]; }
    float GetVideoHeight() const { return m_VideoSize[1]; }
    const MediaTime& GetDuration() const { return m_Duration; }
    float DurationSeconds() const;
    const MediaTime& GetCurFrameTimestamp() const { return m_CurFrameTimestamp; }
    const MediaTime& GetLastFrameTimestamp() const { return m_LastFrameTimestamp; }
    void SetDelegate(std::shared_ptr<VideoPlayerDelegate> delegate) { m_Delegate = std::move(delegate); }
    const std::shared_ptr<VideoPlayerDelegate>& GetDelegate() const { return m_Delegate; }

    // The route of the audio output changed (any player's notice holds for every player).
    static void AudioRouteChanged();
    static bool HasAudioRouteChanged();

private:
    bool Play(void* view);
    void PrepareAsset();
    void PrepareReader();
    void ReportError(const MediaError& error, const char* category);
    void ReportErrorWithString(const char* text, const char* category);

    std::shared_ptr<VideoPlayerDelegate> m_Delegate;
    std::unique_ptr<MediaAsset> m_Asset;
    CMVideoSampling m_VideoSampling;
    MediaTime m_Duration;
    MediaTime m_CurTime;
    MediaTime m_CurFrameTimestamp;
    MediaTime m_LastFrameTimestamp;
    float m_VideoSize[2] = {0.0f, 0.0f};
    bool m_PlayerReady = false;
    bool m_AssetReady = false;
    bool m_ItemReady = false;
    bool m_HasReader = false;
    std::shared_ptr<bool> m_Alive;
};
