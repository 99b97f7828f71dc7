#pragma once
// The engine's object for one HTTP download. The platform layer performs the transfer in a
// subclass and installs the function that creates it; the base adds the engine's version
// header, reference counting and calling back once a download is done.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class AssetBundle;
class Object;
class WebStream;
class WWW;

// Request header fields by name, in name order.
typedef std::map<std::string, std::string> WWWHeaders;

// Creates and starts the platform's download; the arguments are those of WWW::Create after
// the header fields were completed.
typedef WWW* (*WWWPlatformCreateFunction)(const char* url, const void* postData, int postLength,
                                          const WWWHeaders& headers, bool useCache, const uint32_t cacheVersion[4],
                                          uint32_t expectedCRC);
void SetWWWPlatformCreateFunction(WWWPlatformCreateFunction function);
WWWPlatformCreateFunction GetWWWPlatformCreateFunction();

class WWW
{
public:
    enum
    {
        kWWWKindPlain = 1,
        kWWWKindCached = 2,
    };

    typedef void (*DoneCallback)(Object* target, void* userData);
    typedef void (*CleanupCallback)(void* userData);

    // Starts the download at once: a POST with the body when postData is given with a
    // length above 0, else a GET. Answered with one reference; null (logged) when no
    // platform download is installed.
    static WWW* Create(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                       bool useCache = false, const uint32_t cacheVersion[4] = nullptr, uint32_t expectedCRC = 0);

    void Retain();
    void Release();
    int GetRefCount() const { return m_RefCount.load(); }

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null when there is no error.
    virtual const char* GetError();
    virtual void SetError(const std::string& error);
    virtual const char* GetUrl() = 0;
    virtual std::string GetResponseHeaders();
    virtual bool IsDownloadDone() = 0;
    virtual bool IsAccessAllowed() { return true; }
    virtual int GetKind() = 0;
    virtual WebStream* GetWebStream() { return m_WebStream; }
    // With a web stream, whether it writes into the download cache.
    virtual bool UsesCache();
    // Also applied to the web stream's decoding thread.
    virtual void SetThreadPriority(int priority);
    virtual ~WWW();
    virtual bool IsDone() = 0;

    // With a web stream, its readiness (failed, or ready and finished when a checksum is
    // expected); else IsDone.
    bool IsDoneDownloading();
    // The web stream header's complete size once it was read, else 0.
    uint32_t GetStreamExpectedSize();
    // Called by the platform on the main thread after each arrival of bytes (final false)
    // and once when the transfer ended (final true). The first bytes decide whether the
    // download is a web stream; from then on every byte goes to it in arrival order.
    void FeedReceivedData(bool final);
    // The asset bundle of a finished web-stream download: the AssetBundle object of the
    // stream's first serialized file that holds one (AssetBundleLoading.h). The first call
    // after the transfer has ended waits for the decoding thread and makes the bundle; later
    // calls answer the same bundle (null once it was unloaded). A download that is not done,
    // failed, is no web stream or holds no bundle is reported and answers null.
    AssetBundle* GetAssetBundle();
    int GetThreadPriority() const { return m_ThreadPriority; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    const uint32_t* GetCacheVersion() const { return m_CacheVersion; }

    // Calls callback(target, userData) once the download is done, from the frame loop's
    // delayed calls, at the earliest on the next frame. When the target goes away first
    // only the cleanup runs. The pending call holds a reference on the download.
    static void CallWhenDone(WWW* www, DoneCallback callback, Object* target, void* userData,
                             CleanupCallback cleanup);
    // The delayed callback that polls those waits, for cancelling the waits of one target.
    static DoneCallback CallWhenDonePoller();

protected:
    WWW(bool useCache, const uint32_t cacheVersion[4], uint32_t expectedCRC);
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    std::string m_Error;
    std::string m_ResponseHeaders;

private:
    WebStream* m_WebStream = nullptr;
    bool m_StreamChecked = false;
    uint32_t m_BytesFed = 0;
    bool m_UseCache;
    uint32_t m_CacheVersion[4];
    uint32_t m_ExpectedCRC;
    int m_ThreadPriority;
    std::atomic<int> m_RefCount;
    // Instance ID of the bundle made by GetAssetBundle; taken once made.
    int32_t m_AssetBundleID = 0;
    bool m_AssetBundleTaken = false;
};

// Seconds until a download is done at the rate seen so far: elapsed time since start (at
// least 0.1 s), rate = received / elapsed, answer = max(expected - received, 0) / rate.
// With nothing received the answer is not finite.
double EstimateRemainingDownloadTime(size_t received, size_t expected, double startTime);

// Drops the slot's reference on the download and empties the slot; an empty slot is left.
void ReleaseDownloadHandle(WWW** slot);
