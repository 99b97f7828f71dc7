#pragma once
// A download whose transfer a test drives by hand: it has no bytes, and it is done when the
// test says so. The frame loop polls it like any other.
#include <string>
#include "Runtime/Serialize/WWW.h"

class ManualDownload : public WWW
{
public:
    explicit ManualDownload(bool useCache = false, const uint32_t cacheVersion[4] = nullptr, uint32_t crc = 0)
        : WWW(useCache, cacheVersion, crc)
    {
    }

    const uint8_t* GetData() override { return nullptr; }
    const uint8_t* GetPartialData() override { return nullptr; }
    size_t GetSize() override { return 0; }
    size_t GetPartialSize() override { return 0; }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    float GetUploadProgress() override { return 0.0f; }
    const char* GetUrl() override { return url.c_str(); }
    bool IsDownloadDone() override { return done; }
    int GetKind() override { return kWWWKindPlain; }
    bool IsDone() override { return done; }

    std::string url;
    bool done = false;
};
