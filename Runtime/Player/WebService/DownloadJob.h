#pragma once
// A download of one resource into the handler's download folder, revalidated by ETag, and
// the script method told about it on the main thread.
#include <atomic>
#include <cstdint>
#include <string>
#include "Runtime/Player/WebService/WebRequestJob.h"

// The object a finished download is reported to: calls the named method with (file name,
// ETag, stored, status code). False when the object has no method of that name.
class IDownloadTarget
{
public:
    virtual bool InvokeMethod(const std::string& methodName, const std::string& fileName, const std::string& etag,
                              bool stored, int statusCode) = 0;
    virtual ~IDownloadTarget() {}
};

struct DownloadJob : WebRequestJob
{
    std::string fileName;
    std::string etag;
    uint8_t stored = 0;
    IDownloadTarget* target = nullptr;
    std::string methodName;
    // Set to 1 by the worker when finished, taken back to 0 by the main thread.
    std::atomic<int32_t> done{0};
};
