#include "Runtime/Serialize/WWW.h"
#include <cstring>
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Misc/EngineVersion.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleLoading.h"
#include "Runtime/Serialize/AssetBundleMessages.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"

namespace
{
WWWPlatformCreateFunction gPlatformCreate = nullptr;

const char kVersionHeader[] = "X-Orvex-Version";
const char kVersion[] = ORVEX_ENGINE_VERSION;

struct DoneRecord
{
    WWW* www;
    WWW::DoneCallback callback;
    Object* target;
    void* userData;
    WWW::CleanupCallback cleanup;
};

void CheckDone(Object* target, void* userData);

int IsThisRecord(void* userData, void* predicateData)
{
    return userData == predicateData ? 1 : 0;
}

void CheckDone(Object* target, void* userData)
{
    DoneRecord* record = static_cast<DoneRecord*>(userData);
    if (record->www != nullptr && !record->www->IsDoneDownloading())
        return;
    record->callback(target, record->userData);
    GetDelayedCallManager().CancelCalls(target->GetInstanceID(), &CheckDone, &IsThisRecord, record);
}

void CleanupDoneRecord(void* userData)
{
    DoneRecord* record = static_cast<DoneRecord*>(userData);
    if (record->www != nullptr)
        record->www->Release();
    if (record->cleanup != nullptr)
        record->cleanup(record->userData);
    ORVEX_DELETE(record, kMemNetwork);
}
} // namespace

void SetWWWPlatformCreateFunction(WWWPlatformCreateFunction function)
{
    gPlatformCreate = function;
}

WWWPlatformCreateFunction GetWWWPlatformCreateFunction()
{
    return gPlatformCreate;
}

WWW::WWW(bool useCache, const uint32_t cacheVersion[4], uint32_t expectedCRC)
    : m_UseCache(useCache), m_CacheVersion{0, 0, 0, 0}, m_ExpectedCRC(expectedCRC), m_ThreadPriority(2),
      m_RefCount(1)
{
    if (cacheVersion != nullptr)
        std::memcpy(m_CacheVersion, cacheVersion, sizeof(m_CacheVersion));
}

WWW::~WWW()
{
    if (m_WebStream != nullptr)
        m_WebStream->Release();
}

bool WWW::UsesCache()
{
    return m_WebStream != nullptr ? m_WebStream->HasCacheName() : m_UseCache;
}

void WWW::SetThreadPriority(int priority)
{
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetThreadPriority(priority);
}

bool WWW::IsDoneDownloading()
{
    return m_WebStream != nullptr ? IsWebStreamReady(*m_WebStream) : IsDone();
}

uint32_t WWW::GetStreamExpectedSize()
{
    return m_WebStream != nullptr && m_WebStream->IsHeaderRead() ? m_WebStream->GetHeader().completeFileSize : 0;
}

void WWW::FeedReceivedData(bool final)
{
    if (!m_StreamChecked)
    {
        LockPartialData();
        const uint8_t* data = GetPartialData();
        size_t size = GetPartialSize();
        WebStreamHeader header;
        int result = data != nullptr ? ParseWebStreamHeader(header, data, data + size) : kWebStreamParseNeedMoreData;
        UnlockPartialData();
        if (result == kWebStreamParseInvalid)
            m_StreamChecked = true;
        else if (result == kWebStreamParseComplete)
        {
            // A null sink puts the contained files into "mem:/".
            WebStream* stream = m_UseCache ? CreateWebStream(GetUrl(), m_CacheVersion, m_ExpectedCRC, nullptr)
                                           : CreateWebStream(nullptr, nullptr, m_ExpectedCRC, nullptr);
            stream->SetThreadPriority(m_ThreadPriority);
            // A downloaded web stream may be a bundle: its finished files become loadable.
            stream->SetRegisterFiles(true);
            stream->Retain();
            m_WebStream = stream;
            m_StreamChecked = true;
        }
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    const uint8_t* data = GetPartialData();
    size_t size = GetPartialSize();
    // Bytes are only ever added to a download; a shorter buffer has nothing new.
    if (data != nullptr && size > m_BytesFed)
        FeedWebStream(*m_WebStream, data + m_BytesFed, static_cast<uint32_t>(size - m_BytesFed), final);
    else if (final)
        FeedWebStream(*m_WebStream, nullptr, 0, true);
    m_BytesFed = static_cast<uint32_t>(size);
    UnlockPartialData();
}

WWW* WWW::Create(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool useCache,
                 const uint32_t cacheVersion[4], uint32_t expectedCRC)
{
    if (url == nullptr)
        url = "";
    WWWHeaders completed = headers;
    if (std::strlen(url) > 3 && std::strncmp(url, "http", 4) == 0)
        completed[kVersionHeader] = kVersion;
    if (gPlatformCreate == nullptr)
    {
        ErrorString("No platform web download is installed; the request cannot be made");
        return nullptr;
    }
    return gPlatformCreate(url, postData, postLength, completed, useCache, cacheVersion, expectedCRC);
}

void WWW::Retain()
{
    m_RefCount.fetch_add(1);
}

void WWW::Release()
{
    if (m_RefCount.fetch_sub(1) == 1)
        delete this;
}

const char* WWW::GetError()
{
    if (m_Error.empty() && m_WebStream != nullptr && m_WebStream->IsFailed())
    {
        const char* url = GetUrl();
        m_Error = m_WebStream->GetErrorText() + " URL: " + (url != nullptr ? url : "");
    }
    return m_Error.empty() ? nullptr : m_Error.c_str();
}

void WWW::SetError(const std::string& error)
{
    m_Error = error;
}

std::string WWW::GetResponseHeaders()
{
    return m_ResponseHeaders;
}

void WWW::CallWhenDone(WWW* www, DoneCallback callback, Object* target, void* userData, CleanupCallback cleanup)
{
    DoneRecord* record = ORVEX_NEW(DoneRecord, kMemNetwork)(DoneRecord{www, callback, target, userData, cleanup});
    if (www != nullptr)
        www->Retain();
    GetDelayedCallManager().ScheduleCall(&CheckDone, target != nullptr ? target->GetInstanceID() : 0, 0.0f, record,
                                         -1.0f, &CleanupDoneRecord,
                                         DelayedCallManager::kRunWithFixedTime | DelayedCallManager::kWaitForNextFrame);
}

WWW::DoneCallback WWW::CallWhenDonePoller()
{
    return &CheckDone;
}

AssetBundle* WWW::GetAssetBundle()
{
    if (m_AssetBundleTaken)
    {
        Object* object = Object::IDToPointer(m_AssetBundleID);
        return object != nullptr && object->IsDerivedFrom(ClassID(AssetBundle)) ? static_cast<AssetBundle*>(object)
                                                                               : nullptr;
    }
    const char* url = GetUrl();
    const std::string source = url != nullptr ? url : "";
    std::string message;
    if (!IsDone())
    {
        FormatString(message, kAssetBundleNotDoneFormat, source.c_str());
        ErrorString(message.c_str());
        return nullptr;
    }
    // The transfer has ended, so the decoding thread ends by itself; afterwards the level
    // update has registered every finished file.
    if (m_WebStream != nullptr)
        WaitForWebStream(*m_WebStream);
    const char* error = GetError();
    // A platform that answers only its own transfer errors still fails on a failed stream.
    if (error == nullptr && m_WebStream != nullptr && m_WebStream->IsFailed())
        error = WWW::GetError();
    if (error != nullptr)
    {
        FormatString(message, kAssetBundleDownloadFailedFormat, source.c_str(), error);
        ErrorString(message.c_str());
        return nullptr;
    }
    if (m_WebStream == nullptr)
    {
        FormatString(message, kAssetBundleNotABundleFormat, source.c_str());
        ErrorString(message.c_str());
        return nullptr;
    }
    m_AssetBundleTaken = true;
    AssetBundle* bundle = LoadAssetBundleFromWebStream(*m_WebStream, source);
    m_AssetBundleID = bundle != nullptr ? bundle->GetInstanceID() : 0;
    return bundle;
}

double EstimateRemainingDownloadTime(size_t received, size_t expected, double startTime)
{
    double elapsed = GetTimeSinceStartup() - startTime;
    if (elapsed < 0.1)
        elapsed = 0.1;
    double rate = double(received) / elapsed;
    double left = expected > received ? double(expected - received) : 0.0;
    return left / rate;
}

void ReleaseDownloadHandle(WWW** slot)
{
    if (slot == nullptr || *slot == nullptr)
        return;
    (*slot)->Release();
    *slot = nullptr;
}
