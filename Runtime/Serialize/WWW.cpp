#include "Runtime/Serialize/WWW.h"
#include <cstring>
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
WWWPlatformCreateFunction gPlatformCreate = nullptr;

const char kVersionHeader[] = "X-Orvex-Version";
const char kVersion[] = "5.1.0p1";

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

WWW::~WWW() = default;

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

double EstimateRemainingDownloadTime(size_t received, size_t expected, double startTime)
{
    double elapsed = GetTimeSinceStartup() - startTime;
    if (elapsed < 0.1)
        elapsed = 0.1;
    double rate = double(received) / elapsed;
    double left = expected > received ? double(expected - received) : 0.0;
    return left / rate;
}
