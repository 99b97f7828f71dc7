#pragma once
// The engine's object for one HTTP download. The platform layer performs the transfer in a
// subclass and installs the function that creates it; the base adds the engine's version
// header, reference counting and calling back once a download is done.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class Object;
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
    virtual bool UsesCache() { return m_UseCache; }
    virtual void SetThreadPriority(int priority) { m_ThreadPriority = priority; }
    virtual ~WWW();
    virtual bool IsDone() = 0;

    bool IsDoneDownloading() { return IsDone(); }
    int GetThreadPriority() const { return m_ThreadPriority; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    const uint32_t* GetCacheVersion() const { return m_CacheVersion; }

    // Calls callback(target, userData) once the download is done, from the frame loop's
    // delayed calls, at the earliest on the next frame. When the target goes away first
    // only the cleanup runs. The pending call holds a reference on the download.
    static void CallWhenDone(WWW* www, DoneCallback callback, Object* target, void* userData,
                             CleanupCallback cleanup);

protected:
    WWW(bool useCache, const uint32_t cacheVersion[4], uint32_t expectedCRC);
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    std::string m_Error;
    std::string m_ResponseHeaders;

private:
    bool m_UseCache;
    uint32_t m_CacheVersion[4];
    uint32_t m_ExpectedCRC;
    int m_ThreadPriority;
    std::atomic<int> m_RefCount;
};

// Seconds until a download is done at the rate seen so far: elapsed time since start (at
// least 0.1 s), rate = received / elapsed, answer = max(expected - received, 0) / rate.
// With nothing received the answer is not finite.
double EstimateRemainingDownloadTime(size_t received, size_t expected, double startTime);
