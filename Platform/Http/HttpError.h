#pragma once
// Why a request failed, with a text for people.
#include <string>

enum HttpErrorCode
{
    kHttpErrorUnknown,
    kHttpErrorBadURL,
    kHttpErrorUnsupportedURL,
    kHttpErrorCannotFindHost,
    kHttpErrorCannotConnectToHost,
    kHttpErrorTimedOut,
    kHttpErrorNetworkConnectionLost,
    kHttpErrorBadServerResponse,
    kHttpErrorTooManyRedirects,
    kHttpErrorUserCancelledAuthentication,
    kHttpErrorSecureConnectionFailed,
};

struct HttpError
{
    HttpErrorCode code = kHttpErrorUnknown;
    std::string description;
};
