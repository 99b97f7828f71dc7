#include "Runtime/Audio/AudioDownloadHooks.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include "Runtime/Serialize/WWW.h"

namespace
{
struct DownloadReadState
{
    WWW* download;
    uint32_t position;
    uint32_t estimatedSize;
};

class PartialDataLock
{
public:
    explicit PartialDataLock(WWW& download) : m_Download(download) { m_Download.LockPartialData(); }
    ~PartialDataLock() { m_Download.UnlockPartialData(); }
    PartialDataLock(const PartialDataLock&) = delete;
    PartialDataLock& operator=(const PartialDataLock&) = delete;

private:
    WWW& m_Download;
};

// The whole file's size as the bytes so far and the progress suggest. A download that
// reports no progress yet is taken at what it has, rather than dividing by zero.
uint32_t EstimateTotalSize(size_t downloaded, float progress)
{
    const double estimate = progress > 0.0f ? double(downloaded) / double(progress) : double(downloaded);
    const double limit = double(std::numeric_limits<uint32_t>::max());
    return uint32_t(std::min(std::max(estimate, double(downloaded)), limit));
}
} // namespace

AudioKit::Result DownloadSoundOpen(const char* name, int, unsigned* fileSize, void** handle, void** userData)
{
    if (name == nullptr)
        return AudioKit::kErrInvalidParam;
    WWW* download = reinterpret_cast<WWW*>(const_cast<char*>(name));
    uint32_t size = 0;
    {
        PartialDataLock lock(*download);
        const size_t downloaded = download->GetPartialSize();
        if (downloaded == 0)
            return AudioKit::kErrNotReady;
        size = EstimateTotalSize(downloaded, download->GetProgress());
    }
    if (fileSize)
        *fileSize = size;
    *userData = new DownloadReadState{download, 0, size};
    *handle = download;
    return AudioKit::kOk;
}

AudioKit::Result DownloadSoundClose(void* handle, void* userData)
{
    if (handle == nullptr)
        return AudioKit::kErrInvalidParam;
    delete static_cast<DownloadReadState*>(userData);
    return AudioKit::kOk;
}

AudioKit::Result DownloadSoundRead(void* handle, void* buffer, unsigned size, unsigned* bytesRead, void* userData)
{
    if (handle == nullptr || userData == nullptr)
        return AudioKit::kErrInvalidParam;
    DownloadReadState& state = *static_cast<DownloadReadState*>(userData);
    PartialDataLock lock(*state.download);
    const size_t downloaded = state.download->GetPartialSize();
    if (downloaded < state.position)
        return AudioKit::kErrNotReady;
    const size_t count = std::min<size_t>(downloaded - state.position, size);
    if (count > 0)
        std::memcpy(buffer, state.download->GetPartialData() + state.position, count);
    if (bytesRead)
        *bytesRead = unsigned(count);
    state.position += uint32_t(count);
    return count < size ? AudioKit::kErrFileEOF : AudioKit::kOk;
}

AudioKit::Result DownloadSoundSeek(void* handle, unsigned position, void* userData)
{
    if (handle == nullptr || userData == nullptr)
        return AudioKit::kErrInvalidParam;
    DownloadReadState& state = *static_cast<DownloadReadState*>(userData);
    PartialDataLock lock(*state.download);
    if (position > state.download->GetPartialSize() || position > state.estimatedSize)
        return AudioKit::kErrFileCouldNotSeek;
    state.position = position;
    return AudioKit::kOk;
}
