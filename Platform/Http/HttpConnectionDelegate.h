#pragma once
// What a connection tells its owner, on the connection's delivery queue, in this order:
// redirects and challenges, then one response, data pieces and upload progress, then
// exactly one of finished or failed. Nothing is told after Cancel or after the end.
#include <cstddef>
#include <cstdint>
#include <string>

class HttpConnection;
class HttpAuthenticationChallenge;
struct HttpResponse;
struct HttpError;

class HttpConnectionDelegate
{
public:
    virtual ~HttpConnectionDelegate() {}

    // The redirect is followed after this returns.
    virtual void ConnectionWillRedirect(HttpConnection&, const HttpResponse& /*redirectResponse*/,
                                        const std::string& /*newURL*/)
    {
    }
    virtual void ConnectionWillSendRequestForAuthenticationChallenge(HttpConnection&,
                                                                     HttpAuthenticationChallenge& challenge);
    virtual void ConnectionDidReceiveResponse(HttpConnection&, const HttpResponse&) {}
    virtual void ConnectionDidReceiveData(HttpConnection&, const uint8_t* /*data*/, size_t /*size*/) {}
    virtual void ConnectionDidSendBodyData(HttpConnection&, int64_t /*bytesWritten*/, int64_t /*totalBytesWritten*/,
                                           int64_t /*totalBytesExpectedToWrite*/)
    {
    }
    virtual void ConnectionDidFinishLoading(HttpConnection&) {}
    virtual void ConnectionDidFail(HttpConnection&, const HttpError&) {}
};
