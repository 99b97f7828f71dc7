#include "Platform/Host/MediaPlayback.h"
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include "Platform/Host/Application.h"
#include "Platform/Host/URLText.h"

namespace
{
const char kNoDecoder[] = "This device has no video decoder";
} // namespace

std::string FilePathOfURL(const std::string& url)
{
    if (url.compare(0, 7, "file://") == 0)
        return url.substr(7);
    if (url.compare(0, 5, "file:") == 0)
        return url.substr(5);
    return std::string();
}

std::unique_ptr<MediaAsset> MediaAsset::Create(const std::string& url)
{
    if (!LooksLikeURL(url))
        return nullptr;
    return std::unique_ptr<MediaAsset>(new MediaAsset(url));
}

bool MediaAsset::IsFileURL() const
{
    return !FilePathOfURL(m_URL).empty();
}

void MediaAsset::LoadValuesAsynchronously(const std::vector<std::string>&, std::function<void()> completion)
{
    // Nothing to wait for: the answers are known at once.
    if (completion)
        completion();
}

MediaKeyStatus MediaAsset::StatusOfValue(const std::string&, MediaError* error) const
{
    if (!IsFileURL())
    {
        if (error != nullptr)
            *error = MediaError{"Cannot open \"" + m_URL + "\"", "Streamed media cannot be played on this device"};
        return kMediaKeyFailed;
    }
    const std::string path = FilePathOfURL(m_URL);
    struct stat info;
    const bool found = ::stat(path.c_str(), &info) == 0;
    if (!found || !S_ISREG(info.st_mode))
    {
        if (error != nullptr)
            *error = MediaError{"The file \"" + path + "\" could not be opened",
                                found ? "It is not a regular file" : std::strerror(errno)};
        return kMediaKeyFailed;
    }
    return kMediaKeyLoaded;
}

std::unique_ptr<MoviePlayerController> MoviePlayerController::Create(const std::string& url)
{
    if (!LooksLikeURL(url))
        return nullptr;
    return std::unique_ptr<MoviePlayerController>(new MoviePlayerController(url));
}

MoviePlayerController::MoviePlayerController(const std::string& url) : m_URL(url), m_Alive(std::make_shared<bool>(true))
{
}

MoviePlayerController::~MoviePlayerController()
{
    *m_Alive = false;
}

void MoviePlayerController::PrepareToPlay()
{
    m_FinishError = MediaError{"The movie \"" + m_URL + "\" cannot be played", kNoDecoder};
    std::shared_ptr<bool> alive = m_Alive;
    DispatchToMainQueue([this, alive] {
        if (*alive && onPlaybackDidFinish)
            onPlaybackDidFinish();
    });
}
