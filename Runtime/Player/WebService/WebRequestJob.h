#pragma once
// One HTTP request of a web-service handler, with its retry delays and its answer.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Player/WebService/WebRequestClient.h"

struct WebRequestContext;
namespace OrvexEngine
{
namespace CloudWebService
{
class IWebRequestJobListener;
}
} // namespace OrvexEngine

struct WebRequestJob
{
    OrvexEngine::CloudWebService::IWebRequestJobListener* listener = nullptr;
    std::string url;
    const void* body = nullptr;
    uint32_t bodyLength = 0;
    WebRequestHeaderMap requestHeaders;
    WebRequestContext* context = nullptr;
    // Seconds to wait before each retry; null for no retries.
    const dynamic_array<uint32_t>* retryDelays = nullptr;
    uint32_t retryIndex = 0;
    uint8_t failed = 0;
    int32_t statusCode = 0;
    WebRequestHeaderMap responseHeaders;
    const void* responseBody = nullptr;
    uint32_t responseLength = 0;

    virtual ~WebRequestJob() {}

    bool HasRetryDelays() const { return retryDelays != nullptr; }
    // True while the index is below the number of delays.
    bool HasRetryLeft() const;
    void AdvanceRetry();
    // 0 without delays or once they are used up.
    uint32_t CurrentRetryDelay() const;
};
