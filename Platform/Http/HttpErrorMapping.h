#pragma once
// The request errors that transfer failures are reported as.
#include <curl/curl.h>
#include "Platform/Http/HttpError.h"

// The error for a failed transfer, libcurl's detail text (when there is one) in parentheses.
HttpError HttpErrorFromCurl(CURLcode result, const char* detail);
HttpError MakeHttpError(HttpErrorCode code, const char* text);
