#pragma once
// Builds the platform request for a web request of the engine. The shell's provider is
// chosen when the shell is built; any provider offers one class operation:
//   static std::unique_ptr<HttpRequest> AllocRequestForHTTPMethod(method, url, headers)
// answering a new request owned by the caller.
#include <memory>
#include <string>
#include <type_traits>
#include "Platform/Http/HttpRequest.h"

template <class Provider>
concept OrvexWWWRequestProvider = requires(const char* method, const std::string& url, const HttpHeaderFields& headers) {
    { Provider::AllocRequestForHTTPMethod(method, url, headers) } -> std::same_as<std::unique_ptr<HttpRequest>>;
};

// Sets the URL, the method and every header field.
class OrvexWWWRequestDefaultProvider
{
public:
    static std::unique_ptr<HttpRequest> AllocRequestForHTTPMethod(const char* method, const std::string& url,
                                                                  const HttpHeaderFields& headers);
};
