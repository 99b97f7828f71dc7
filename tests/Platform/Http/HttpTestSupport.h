#pragma once
// A delegate that writes down what a connection told it, and a loop that drains a
// delivery queue until a condition holds.
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include "Platform/Http/HttpAuthenticationChallenge.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Platform/Http/HttpConnection.h"
#include "Platform/Http/HttpConnectionDelegate.h"
#include "Platform/Http/HttpError.h"
#include "Platform/Http/HttpResponse.h"

namespace httptest
{
class RecordingDelegate : public HttpConnectionDelegate
{
public:
    void ConnectionWillRedirect(HttpConnection&, const HttpResponse& response, const std::string& url) override
    {
        events.push_back("redirect " + std::to_string(response.statusCode) + " " + url);
    }
    void ConnectionWillSendRequestForAuthenticationChallenge(HttpConnection& connection,
                                                             HttpAuthenticationChallenge& challenge) override
    {
        const HttpProtectionSpace& space = challenge.GetProtectionSpace();
        events.push_back("challenge " + space.authenticationMethod + " " + space.host + " " + space.realm + " " +
                         std::to_string(challenge.GetPreviousFailureCount()));
        if (onChallenge)
            onChallenge(connection, challenge);
    }
    void ConnectionDidReceiveResponse(HttpConnection&, const HttpResponse& received) override
    {
        response = received;
        events.push_back("response " + std::to_string(received.statusCode));
    }
    void ConnectionDidReceiveData(HttpConnection& connection, const uint8_t* data, size_t size) override
    {
        body.append(reinterpret_cast<const char*>(data), size);
        ++pieces;
        if (onData)
            onData(connection);
    }
    void ConnectionDidSendBodyData(HttpConnection&, int64_t written, int64_t total, int64_t expected) override
    {
        uploadWritten += written;
        uploadTotal = total;
        uploadExpected = expected;
    }
    void ConnectionDidFinishLoading(HttpConnection&) override
    {
        events.push_back("finished");
        ended = true;
    }
    void ConnectionDidFail(HttpConnection&, const HttpError& failure) override
    {
        error = failure;
        events.push_back("failed");
        ended = true;
    }

    // The events other than data and upload progress.
    std::vector<std::string> events;
    HttpResponse response;
    std::string body;
    int pieces = 0;
    int64_t uploadWritten = 0;
    int64_t uploadTotal = 0;
    int64_t uploadExpected = 0;
    HttpError error;
    bool ended = false;
    std::function<void(HttpConnection&, HttpAuthenticationChallenge&)> onChallenge;
    std::function<void(HttpConnection&)> onData;
};

// Drains the queue until the condition holds or the seconds are up; answers the condition.
inline bool RunUntil(HttpCallbackQueue& queue, const std::function<bool()>& condition, double seconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
    {
        queue.WaitForPending(0.02);
        queue.RunPending();
    }
    return condition();
}

// Drains whatever arrives for the given seconds.
inline void RunFor(HttpCallbackQueue& queue, double seconds)
{
    RunUntil(queue, [] { return false; }, seconds);
}
} // namespace httptest
