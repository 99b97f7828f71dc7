#include "LoopbackHttpServer.h"
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
// A client that says nothing for this long is dropped; so is an oversized head.
const int kIdleMilliseconds = 5000;
const size_t kMaxHeadBytes = 64 * 1024;
const size_t kMaxBodyBytes = 16 * 1024 * 1024;

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

const char* StandardReason(int status)
{
    switch (status)
    {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

bool SendAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

void Sleep(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
} // namespace

const std::string* LoopbackHttpServer::Request::FindHeader(const std::string& name) const
{
    for (const auto& header : headers)
    {
        if (SameName(header.first, name))
            return &header.second;
    }
    return nullptr;
}

struct LoopbackHttpServer::Impl
{
    int listenFd = -1;
    int wakePipe[2] = {-1, -1};
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptThread;

    mutable std::mutex mutex;
    std::map<std::string, Handler> routes;
    std::vector<Request> requests;
    std::vector<std::thread> connectionThreads;
    std::vector<int> clientFds;

    void AcceptLoop();
    void Serve(int fd);
    // Reads one request; false when the client closed, stalled or sent something unusable.
    bool ReadRequest(int fd, std::string& buffer, Request* request);
    // Waits for readable data on fd or the stop pipe; false on stop, timeout or error.
    bool WaitReadable(int fd);
    Response Answer(const Request& request);
    bool Send(int fd, const Request& request, const Response& response);
};

LoopbackHttpServer::LoopbackHttpServer() : m_Impl(new Impl) {}

LoopbackHttpServer::~LoopbackHttpServer()
{
    Stop();
}

bool LoopbackHttpServer::Start()
{
    if (m_Impl->listenFd >= 0)
        return true;
    if (pipe(m_Impl->wakePipe) != 0)
        return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 64) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(fd);
        return false;
    }
    m_Impl->listenFd = fd;
    m_Impl->port = ntohs(address.sin_port);
    Impl* impl = m_Impl.get();
    m_Impl->acceptThread = std::thread([impl] { impl->AcceptLoop(); });
    return true;
}

void LoopbackHttpServer::Stop()
{
    if (m_Impl->listenFd < 0)
        return;
    m_Impl->stopping = true;
    char byte = 1;
    if (write(m_Impl->wakePipe[1], &byte, 1) < 0)
    {
        // The threads also notice the flag at their next wait.
    }
    m_Impl->acceptThread.join();
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        for (int fd : m_Impl->clientFds)
            shutdown(fd, SHUT_RDWR);
    }
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        threads.swap(m_Impl->connectionThreads);
    }
    for (std::thread& thread : threads)
        thread.join();
    close(m_Impl->listenFd);
    close(m_Impl->wakePipe[0]);
    close(m_Impl->wakePipe[1]);
    m_Impl->listenFd = -1;
}

uint16_t LoopbackHttpServer::GetPort() const
{
    return m_Impl->port;
}

std::string LoopbackHttpServer::GetURL(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Impl->port) + path;
}

std::string LoopbackHttpServer::GetURLAtLocalhost(const std::string& path) const
{
    return "http://localhost:" + std::to_string(m_Impl->port) + path;
}

void LoopbackHttpServer::Route(const std::string& path, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->routes[path] = std::move(handler);
}

void LoopbackHttpServer::Route(const std::string& path, const Response& response)
{
    Route(path, [response](const Request&) { return response; });
}

void LoopbackHttpServer::RouteRedirect(const std::string& path, int status, const std::string& location)
{
    Response response;
    response.status = status;
    response.headers.push_back({"Location", location});
    response.body = "moved";
    Route(path, response);
}

void LoopbackHttpServer::RouteBasicAuth(const std::string& path, const std::string& user,
                                        const std::string& password, const std::string& realm,
                                        const Response& response)
{
    std::string expected = "Basic " + Base64(user + ":" + password);
    Route(path, [expected, realm, response](const Request& request) {
        const std::string* authorization = request.FindHeader("Authorization");
        if (authorization != nullptr && *authorization == expected)
            return response;
        Response refusal;
        refusal.status = 401;
        refusal.headers.push_back({"WWW-Authenticate", "Basic realm=\"" + realm + "\""});
        refusal.body = "credentials needed";
        return refusal;
    });
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::GetRequests() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->requests;
}

size_t LoopbackHttpServer::GetRequestCount() const
{
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->requests.size();
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::GetRequestsTo(const std::string& path) const
{
    std::vector<Request> found;
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    for (const Request& request : m_Impl->requests)
    {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

std::string LoopbackHttpServer::Base64(const std::string& text)
{
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < text.size(); i += 3)
    {
        uint32_t n = (uint8_t(text[i]) << 16) | (uint8_t(text[i + 1]) << 8) | uint8_t(text[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += kDigits[n & 63];
    }
    if (i + 1 == text.size())
    {
        uint32_t n = uint8_t(text[i]) << 16;
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += "==";
    }
    else if (i + 2 == text.size())
    {
        uint32_t n = (uint8_t(text[i]) << 16) | (uint8_t(text[i + 1]) << 8);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += kDigits[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

void LoopbackHttpServer::Impl::AcceptLoop()
{
    while (!stopping)
    {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
        int ready = poll(fds, 2, 200);
        if (ready < 0 && errno != EINTR)
            return;
        if (stopping)
            return;
        if (ready <= 0 || (fds[0].revents & POLLIN) == 0)
            continue;
        int client = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex);
        clientFds.push_back(client);
        connectionThreads.emplace_back([this, client] { Serve(client); });
    }
}

bool LoopbackHttpServer::Impl::WaitReadable(int fd)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    for (;;)
    {
        int ready = poll(fds, 2, kIdleMilliseconds);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || stopping || (fds[1].revents & POLLIN))
            return false;
        return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
}

bool LoopbackHttpServer::Impl::ReadRequest(int fd, std::string& buffer, Request* request)
{
    size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
    {
        if (buffer.size() > kMaxHeadBytes || !WaitReadable(fd))
            return false;
        char chunk[4096];
        ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0)
            return false;
        buffer.append(chunk, size_t(got));
    }
    std::string head = buffer.substr(0, headEnd);
    buffer.erase(0, headEnd + 4);

    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    size_t firstSpace = requestLine.find(' ');
    size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return false;
    request->method = requestLine.substr(0, firstSpace);
    request->target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request->path = request->target.substr(0, request->target.find('?'));
    while (lineEnd != std::string::npos)
    {
        size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            request->headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    }

    size_t bodyLength = 0;
    if (const std::string* length = request->FindHeader("Content-Length"))
    {
        char* end = nullptr;
        unsigned long long parsed = std::strtoull(length->c_str(), &end, 10);
        if (end == length->c_str() || parsed > kMaxBodyBytes)
            return false;
        bodyLength = size_t(parsed);
    }
    while (buffer.size() < bodyLength)
    {
        if (!WaitReadable(fd))
            return false;
        char chunk[65536];
        ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
        if (got <= 0)
            return false;
        buffer.append(chunk, size_t(got));
    }
    request->body = buffer.substr(0, bodyLength);
    buffer.erase(0, bodyLength);
    return true;
}

LoopbackHttpServer::Response LoopbackHttpServer::Impl::Answer(const Request& request)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request);
        auto found = routes.find(request.path);
        if (found != routes.end())
            handler = found->second;
    }
    if (handler)
        return handler(request);
    Response missing;
    missing.status = 404;
    missing.body = "no such page";
    return missing;
}

bool LoopbackHttpServer::Impl::Send(int fd, const Request& request, const Response& response)
{
    Sleep(response.headDelayMilliseconds);
    if (stopping)
        return false;
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                       (response.reason.empty() ? std::string(StandardReason(response.status)) : response.reason) +
                       "\r\n";
    for (const auto& header : response.headers)
        head += header.first + ": " + header.second + "\r\n";
    if (!response.contentLengthOverride.empty())
        head += "Content-Length: " + response.contentLengthOverride + "\r\n";
    else if (response.sendContentLength)
        head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (!response.sendContentLength || response.closeAfterBodyBytes >= 0)
        head += "Connection: close\r\n";
    head += "\r\n";
    if (!SendAll(fd, head.data(), head.size()))
        return false;
    if (request.method == "HEAD")
        return true;

    size_t total = response.body.size();
    if (response.closeAfterBodyBytes >= 0 && size_t(response.closeAfterBodyBytes) < total)
        total = size_t(response.closeAfterBodyBytes);
    size_t piece = response.pieceSize == 0 ? total : response.pieceSize;
    for (size_t sent = 0; sent < total;)
    {
        if (sent > 0)
            Sleep(response.pieceDelayMilliseconds);
        if (stopping)
            return false;
        size_t count = total - sent < piece ? total - sent : piece;
        if (!SendAll(fd, response.body.data() + sent, count))
            return false;
        sent += count;
    }
    return response.sendContentLength && response.closeAfterBodyBytes < 0;
}

void LoopbackHttpServer::Impl::Serve(int fd)
{
    std::string buffer;
    for (;;)
    {
        Request request;
        if (stopping || !ReadRequest(fd, buffer, &request))
            break;
        Response response = Answer(request);
        const std::string* connection = request.FindHeader("Connection");
        if (!Send(fd, request, response) || (connection != nullptr && SameName(*connection, "close")))
            break;
    }
    shutdown(fd, SHUT_RDWR);
    std::lock_guard<std::mutex> lock(mutex);
    for (auto it = clientFds.begin(); it != clientFds.end(); ++it)
    {
        if (*it == fd)
        {
            clientFds.erase(it);
            break;
        }
    }
    close(fd);
}
