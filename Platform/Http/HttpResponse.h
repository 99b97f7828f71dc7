#pragma once
// A received response head: status, header fields in arrival order and the body length the
// server announced.
#include <cstdint>
#include <string>
#include "Platform/Http/HttpHeaderFields.h"

struct HttpResponse
{
    int statusCode = 0;
    // The URL that answered (after any redirects).
    std::string url;
    HttpHeaderFields headers;
    // -1 when the server announced no length.
    int64_t expectedContentLength = -1;
};

// The standard text for a status code ("Not Found"); codes without one get the text of
// their class ("Client Error").
const char* HttpLocalizedStringForStatusCode(int statusCode);
