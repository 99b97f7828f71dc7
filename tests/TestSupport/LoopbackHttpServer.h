#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: an ephemeral port, scripted routes,
// and a record of every request it read. Each connection is served on its own thread;
// everything stops by itself (idle connections close after a few seconds) and in the
// destructor.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class LoopbackHttpServer
{
public:
    struct Request
    {
        std::string method;
        // Path and query as sent.
        std::string target;
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Null when absent; names compare without case.
        const std::string* FindHeader(const std::string& name) const;
    };

    struct Response
    {
        int status = 200;
        // Empty: the standard text of the status.
        std::string reason;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Content-Length is sent unless told otherwise; with it omitted the connection
        // closes after the body. A non-empty override is sent instead of the real length.
        bool sendContentLength = true;
        std::string contentLengthOverride;
        // Waits before the head; then the body goes out in pieces of pieceSize bytes
        // (0: at once) with pieceDelayMilliseconds between them.
        int headDelayMilliseconds = 0;
        size_t pieceSize = 0;
        int pieceDelayMilliseconds = 0;
        // Closes the connection after this many body bytes (-1: never early).
        long closeAfterBodyBytes = -1;
    };

    typedef std::function<Response(const Request&)> Handler;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Listens on 127.0.0.1 at a port the system picks; false when that fails.
    bool Start();
    void Stop();
    uint16_t GetPort() const;
    // "http://127.0.0.1:<port>" followed by the path.
    std::string GetURL(const std::string& path) const;
    // The same server under the host name "localhost": another origin for clients.
    std::string GetURLAtLocalhost(const std::string& path) const;

    // Routes match the path without the query; unknown paths answer 404.
    void Route(const std::string& path, Handler handler);
    void Route(const std::string& path, const Response& response);
    void RouteRedirect(const std::string& path, int status, const std::string& location);
    // Answers 401 with a Basic challenge for realm unless the request carries exactly
    // these credentials; then answers the response.
    void RouteBasicAuth(const std::string& path, const std::string& user, const std::string& password,
                        const std::string& realm, const Response& response);

    std::vector<Request> GetRequests() const;
    size_t GetRequestCount() const;
    // Requests whose path is this one, in arrival order.
    std::vector<Request> GetRequestsTo(const std::string& path) const;

    static std::string Base64(const std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};
