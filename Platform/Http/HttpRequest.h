#pragma once
// What to send: method, absolute URL, header fields, body and the idle timeout.
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/Http/HttpHeaderFields.h"

struct HttpRequest
{
    std::string url;
    std::string method = "GET";
    HttpHeaderFields headers;
    std::vector<uint8_t> body;
    // Seconds without any progress (connecting, sending or receiving) before the request
    // fails as timed out.
    double timeoutInterval = 60.0;
};
