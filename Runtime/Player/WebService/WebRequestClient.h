#pragma once
// The HTTP client a web request job runs through; one request at a time.
#include <cstdint>
#include <map>
#include <string>

typedef std::map<std::string, std::string> WebRequestHeaderMap;

class WebRequestClient
{
public:
    // Ends the current request and releases what it holds.
    virtual void Close() = 0;
    // 1 when the request was started. Without a body the request is a GET, with one a POST.
    virtual int Start(const std::string& url, const WebRequestHeaderMap& headers, const void* body,
                      uint32_t bodyLength) = 0;
    // The answer, or an error, has arrived.
    virtual bool IsDone() = 0;
    // The response body; valid after Close until the next Start.
    virtual const void* GetBody(uint32_t& length) = 0;
    // True when a response arrived; its status and headers are copied out.
    virtual bool GetResponseHeaders(WebRequestHeaderMap& headers, int& statusCode) = 0;
    virtual ~WebRequestClient() {}
};
