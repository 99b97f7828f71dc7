#pragma once
// Media playback of this host: it has no video decoder, so assets load their keys but are
// never playable, and the full-screen movie player ends every movie at once with an error.
// Every answer is given cleanly, from the main queue where the platform answers later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "Platform/Host/HostView.h"

struct MediaError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};

enum MediaKeyStatus
{
    kMediaKeyLoaded = 2,
    kMediaKeyFailed = 3,
};

// A URL's media asset.
class MediaAsset
{
public:
    // Null when the text is no URL.
    static std::unique_ptr<MediaAsset> Create(const std::string& url);
    const std::string& GetURL() const { return m_URL; }
    bool IsFileURL() const;
    // Loads the keys' values; the completion may run on any thread.
    void LoadValuesAsynchronously(const std::vector<std::string>& keys, std::function<void()> completion);
    MediaKeyStatus StatusOfValue(const std::string& key, MediaError* error) const;
    bool IsPlayable() const { return false; }

private:
    explicit MediaAsset(const std::string& url) : m_URL(url) {}
    std::string m_URL;
};

// The platform's full-screen movie player.
class MoviePlayerController
{
public:
    // Null when the text is no URL.
    static std::unique_ptr<MoviePlayerController> Create(const std::string& url);
    ~MoviePlayerController();

    HostView* GetView() { return m_View.get(); }
    void SetBackgroundColor(uint32_t rgba) { m_BackgroundColor = rgba; }
    uint32_t GetBackgroundColor() const { return m_BackgroundColor; }
    void SetControlStyle(int style) { m_ControlStyle = style; }
    void SetScalingMode(int mode) { m_ScalingMode = mode; }
    int GetControlStyle() const { return m_ControlStyle; }
    int GetScalingMode() const { return m_ScalingMode; }
    // Playback begins once prepared; here the movie cannot be played and finishes with the
    // error, from the main queue.
    void PrepareToPlay();
    void Play() {}
    void Pause() {}
    void Stop() {}
    const MediaError& GetFinishError() const { return m_FinishError; }
    // Told when playback has finished (or full screen was left).
    std::function<void()> onPlaybackDidFinish;

private:
    explicit MoviePlayerController(const std::string& url);
    std::string m_URL;
    // Shared: the movie holder keeps it as a subview.
    std::shared_ptr<HostView> m_View = std::make_shared<HostView>(0.0f, 0.0f);
    uint32_t m_BackgroundColor = 0;
    int m_ControlStyle = 0;
    int m_ScalingMode = 0;
    MediaError m_FinishError;
    std::shared_ptr<bool> m_Alive;
};

// What a URL names when it is a file URL ("file:" and a path), else "".
std::string FilePathOfURL(const std::string& url);
