#pragma once
// The engine's web download on this platform: an HTTP GET or POST carried by the shell's
// connection delegate, whose reports (on the main thread) set its state.
#include <cstdint>
#include <string>
#include "Runtime/Serialize/WWW.h"

class OrvexWWWConnectionDelegate;

class iPhoneWWW : public WWW
{
public:
    // Starts the transfer at once.
    iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool useCache,
              const uint32_t cacheVersion[4], uint32_t expectedCRC);
    ~iPhoneWWW() override;

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override;
    std::string GetResponseHeaders() override;
    bool IsDownloadDone() override { return m_Done; }
    int GetKind() override { return kWWWKindPlain; }
    bool IsDone() override { return m_Done; }
    // The response's announced body length, 0 when unknown.
    uint32_t GetExpectedLength() const { return m_ExpectedLength; }
    // The announced length, else the web stream header's complete size, else 0.
    uint32_t GetExpectedSize();

private:
    friend void WWWReportResponse(iPhoneWWW*, int, uint32_t, const char*);
    friend void WWWReportData(iPhoneWWW*, uint32_t, uint32_t);
    friend void WWWReportStatusError(iPhoneWWW*, int, const char*);
    friend void WWWReportFailure(iPhoneWWW*, const char*);
    friend void WWWReportFinished(iPhoneWWW*);
    friend void WWWReportUploadProgress(iPhoneWWW*, int64_t, int64_t);

    OrvexWWWConnectionDelegate* m_Delegate = nullptr;
    std::string m_ResponseHeaderText;
    std::string m_ErrorText;
    double m_StartTime = 0.0;
    double m_TimeLeft = 0.0;
    double m_UploadProgress = 0.0;
    uint32_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
};

// What the shell's connection delegate reports, on the main thread.
void WWWReportResponse(iPhoneWWW* request, int status, uint32_t expectedLength, const char* headerText);
void WWWReportData(iPhoneWWW* request, uint32_t receivedLength, uint32_t expectedLength);
void WWWReportStatusError(iPhoneWWW* request, int status, const char* statusText);
void WWWReportFailure(iPhoneWWW* request, const char* description);
void WWWReportFinished(iPhoneWWW* request);
void WWWReportUploadProgress(iPhoneWWW* request, int64_t bytesWritten, int64_t bytesExpected);

// Makes WWW::Create produce iPhoneWWW downloads; the shell's registration calls it.
void RegisterIPhoneWWW();
