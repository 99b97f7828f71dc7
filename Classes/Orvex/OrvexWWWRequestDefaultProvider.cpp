#include "Classes/Orvex/OrvexWWWRequestProvider.h"

std::unique_ptr<HttpRequest> OrvexWWWRequestDefaultProvider::AllocRequestForHTTPMethod(const char* method,
                                                                                      const std::string& url,
                                                                                      const HttpHeaderFields& headers)
{
    std::unique_ptr<HttpRequest> request(new HttpRequest);
    request->url = url;
    request->method = method;
    for (const HttpHeaderField& field : headers)
        request->headers.Set(field.name, field.value);
    return request;
}
