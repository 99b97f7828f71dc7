#include "Runtime/iOS/iPhoneWWW.h"
#include <cstdio>
#include "Classes/Orvex/WWWConnection.h"
#include "Platform/Http/HttpHeaderFields.h"
#include "Platform/Posix/TimeSinceStartup.h"

namespace
{
WWW* CreateIPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool useCache,
                     const uint32_t cacheVersion[4], uint32_t expectedCRC)
{
    return new iPhoneWWW(url, postData, postLength, headers, useCache, cacheVersion, expectedCRC);
}
} // namespace

void RegisterIPhoneWWW()
{
    SetWWWPlatformCreateFunction(&CreateIPhoneWWW);
}

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                     bool useCache, const uint32_t cacheVersion[4], uint32_t expectedCRC)
    : WWW(useCache, cacheVersion, expectedCRC)
{
    m_StartTime = GetTimeSinceStartup();
    HttpHeaderFields fields;
    for (const auto& header : headers)
        fields.Set(header.first, header.second);
    if (postData != nullptr && postLength > 0)
        m_Delegate = ShellWWWStartPost(this, fields, url, postData, postLength);
    else
        m_Delegate = ShellWWWStartGet(this, fields, url);
}

iPhoneWWW::~iPhoneWWW()
{
    ShellWWWDestroy(m_Delegate);
}

const uint8_t* iPhoneWWW::GetData()
{
    return static_cast<const uint8_t*>(ShellWWWGetBytes(m_Delegate));
}

const uint8_t* iPhoneWWW::GetPartialData()
{
    return GetData();
}

size_t iPhoneWWW::GetSize()
{
    return ShellWWWGetLength(m_Delegate);
}

size_t iPhoneWWW::GetPartialSize()
{
    return GetSize();
}

double iPhoneWWW::GetETA()
{
    return m_Done ? 0.0 : m_TimeLeft;
}

void iPhoneWWW::Cancel()
{
    if (!m_Done)
        ShellWWWAbort(m_Delegate);
}

float iPhoneWWW::GetProgress()
{
    if (m_Done)
        return 1.0f;
    if (m_ExpectedLength == 0)
        return 0.0f;
    // A server that sends more than it announced does not take progress past the end.
    float progress = float(GetSize()) / float(m_ExpectedLength);
    return progress < 1.0f ? progress : 1.0f;
}

float iPhoneWWW::GetUploadProgress()
{
    return m_ResponseReceived ? 1.0f : float(m_UploadProgress);
}

const char* iPhoneWWW::GetError()
{
    return m_ErrorText.empty() ? nullptr : m_ErrorText.c_str();
}

uint32_t iPhoneWWW::GetExpectedSize()
{
    return m_ExpectedLength != 0 ? m_ExpectedLength : GetStreamExpectedSize();
}

const char* iPhoneWWW::GetUrl()
{
    return ShellWWWGetURL(m_Delegate);
}

std::string iPhoneWWW::GetResponseHeaders()
{
    return m_ResponseHeaderText;
}

void WWWReportResponse(iPhoneWWW* request, int, uint32_t expectedLength, const char* headerText)
{
    request->m_ResponseReceived = true;
    request->m_ExpectedLength = expectedLength;
    if (headerText != nullptr)
        request->m_ResponseHeaderText = headerText;
}

void WWWReportData(iPhoneWWW* request, uint32_t receivedLength, uint32_t expectedLength)
{
    request->m_TimeLeft = EstimateRemainingDownloadTime(receivedLength, expectedLength, request->m_StartTime);
    request->FeedReceivedData(false);
}

void WWWReportStatusError(iPhoneWWW* request, int status, const char* statusText)
{
    request->m_Done = true;
    char prefix[9];
    std::snprintf(prefix, sizeof(prefix), "%d: ", status);
    request->m_ErrorText = prefix;
    request->m_ErrorText += statusText != nullptr ? statusText : "";
    // The body of a refused request is no data of the download: nothing is fed.
}

void WWWReportFailure(iPhoneWWW* request, const char* description)
{
    request->m_Done = true;
    request->m_ErrorText = description != nullptr ? description : "";
    request->FeedReceivedData(true);
}

void WWWReportFinished(iPhoneWWW* request)
{
    request->m_Done = true;
    request->FeedReceivedData(true);
}

void WWWReportUploadProgress(iPhoneWWW* request, int64_t bytesWritten, int64_t bytesExpected)
{
    if (bytesExpected > 0)
        request->m_UploadProgress = double(float(bytesWritten) / float(bytesExpected));
}
