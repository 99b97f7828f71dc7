#include "Platform/Http/HttpErrorMapping.h"

HttpError HttpErrorFromCurl(CURLcode result, const char* detail)
{
    HttpError error;
    const char* text;
    switch (result)
    {
    case CURLE_UNSUPPORTED_PROTOCOL:
        error.code = kHttpErrorUnsupportedURL;
        text = "unsupported URL";
        break;
    case CURLE_URL_MALFORMAT:
        error.code = kHttpErrorBadURL;
        text = "bad URL";
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        error.code = kHttpErrorCannotFindHost;
        text = "A server with the specified hostname could not be found.";
        break;
    case CURLE_COULDNT_CONNECT:
        error.code = kHttpErrorCannotConnectToHost;
        text = "Could not connect to the server.";
        break;
    case CURLE_OPERATION_TIMEDOUT:
        error.code = kHttpErrorTimedOut;
        text = "The request timed out.";
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
        error.code = kHttpErrorNetworkConnectionLost;
        text = "The network connection was lost.";
        break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        error.code = kHttpErrorBadServerResponse;
        text = "The server sent a response that could not be read.";
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        error.code = kHttpErrorSecureConnectionFailed;
        text = "A secure connection to the server could not be made.";
        break;
    default:
        error.code = kHttpErrorUnknown;
        text = curl_easy_strerror(result);
        break;
    }
    error.description = text;
    if (detail != nullptr && detail[0] != '\0')
    {
        error.description += " (";
        error.description += detail;
        error.description += ")";
    }
    return error;
}

HttpError MakeHttpError(HttpErrorCode code, const char* text)
{
    HttpError error;
    error.code = code;
    error.description = text;
    return error;
}
